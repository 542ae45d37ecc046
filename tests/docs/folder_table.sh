#!/usr/bin/env bash
# Holds HACKING.md's folder table ("How the code is laid out") against the tree: every top-level
# folder has a row (or its folders have rows of their own), every folder inside one is named in the
# table (in a row of its own or in its parent's), and every folder or file the table names is there.
# The tree is what git tracks and would track (its ignored files, the build folders among them, left
# out); outside a git checkout, every folder but the build folders.
# Usage: folder_table.sh <source folder>
set -uo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"

source_dir=$(cd "${1:?source folder}" && pwd)
cd "$source_dir" || exit 1

# The table's rows, from its heading to the next heading.
rows=$(awk '/^## / { inside = ($0 == "## How the code is laid out") } inside && /^\| `/' HACKING.md)
if [ -z "$rows" ]; then
  echo "FAIL - HACKING.md has no folder table under \"## How the code is laid out\""
  exit 1
fi
# The names in each row's first cell, and every name in backticks anywhere in the table.
rowed=$(cut -d'|' -f2 <<<"$rows" | grep -o '`[^`]*`' | tr -d '`' | sed 's|/$||' | sort -u)
named=$(grep -o '`[^`]*`' <<<"$rows" | tr -d '`' | sed 's|/$||' | sort -u)

# The tree's folders, one and two levels down.
if files=$(git ls-files --cached --others --exclude-standard 2>/dev/null) && [ -n "$files" ]; then
  folders=$(awk -F/ 'NF > 1 { print $1 } NF > 2 { print $1 "/" $2 }' <<<"$files" | sort -u |
    while read -r folder; do [ -d "$folder" ] && echo "$folder"; done)
else
  folders=$(find . -mindepth 1 -maxdepth 2 -type d ! -path './.git*' ! -path './build*' -printf '%P\n' | sort)
fi

for folder in $folders; do
  case "$folder" in
    */*) check "$folder is named in HACKING.md's folder table" grep -qxF "$folder" <<<"$named" ;;
    *) check "$folder has a row in HACKING.md's folder table, or its folders have" \
         grep -qE "^${folder//./\\.}(/|\$)" <<<"$rowed" ;;
  esac
done
# A row's folder, and any path the table names inside a top-level folder, must be in the tree.
top=$(grep -v / <<<"$folders")
for name in $rowed; do
  check "the row $name is a folder of the tree" test -d "$name"
done
for name in $named; do
  case "$name" in */*) ;; *) continue ;; esac
  grep -qxF "${name%%/*}" <<<"$top" || continue
  grep -qxF "$name" <<<"$rowed" && continue
  check "$name, named in HACKING.md's folder table, is in the tree" test -e "$name"
done
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) of HACKING.md's folder table failed: a folder added, moved or removed wants its row"
  exit 1
fi
echo "HACKING.md's folder table names the $(wc -w <<<"$folders") folders of the top two levels"
