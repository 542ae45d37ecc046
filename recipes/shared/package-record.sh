#!/usr/bin/env bash
# What a distributor needs beside the packages to rebuild the same bytes and to check them: in
# <folder>, SHA256SUMS of the packages (sha256sum -c reads it) and build-tools.txt, the commit and
# its time (SOURCE_DATE_EPOCH), the release and architecture of the build machine, the version of
# every Debian package named (the compilers, CMake, the packers and the libraries), and any
# further records given with --with (the libraries built from Debian's sources).
# Usage: package-record.sh <folder> <Debian package>... [--with <file>]... -- <package file>...
# The packages are named relative to <folder>.
set -euo pipefail

folder=${1:?folder}
shift
tools=()
records=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  if [ "$1" = --with ]; then records+=("${2:?--with <file>}"); shift 2; else tools+=("$1"); shift; fi
done
[ "${1:-}" = -- ] || { echo "usage: package-record.sh <folder> <Debian package>... [--with <file>]... -- <package file>..." >&2; exit 2; }
shift
[ $# -gt 0 ] || { echo "package-record.sh: no package named" >&2; exit 2; }

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$source_dir" rev-parse HEAD 2>/dev/null || cat "$source_dir/source-commit" 2>/dev/null || echo unknown)
(
  cd "$folder"
  LC_ALL=C sha256sum -- "$@" >SHA256SUMS
  {
    echo "Brakmor Drosk II, commit $commit"
    echo "SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-unset}"
    echo "Built on $(. /etc/os-release && echo "$PRETTY_NAME"), $(dpkg --print-architecture)"
    echo "Debian packages of the build:"
    # Sorted by name, whatever the locale; a package that is not installed says so.
    for tool in $(printf '%s\n' "${tools[@]}" | LC_ALL=C sort -u); do
      echo "  $tool $(dpkg-query -W -f='${Version} ${Architecture}' "$tool" 2>/dev/null || echo '(not installed)')"
    done
    for record in "${records[@]}"; do
      echo "$(basename "$record"):"
      sed 's/^/  /' "$record"
    done
  } >build-tools.txt
)
echo "Package record: $folder/SHA256SUMS and $folder/build-tools.txt"
