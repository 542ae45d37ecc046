#!/usr/bin/env bash
# Measures two builds of the game against each other in one run, so both see the same machine: the
# arena's frame work, the opening's and the title's, the catalogue's load, and pacing under real
# time, each benchmark
# run by the two builds in turn, round after round, with the medians of the rounds and their ratios.
#   bench/compare.sh [-r rounds] BEFORE_BUILD AFTER_BUILD
# With -w the rounds run pacing alone, in a window on a virtual display (Xvfb), windowed and full
# screen, and each of those with and without the renderer settings for machines without GPU
# acceleration (SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0; only sdl12-compat reads
# them). The load average is printed with every round: on a shared machine, read the figures with it.
set -uo pipefail
. "$(dirname "$0")/../scripts/lib.sh"
rounds=5
window=0
while getopts "r:w" option; do
  case $option in
    r) rounds=$OPTARG ;;
    w) window=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { echo "usage: $0 [-r rounds] [-w] BEFORE_BUILD AFTER_BUILD" >&2; exit 2; }
before=$(cd "$1" && pwd) && after=$(cd "$2" && pwd) || exit 1
out=$(mktemp -d)
trap 'rm -rf "$out"; [ -n "${display_pid:-}" ] && kill "$display_pid" 2>/dev/null' EXIT

if [ $window = 1 ]; then
  start_display || exit 1
  runs=("window" "window, renderer settings" "full screen" "full screen, renderer settings")
else
  runs=("arena" "scene" "start-up" "pacing")
fi

# run <build> <what>: one benchmark run, its output on stdout.
run() {
  local build=$1 what=$2
  local settings=() bench=pacing_bench
  case $what in
    arena) bench=arena_frame_bench ;;
    scene) bench=scene_frame_bench ;;
    start-up) bench=start_up_bench ;;
  esac
  case $what in *"full screen"*) settings+=(BRAKMOR_FULL_SCREEN=1) ;; esac
  case $what in *"renderer settings"*) settings+=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;; esac
  (cd "$build/game" && env "${settings[@]}" "$build/bench/$bench")
}

echo "machine: $(nproc) cores; before: $before; after: $after"
for round in $(seq "$rounds"); do
  echo "round $round: load average $(cut -d' ' -f1-3 /proc/loadavg)"
  for what in "${runs[@]}"; do
    for side in before after; do
      build=$before
      [ $side = after ] && build=$after
      run "$build" "$what" >"$out/$side.$what.$round" 2>&1
    done
  done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
head -1 "$out/before.${runs[0]}.1"

# figure <side> <what> <awk program printing one number>: that number from every round.
figure() {
  local side=$1 what=$2 program=$3
  for round in $(seq "$rounds"); do awk "$program" "$out/$side.$what.$round"; done
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
row() {
  local name=$1 what=$2 program=$3
  local b a
  b=$(figure before "$what" "$program" | median)
  a=$(figure after "$what" "$program" | median)
  awk -v n="$name" -v b="$b" -v a="$a" 'BEGIN { printf "  %-46s %10.2f %10.2f %8.2fx\n", n, b, a, (b > 0) ? a / b : 0 }'
  echo "    rounds before: $(figure before "$what" "$program" | tr '\n' ' ')  after: $(figure after "$what" "$program" | tr '\n' ' ')"
}

printf "\nmedians of %d rounds      %30s %10s %10s %9s\n" "$rounds" "" before after ratio
if [ $window = 1 ]; then
  for what in "${runs[@]}"; do
    row "$what: mean period, ms" "$what" '/frame period/ { gsub(",", ""); print $4 }'
    row "$what: p99 period, ms" "$what" '/frame period/ { gsub(",", ""); print $7 }'
    row "$what: processor use, % of one core" "$what" '/processor time used/ { sub("%", "", $4); print $4 }'
  done
else
  row "arena frame, main thread's own time, median us" arena '/main thread/ { print $5 }'
  row "arena frame, main thread's own time, p99 us" arena '/main thread/ { print $6 }'
  row "arena frame, wall time, median us" arena '/wall time/ { print $3 }'
  row "one full-screen fill, us" arena '/full-screen fill/ { print $5 }'
row "one flip of the screen alone, us" arena '/flip of the screen alone/ { print $(NF - 1) }'
  row "opening frame, median us" scene '/opening/ { for (i = 1; i < NF; ++i) if ($i == "median") print $(i + 1) }'
  row "title frame, building up, median us" scene '/building up/ { for (i = 1; i < NF; ++i) if ($i == "median") print $(i + 1) }'
  row "title frame, menu open, median us" scene '/menu open/ { for (i = 1; i < NF; ++i) if ($i == "median") print $(i + 1) }'
  row "catalogue load, 417 pictures, median ms" start-up '/first run/ { gsub(",", ""); print $6 }'
  row "catalogue load, loading thread's own time, ms" start-up '/processor time of the loading thread/ { print $8 }'
  row "pacing, dummy video: mean period, ms" pacing '/frame period/ { gsub(",", ""); print $4 }'
  row "pacing, dummy video: p99 period, ms" pacing '/frame period/ { gsub(",", ""); print $7 }'
  row "pacing, dummy video: processor use, %" pacing '/processor time used/ { sub("%", "", $4); print $4 }'
fi
