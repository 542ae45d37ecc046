#!/usr/bin/env bash
# The asset tree and the icons, made by a build of the generator for this machine: a cross build
# cannot run the generator it builds. Every platform's recipe takes them from here, so the tree is
# the same for all of them.
# Usage: recipes/shared/host-assets.sh <folder>   leaves <folder>/game (the asset tree beside a host program)
#                                          and <folder>/icons
set -euo pipefail
host=$1
cmake -S "$(dirname "$0")/../.." -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKMOR_TESTS=OFF \
  -DBRAKMOR_BENCH=OFF >/dev/null
cmake --build "$host" --target assets -j"${JOBS:-2}"
