#!/usr/bin/env bash
# The Windows lane: cross-builds the game and its test programs with MinGW-w64, checks the icon and
# version information of the zip's program and of the installer, then under Wine runs the unit
# suite (the full-session replay among it, against the same expected digest as on Linux), the
# real-window checks on the unpacked zip under Xvfb, and the installer: a silent install, the same
# real-window checks on the installed game, a silent uninstall that must leave nothing behind. The
# packages are built a second time elsewhere and must be the same bytes (scripts/check-reproducible).
# Run as root on Debian 12; installs what it needs through scripts/setup. Prints the time of each
# step, and its own time at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-windows
. scripts/lib.sh
lane_timer Windows
trap lane_time EXIT

package=brakmor-drosk-2

bash scripts/setup windows
lane_step "installing and building the zip and the installer"
# The project's version, as the build says it.
version=$(cat "$out/game/version.txt")

# The icon and version information a Windows program carries, read with icoutils' wrestool: the
# icon group must hold the game's icon, image for image, and the version the game's name and
# version.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; lane_time' EXIT
icon_sizes() { icotool -l "$1" | sed 's/--index=[0-9]* //' | sort; }
same_icon() { [ "$(icon_sizes "$1")" = "$(icon_sizes "$out/host/icons/$package.ico")" ]; }
version_says() { wrestool -x --raw --type=version "$1" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' '\n' | grep -qxF "$2"; }
check_resources() {
  local program=$1 what=$2 extracted=$scratch/$2.ico
  echo "$what ($(basename "$program")), wrestool -l:"
  wrestool -l "$program" | sed 's/^/    /'
  wrestool -x --type=group_icon "$program" >"$extracted"
  check "$what carries the game's icon ($(icotool -l "$extracted" | sed -E 's/.*--width=([0-9]+).*--bit-depth=([0-9]+).*/\1/' |
    sort -n | tr '\n' ' ')pixels)" same_icon "$extracted"
  check "$what names the product \"Brakmor Drosk II\"" version_says "$program" "Brakmor Drosk II"
  check "$what carries the version $version" version_says "$program" "$version"
}
(cd "$scratch" && cmake -E tar xf "$out/$package-windows-x86_64.zip")
check_resources "$scratch/$package/$package.exe" "the zip's program"
check_resources "$out/$package-setup-x86_64.exe" "the installer"
check "the zip holds the game's licence" test -s "$scratch/$package/LICENSE.txt"
check "the zip's README names the sources zip" grep -q "$package-windows-x86_64-sources.zip" "$scratch/$package/README.txt"
check "the sources zip is there" test -s "$out/$package-windows-x86_64-sources.zip"
[ "$failures" = 0 ] || { echo "$failures check(s) of the packages failed"; exit 1; }
lane_step "checking the packages' resources"
# The zip, the installer and the sources zip built once more from this commit in another folder,
# under another umask, time zone, locale and job count, reusing the libraries' prefix: they must be
# the same bytes.
BRAKMOR_REPRO_FIRST=. BRAKMOR_REPRO_REUSE_PREFIXES=1 bash scripts/check-reproducible windows
lane_step "building the packages once more, to the same bytes"
cmake --build "$out/game" -j"${JOBS:-2}"
lane_step "building the test programs"

# Wine keeps its Windows folders under build-windows; the first start builds them, which is slow.
export WINEPREFIX=$out/wine WINEDEBUG=-all
# No .NET or browser engine to offer to install; no menu entries on the host for the installer's
# Start-menu entry.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
stop_wine() { wineserver -k 2>/dev/null || true; }
trap 'stop_wine; rm -rf "$scratch"; lane_time' EXIT
# Wine's server and its background services outlive the program that started them: they are
# started here with no tie to this lane's output, so no test run waits on them.
start_wine() {
  wineserver -p </dev/null >/dev/null 2>&1 || true # already running: kept as it is
  wine wineboot </dev/null >/dev/null 2>&1
}
start_wine
lane_step "starting Wine"

# Every whole-program run that is repeated after Wine died is said here, passed or not.
export BRAKMOR_REPEAT_LOG=$out/repeats.log
rm -f "$BRAKMOR_REPEAT_LOG"
# As many programs at a time as there are cores, as on Linux: much of their time is Wine starting.
ctest --test-dir "$out/game" --output-on-failure --timeout 300 -j "$(nproc)"
if [ -s "$BRAKMOR_REPEAT_LOG" ]; then
  echo "Windows lane: runs repeated after Wine itself died:"
  cat "$BRAKMOR_REPEAT_LOG"
fi
lane_step "the unit suite under Wine"

# The real-window checks start their own display; Wine starts afresh on it.
stop_wine
bash tests/e2e/real_window.sh "$scratch/$package"
lane_step "the real-window checks under Wine"

# The installer, as a player's machine runs it: silently into Program Files, then the installed game
# played, then the uninstaller from Add/Remove Programs, silently.
installed="$WINEPREFIX/drive_c/Program Files/Brakmor Drosk II"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Brakmor Drosk II.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\brakmor-drosk-2'
registered() { wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | grep -q "$2"; }
# The installer and the uninstaller leave programs running after they return (the uninstaller
# works from a copy of itself): Wine is waited for until all of them have ended.
wait_for_wine() { timeout 300 wineserver -w; }
if [ -e "$installed" ]; then rm -rf "$installed"; fi
wine "$out/$package-setup-x86_64.exe" /S
wait_for_wine
check "the installer put the game into Program Files" test -f "$installed/$package.exe"
# The zip's own list: the unpacked copy has since been played, which leaves the game's messages.
cmake -E tar tf "$out/$package-windows-x86_64.zip" | grep -v '/$' | sed "s|^$package/|./|" >"$scratch/zip-files"
echo ./uninstall.exe >>"$scratch/zip-files"
(cd "$installed" && find . -type f) | sort | diff - <(sort "$scratch/zip-files") >"$scratch/installed-files.diff"
check "the installed files are the zip's, and the uninstaller ($(grep -c . "$scratch/zip-files") files)" \
  test ! -s "$scratch/installed-files.diff"
cat "$scratch/installed-files.diff"
check "the installer added a Start-menu entry" test -f "$shortcut"
check "Add/Remove Programs lists the game" registered DisplayName "Brakmor Drosk II"
check "Add/Remove Programs has its silent uninstaller" registered QuietUninstallString 'uninstall.exe" /S'
lane_step "installing"
bash tests/e2e/real_window.sh "$installed" || fail "the installed game's real-window checks"
lane_step "the real-window checks on the installed game"
stop_wine
wine "$installed/uninstall.exe" /S
wait_for_wine
check "the uninstaller removed the game's folder" test ! -e "$installed"
check "the uninstaller removed the Start-menu entry" test ! -e "$shortcut"
check "the uninstaller removed the game from Add/Remove Programs" bash -c "! wine reg query '$uninstall_key' >/dev/null 2>&1"
lane_step "uninstalling"
[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
