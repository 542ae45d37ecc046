#!/usr/bin/env bash
# The Windows lane: cross-builds the game and its test programs with MinGW-w64, then under Wine runs
# the unit suite (the full-session replay among it, against the same expected digest as on Linux)
# and the real-window checks on the unpacked zip, under Xvfb. Run as root on Debian 12; installs what
# it needs through scripts/setup. Prints the time of each step.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
out=$root/build-windows
lane_start=$SECONDS
step_start=$SECONDS
step() {
  echo "Windows lane: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

bash scripts/setup windows
step "installing and building the zip"
cmake --build "$out/game" -j"${JOBS:-2}"
step "building the test programs"

# Wine keeps its Windows folders under build-windows; the first start builds them, which is slow.
export WINEPREFIX=$out/wine WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no .NET or browser engine to offer to install
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
# Wine's server and its background services outlive the program that started them: they are
# started here with no tie to this lane's output, so no test run waits on them.
start_wine() {
  wineserver -p </dev/null >/dev/null 2>&1 || true # already running: kept as it is
  wine wineboot </dev/null >/dev/null 2>&1
}
start_wine
step "starting Wine"

ctest --test-dir "$out/game" --output-on-failure --timeout 300
step "the unit suite under Wine"

# The real-window checks start their own display; Wine starts afresh on it.
stop_wine
unpacked=$(mktemp -d)
trap 'stop_wine; rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$out/brakmor-drosk-2-windows-x86_64.zip")
bash tests/e2e/real_window.sh "$unpacked/brakmor-drosk-2"
step "the real-window checks under Wine"

echo "Windows lane: $((SECONDS - lane_start)) s in all"
