#!/usr/bin/env bash
# Builds more of the project's programs for the browser, reusing what `scripts/setup web` built (the
# libraries in build-web/prefix, the asset tree in build-web/assets): test programs and benchmarks,
# each packed with the asset tree, to be run in Chromium (tests/web/run-program.js,
# bench/web/frame-bench.js).
# Usage: recipes/web/build-programs.sh <build folder> <target>...
#   e.g. recipes/web/build-programs.sh build-web/bench arena_frame_bench
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
folder=${1:?build folder}
shift
[ $# -gt 0 ] || { echo "usage: recipes/web/build-programs.sh <build folder> <target>..." >&2; exit 2; }
[ -d build-web/prefix ] && [ -d build-web/assets ] || { echo "build the page first: scripts/setup web" >&2; exit 1; }
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cmake -S . -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$root/recipes/web/emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBRAKMOR_WEB_PREFIX="$root/build-web/prefix" \
  -DBRAKMOR_ASSET_TREE="$root/build-web/assets" -DBRAKMOR_TESTS=ON -DBRAKMOR_BENCH=ON >/dev/null
cmake --build "$folder" --target "$@" -j"${JOBS:-2}"
