#!/usr/bin/env bash
# Unpacks Debian's source packages into a folder, patched as Debian ships them, for the Windows
# libraries. The deb-src lines are made at run time from this machine's own apt sources and live in
# a temporary apt state of their own: the machine's apt configuration is left as it was.
# Usage: debian-sources.sh <folder> <source package>...
set -euo pipefail

into=${1:?folder}
shift
mkdir -p "$into"
into=$(cd "$into" && pwd)

state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
mkdir -p "$state/lists/partial" "$state/archives/partial"
. /etc/os-release
codename=${VERSION_CODENAME:?no release codename in /etc/os-release}

# The binary sources of this release (codename, -updates, -security), turned into source lines.
{
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -nE "s/^deb[[:space:]]+((\[[^]]*\][[:space:]]+)?[^[:space:]]+[[:space:]]+$codename(-[a-z]+)?[[:space:]].*)/deb-src \1/p" "$file"
  done
} >"$state/sources.list"
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  awk -v codename="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
    /(^|\n)Types:[^\n]*deb/ && match($0, "(^|\n)Suites:[^\n]*[[:space:]]" codename "([[:space:]]|-|$)") {
      sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); print }' "$file"
done >"$state/source-entries.sources"
mkdir -p "$state/parts"
mv "$state/source-entries.sources" "$state/parts/"

options=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/parts"
         -o "Dir::State::Lists=$state/lists" -o "Dir::Cache::Archives=$state/archives"
         -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")
apt-get "${options[@]}" update -q >"$state/update.log" 2>&1 || {
  cat "$state/update.log"
  echo "debian-sources.sh: the source package lists of $codename could not be fetched (above)" >&2
  exit 1
}
cd "$into"
for package in "$@"; do
  # The release's current version of the package, whichever point release it came with.
  apt-get "${options[@]}" source -qq --download-only "$package" >"$state/source.log" 2>&1 || true
  dsc=$(ls -t "${package}"_*.dsc 2>/dev/null | head -n 1 || true)
  if [ -z "$dsc" ]; then
    cat "$state/source.log"
    echo "debian-sources.sh: Debian's source package $package could not be fetched (above)" >&2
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
