#!/usr/bin/env bash
# Key-to-screen latency of the game in a real window under Xvfb, beside that of the display path
# alone, in one run. Usage:
#   bench/latency/run.sh [--presses N] [--rounds N] [--nice N] [--lead KEY] [--pad] [--game PROGRAM]... [--probe PROGRAM] [build folder]
# The reader, the probe and the game come from the build folder (default build); --game and --probe
# name other programs to measure, such as the Windows build's game and probe (a program ending in
# .exe runs under Wine). Several --game options measure several builds in turn in each round, after
# the probe, so a change is measured before and after on the same machine in the same run. --nice
# runs the X server, the programs and the reader at that niceness: on a shared, loaded machine a
# negative one (as root) keeps the other jobs' wake-ups out of the figures. --lead measures each game
# a second time with KEY, a key the arena does not read (g), tapped just before every press: a game
# that lets such a key take a frame's turn shows the press a frame late. The press is player 2's
# button A (v): a knight facing right that sees it starts charging and shows the charging rider in
# the frame that read the key.
# --pad measures each program once more with a pad's press in place of the key's: two virtual game
# controllers (tests/e2e/pads/libvirtual_pads.so, built on sdl12-compat) preloaded into the probe and
# the game; in the arena the first pad claims player 1 with its top button (button D, which does
# nothing), and the press is the second pad's bottom button, player 2's button A, like v. The pad's
# figures are set against the probe's own for a pad press.
#
# The game is played from the opening straight into the arena (button D, a), then key_latency presses
# v at random moments and reads a six-row strip across the knight until it changes. The probe, a
# window that turns white the moment it sees a key, is measured the same way first: its figures are
# the X server's and the library's share, and the game's share is the difference.
set -uo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"

presses=200
rounds=1
niceness=0
lead=
pad=false
games=()
probe=
while [ $# -gt 0 ]; do
  case "$1" in
    --presses) presses=$2; shift 2 ;;
    --game) games+=("$(readlink -f "$2")"); shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --nice) niceness=$2; shift 2 ;;
    --lead) lead=$2; shift 2 ;;
    --pad) pad=true; shift ;;
    --probe) probe=$2; shift 2 ;;
    -*) echo "usage: bench/latency/run.sh [--presses N] [--rounds N] [--nice N] [--lead KEY] [--pad] [--game PROGRAM]... [--probe PROGRAM] [build folder]" >&2; exit 2 ;;
    *) break ;;
  esac
done
build=$(cd "${1:-build}" && pwd) || exit 1
reader=$build/bench/latency/key_latency
[ ${#games[@]} -gt 0 ] || games=("$build/game/brakmor-drosk-2")
probe=$(readlink -f "${probe:-$build/bench/latency/display_probe}")
for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "latency: needs $tool (packages xvfb, xdotool, imagemagick)"
    exit 77
  fi
done
pads_library=$build/tests/e2e/pads/libvirtual_pads.so
if $pad && [ ! -f "$pads_library" ]; then
  echo "latency: --pad needs $pads_library (built where SDL 1.2 is sdl12-compat, with SDL 2's headers)"
  exit 1
fi
for program in "$reader" "${games[@]}" "$probe"; do
  [ -x "$program" ] || [ -f "$program" ] || { echo "latency: no $program"; exit 1; }
done

window_work

start_display nice -n "$niceness" || exit 1

# Starts program $1 from its own folder (where the game finds its asset tree); .exe under Wine.
# Further arguments are set in its environment.
start() {
  local program=$1 runner=()
  shift
  case "$program" in *.exe) runner=(wine) ;; esac
  (cd "$(dirname "$program")" && exec env "$@" nice -n "$niceness" "${runner[@]}" "$program") >"$work/out.txt" 2>&1 &
  game_pid=$!
}
# The environment of a program measured with pads: two virtual pads, driven through a FIFO.
mkfifo "$work/pads"
with_pads=(LD_PRELOAD="$pads_library" BRAKMOR_VIRTUAL_PADS=2 BRAKMOR_VIRTUAL_PADS_FIFO="$work/pads")
pad_says() { echo "$1" >"$work/pads"; }
window=
find_window() { window=$(xdotool search --name "$1" 2>/dev/null | head -n 1); [ -n "$window" ]; }
pixel_is() {
  import -silent -window "$window" "$work/shot.png" 2>/dev/null
  [ "$(convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:)" = "$3" ]
}
shows_picture() {
  import -silent -window "$window" "$work/shot.png" 2>/dev/null
  [ "$(convert "$work/shot.png" -format '%[fx:mean>0.02]' info:)" = 1 ]
}
stop() {
  xdotool key Escape
  wait_for 30 bash -c "! kill -0 $game_pid 2>/dev/null" || kill -9 "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=
}
give_up() { echo "latency: $*"; cat "$work/out.txt"; exit 1; }

echo "latency: $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
echo "  probe $probe"
for i in "${!games[@]}"; do echo "  game $((i + 1)): ${games[i]}"; done

# share <figures file> <label> [display path's figures file] [what that path is]: prints the game's
# share, figure by figure, of its figures against the display path's (the probe's for a key if not
# given).
share() {
  local d g
  d=$(grep '^figures' "${3:-$work/display.txt}" | cut -d' ' -f3-)
  g=$(grep '^figures' "$1" | cut -d' ' -f3-)
  [ -n "$d" ] && [ -n "$g" ] || { echo "  (no share: a measurement failed)"; return; }
  awk -v d="$d" -v g="$g" -v label="$2" -v path="${4:-the display path}" 'BEGIN {
    split(d, dv, " "); split(g, gv, " ")
    m = gv[1] - dv[1]; p = gv[2] - dv[2]
    printf "%s share (less %s): median %.2f ms  p90 %.2f ms  p99 %.2f ms\n", label, path, m, p, gv[3] - dv[3]
    printf "  limit median 13.5 ms, p90 24 ms: median %s, p90 %s\n", m <= 13.5 ? "within" : "ABOVE", p <= 24 ? "within" : "ABOVE"
  }'
}

# measure_probe <press> <figures file> [environment]...: the probe's figures for the press.
measure_probe() {
  local press=$1 figures=$2
  shift 2
  start "$probe" "$@"
  wait_for 120 find_window "^Display probe" || give_up "the probe opened no window"
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 1
  nice -n "$niceness" "$reader" "$window" "$press" "$presses" "$(basename "$figures" .txt)" | tee "$figures" || status=1
  stop
}
# measure_game <program> <label> <press> <lead key or ""> [environment]...: the game taken into the
# arena, then its figures for the press in $work/game.txt. With pads, the first pad claims player 1
# with its top button (button D does nothing), so that the second pad is player 2's.
measure_game() {
  local program=$1 label=$2 press=$3 leading=$4
  shift 4
  start "$program" "$@"
  wait_for 120 find_window "^Brakmor Drosk II" || give_up "the game opened no window"
  xdotool windowfocus --sync "$window" 2>/dev/null
  wait_for 60 shows_picture || give_up "the opening showed nothing"
  xdotool key --delay 60 a # button D: from the opening straight to the arena
  wait_for 30 pixel_is 5 5 "85,0,85" || give_up "the arena did not open"
  sleep 1
  case "$press" in
    pad:*) pad_says "press 1 y"; sleep 0.1; pad_says "release 1 y"; sleep 0.3 ;;
  esac
  nice -n "$niceness" "$reader" "$window" "$press" "$presses" "${label// /-}" $leading | tee "$work/game.txt" || status=1
  stop
}

status=0
for round in $(seq "$rounds"); do
  [ "$rounds" -gt 1 ] && echo && echo "round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  measure_probe v "$work/display.txt"
  if $pad; then
    BRAKMOR_VIRTUAL_PADS_FIFO=$work/pads measure_probe pad:1:a "$work/display-pad.txt" "${with_pads[@]}"
  fi

  for i in "${!games[@]}"; do
    name=game
    [ ${#games[@]} -gt 1 ] && name="game $((i + 1))"
    for leading in "" ${lead:+"$lead"}; do
      label=$name
      [ -n "$leading" ] && label="$name behind $leading"
      measure_game "${games[i]}" "$label" v "$leading"
      share "$work/game.txt" "$label"
      if $pad; then
        BRAKMOR_VIRTUAL_PADS_FIFO=$work/pads measure_game "${games[i]}" "$label with a pad" pad:2:a "$leading" "${with_pads[@]}"
        share "$work/game.txt" "$label with a pad" "$work/display-pad.txt" "the display path for a pad"
        # The same against a key's display path: the stricter figure where the probe takes a pad's
        # press the slower way.
        share "$work/game.txt" "$label with a pad" "$work/display.txt" "a key's display path"
      fi
    done
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
