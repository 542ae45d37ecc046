#!/usr/bin/env bash
# The Debian 12 lane, as root, on this machine: the README's test command (the whole suite, then
# again under the sanitizers) with the classic SDL 1.2.
#   ci/debian12.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
lane_timer "Debian 12"
trap lane_time EXIT
bash scripts/setup test
