#!/usr/bin/env bash
# The browser lane: the page built as `scripts/setup web` builds it, served on 127.0.0.1 and played
# in Debian's headless Chromium (tests/web/page-test.js); the pixel guard's scripted session played
# by the browser build in the same browser, against its kept digest; the lane's time at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
. ci/lane-time.sh "Browser"
trap lane_time EXIT
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)

bash scripts/setup web
# The test driver, at the version the lock file pins.
(cd tests/web && npm ci --no-audit --no-fund >/dev/null)
node tests/web/page-test.js build-web/page

echo "Browser lane: the pixel guard in the browser"
cmake -S . -B build-web/tests -DCMAKE_TOOLCHAIN_FILE="$PWD/recipes/web/emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBRAKMOR_WEB_PREFIX="$PWD/build-web/prefix" \
  -DBRAKMOR_ASSET_TREE="$PWD/build-web/assets" -DBRAKMOR_BENCH=OFF >/dev/null
cmake --build build-web/tests --target session_pixels_tests -j"$jobs"
node tests/web/run-program.js build-web/tests/tests/session session_pixels_tests.js \
  /tmp/session_pixels.txt=build-web/session_pixels.txt
