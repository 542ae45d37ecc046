#!/usr/bin/env bash
# Runs every benchmark in one go and prints their figures. Usage: bench/run_all.sh [build folder]
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../scripts/lib.sh"
cd "$build/game" || exit 1
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for bench in arena_frame_bench scene_frame_bench start_up_bench session_bench endurance_bench \
             tool_screens_bench pacing_bench; do
  echo
  "$build/bench/$bench"
done
# Pacing in a real window, when a virtual display can be had.
if command -v Xvfb >/dev/null; then
  echo
  (
    start_display || exit 1
    "$build/bench/pacing_bench"
    kill "$display_pid"
  )
fi
# Key-to-screen latency in a real window, with the display path's share beside it.
if command -v Xvfb >/dev/null && [ -x "$build/bench/latency/key_latency" ]; then
  echo
  "$here/latency/run.sh" "$build"
fi
