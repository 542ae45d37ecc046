#!/usr/bin/env bash
# Downloads Debian's source packages into a folder, at the version this machine's release serves
# today (whichever point release it came with). The deb-src lines are this machine's own mirror
# (mirror.sh beside this script) and live in a temporary apt state of their own: the machine's apt
# configuration is left as it was.
# Usage: source-packages.sh <folder> <source package>...
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
into=${1:?folder}
shift
mkdir -p "$into"
into=$(cd "$into" && pwd)

state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
mkdir -p "$state/lists/partial" "$state/archives/partial" "$state/parts" "$state/trusted"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?no release codename in /etc/os-release}")
"$here/mirror.sh" --type deb-src "$codename" >"$state/sources.list"
# The keys apt trusts here, and Debian's archive keyring, which this machine's own Debian sources
# may name instead (Signed-By).
for key in /etc/apt/trusted.gpg.d/* /usr/share/keyrings/debian-archive-keyring.gpg; do
  [ -f "$key" ] && ln -sf "$key" "$state/trusted/"
done

options=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/parts"
         -o "Dir::Etc::TrustedParts=$state/trusted"
         -o "Dir::State::Lists=$state/lists" -o "Dir::Cache::Archives=$state/archives"
         -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")
apt-get "${options[@]}" update -q >"$state/update.log" 2>&1 || {
  cat "$state/update.log"
  echo "source-packages.sh: the source package lists of $codename could not be fetched (above)" >&2
  exit 1
}
cd "$into"
for package in "$@"; do
  apt-get "${options[@]}" source -qq --download-only "$package" >"$state/source.log" 2>&1 || true
  dsc=$(ls -t "${package}"_*.dsc 2>/dev/null | head -n 1 || true)
  if [ -z "$dsc" ]; then
    cat "$state/source.log"
    echo "source-packages.sh: Debian's source package $package could not be fetched (above)" >&2
    exit 1
  fi
  # Some files of a package may not be served (an old-style Debian diff): the caller, which knows
  # what each library needs, is told which, and fails with its own message if it needs one.
  missing=()
  for file in $(sed -n '/^Files:/,/^$/s/^ [0-9a-f]* [0-9]* //p' "$dsc"); do
    [ -f "$file" ] || missing+=("$file")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "note: $dsc: not served: ${missing[*]}"
  fi
done
