#!/usr/bin/env bash
# Runs every benchmark in one go and prints their figures. Usage: bench/run_all.sh [build folder]
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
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
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
  display=$!
  for _ in $(seq 50); do
    [ -s "$number" ] && DISPLAY=":$(tr -d '[:space:]' <"$number")" xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
  done
  DISPLAY=":$(tr -d '[:space:]' <"$number")" "$build/bench/pacing_bench"
  kill "$display"
  rm -f "$number"
fi
# Key-to-screen latency in a real window, with the display path's share beside it.
if command -v Xvfb >/dev/null && [ -x "$build/bench/latency/key_latency" ]; then
  echo
  "$here/latency/run.sh" "$build"
fi
