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
lane_step "the README's test command"
bash scripts/setup package
lane_step "the README's package command"
BRAKMOR_REPRO_FIRST=. bash scripts/check-reproducible deb
lane_step "the package's second build and comparison"
