#!/usr/bin/env bash
# The Debian 12 lane, as root, on this machine: the README's test command (the whole suite, then
# again under the sanitizers) with the classic SDL 1.2; then the README's package command, and the
# package built once more from this commit in another folder under another umask, time zone, locale
# and job count, which must give the same bytes (scripts/check-reproducible).
#   ci/debian12.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
lane_timer "Debian 12"
trap lane_time EXIT
bash scripts/setup test
bash scripts/setup package
check_started=$SECONDS
BRAKMOR_REPRO_FIRST=. bash scripts/check-reproducible deb
echo "Debian 12 lane: the package's second build and comparison took $((SECONDS - check_started)) s"
