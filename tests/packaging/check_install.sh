#!/usr/bin/env bash
# Installs the built game under /usr into a scratch folder and checks what a system gets: the
# command in games linked to the program beside its asset tree, the icons, desktop entry, AppStream
# metadata, manual page, copyright and changelog, each validated by its own tool; the versions in
# the changelog, the metadata and the manual page are the project's.
# Usage: check_install.sh <source folder> <build folder> <project version>
# Exits 77 (skipped) without the validators and the tools that read the files (packages appstream,
# desktop-file-utils, man-db, imagemagick, file).
set -uo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"

source_dir=${1:?source folder}
build_dir=${2:?build folder}
version=${3:?project version}
for tool in appstreamcli desktop-file-validate man identify file; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: the packaging test needs $tool (packages appstream, desktop-file-utils, man-db, imagemagick, file)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A validator passes when it succeeds and prints nothing.
silent() { local out; out=$("$@" 2>&1); local status=$?; [ -n "$out" ] && echo "$out"; [ $status -eq 0 ] && [ -z "$out" ]; }
# appstreamcli passes when it succeeds with no warning and no error: informational notes may stand.
appstream_valid() { local out; out=$(appstreamcli validate --no-net "$1" 2>&1); local status=$?; echo "$out" | grep -E '^[A-Z]: '; [ $status -eq 0 ] && ! grep -q -E '^[EW]: ' <<<"$out"; }

root="$work/root"
# Under the umask of a builder whose group may write (Ubuntu's default): what it installs must not
# follow it.
(umask 002 && DESTDIR="$root" cmake --install "$build_dir" --prefix /usr >"$work/install.out" 2>"$work/install.err")
if [ ! -d "$root/usr/games" ]; then
  cat "$work/install.err"
  fail "cmake --install under /usr"
  exit 1
fi
usr="$root/usr"
check "every folder is 0755 and no file is group- or world-writable, whatever the umask" \
  test -z "$(find "$root/usr" \( \( -type d ! -perm 0755 \) -o \( ! -type l -perm /022 \) \) -print -quit)"
name=brakmor-drosk-2
metainfo="$usr/share/metainfo/org.example.brakmor_drosk.brakmor_drosk_2.metainfo.xml"

check "the command is a relative link in /usr/games" \
  test "$(readlink "$usr/games/$name")" = "../lib/games/$name/$name"
check "the link leads to the program" test -x "$(readlink -f "$usr/games/$name")" -a -f "$usr/lib/games/$name/$name"
check "the asset tree is beside the program" test -f "$usr/lib/games/$name/Scene/wbarIcon.gif" -a -f "$usr/lib/games/$name/font/size1/font.ini"
check "nothing of the program under /usr/share" \
  bash -c "! find '$usr/share' -type f -exec file {} + | grep -q ELF"
for size in 16 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$name.png"
  check "the ${size}-pixel icon" test "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}"
done
check "the scalable icon" grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$name.svg"
check "desktop-file-validate passes" silent desktop-file-validate "$usr/share/applications/$name.desktop"
check "appstreamcli validate passes" appstream_valid "$metainfo"
check "the metadata's launchable is the desktop entry" \
  grep -q "<launchable type=\"desktop-id\">$name.desktop</launchable>" "$metainfo"
check "the metadata's newest release is $version" \
  test "$(grep -o -m1 '<release version="[^"]*"' "$metainfo")" = "<release version=\"$version\""

manual="$usr/share/man/man6/$name.6.gz"
check "the manual page is in section 6, compressed" test -f "$manual"
check "man reads the manual page without a warning" \
  silent bash -c "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '$manual' >/dev/null"
check "the manual page names version $version" bash -c "zcat '$manual' | grep -q '^\.TH .*\"Brakmor Drosk II $version\"'"
check "the manual page lists the controls, the tool screens and the files" \
  bash -c "zcat '$manual' | grep -q '^\.SH CONTROLS' && zcat '$manual' | grep -q '^\.SH TOOL SCREENS' && zcat '$manual' | grep -q '^\.SH FILES'"

doc="$usr/share/doc/$name"
check "the copyright file is machine-readable and names the Expat licence" \
  bash -c "head -1 '$doc/copyright' | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' && grep -q '^License: Expat' '$doc/copyright'"
check "the changelog's newest entry is $version" \
  test "$(zcat "$doc/changelog.gz" | head -1 | grep -o '([^)]*)')" = "($version)"
check "the compressed files carry no time stamp" \
  bash -c "for f in '$manual' '$doc/changelog.gz'; do [ \"\$(od -An -tu4 -j4 -N4 \"\$f\" | tr -d ' ')\" = 0 ] || exit 1; done"

[ "$failures" -eq 0 ] || { echo "$failures checks failed"; exit 1; }
