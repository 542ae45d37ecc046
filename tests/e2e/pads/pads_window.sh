#!/usr/bin/env bash
# Two pads play the built game in a real X window under Xvfb on sdl12-compat: three SDL 2 game
# controllers made inside the game's process (libvirtual_pads.so), driven like a player's hands
# through their FIFO, and checks on screenshots. The pad pressed first is player 1's whatever its
# number, the next player 2's; a stick inside its dead zone and a third pad claim nothing; each
# d-pad rides its own knight, the left stick too; the bottom button charges and strikes; a pad that
# goes away while it rides lets go; the keyboard still plays.
# Usage: pads_window.sh <game folder> <libvirtual_pads.so>. Exits 77 (skipped) without Xvfb,
# xdotool or ImageMagick.
set -uo pipefail
. "$(dirname "$0")/../../../scripts/lib.sh"

game=$(cd "${1:?game folder}" && pwd)/brakmor-drosk-2
preload=$(readlink -f "${2:?libvirtual_pads.so}")
need_window_tools "the pads' real-window test" compare

window_work


start_display || exit 1

# The game as players start it: nothing of SDL's pad settings in its environment, the pads in SDL 2.
mkfifo "$work/pads"
(cd / && exec env -u SDL12COMPAT_USE_GAME_CONTROLLERS LD_PRELOAD="$preload" BRAKMOR_VIRTUAL_PADS=3 \
  BRAKMOR_VIRTUAL_PADS_FIFO="$work/pads" "$game") >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!
pad() { echo "$*" >"$work/pads"; }
tap() { pad press "$1" "$2"; sleep 0.15; pad release "$1" "$2"; sleep 0.15; }

window=
find_window() { window=$(xdotool search --name "^Brakmor Drosk II" 2>/dev/null | head -n 1); [ -n "$window" ]; }
shot() { import -silent -window "$window" "$work/$1.png" 2>/dev/null; }
# region_same <shot> <shot> <geometry>: the two screenshots alike within the region.
region_same() {
  convert "$work/$1.png" -crop "$3" +repage "$work/a.png" && convert "$work/$2.png" -crop "$3" +repage "$work/b.png" &&
    [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" = "0" ]
}
region_differs() { ! region_same "$@"; }
pixel_is() {
  shot pixel
  [ "$(convert "$work/pixel.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:)" = "$3" ]
}
shows_picture() { shot picture && [ "$(convert "$work/picture.png" -format '%[fx:mean>0.02]' info:)" = 1 ]; }
Knights=640x150+0+200 # the knights' rows
Bar=200x16+136+450    # player 1's charge bar on the panel
# The leftmost and rightmost columns, within the knights' rows, that are not the arena's grid.
knight_edges() {
  shot "$1"
  convert "$work/$1.png" -crop "$Knights" +repage \
    -fill black -opaque "rgb(51,51,51)" -opaque "rgb(85,85,85)" -opaque "rgb(85,0,85)" \
    -fill white +opaque black -trim -format "%[fx:page.x] %[fx:page.x+w]" info: 2>/dev/null
}
# ride <pad> <how long> <command held>...: holds a control of a pad, then lets go of it.
ride() {
  local number=$1 time=$2
  shift 2
  pad "$@"
  sleep "$time"
  case "$1" in
    press) pad release "$number" "$3" ;;
    axis) pad axis "$number" "$3" 0 ;;
  esac
  sleep 0.6 # the horse brakes to a stop
}

wait_for 60 find_window
if [ -z "$window" ]; then
  echo "no window; giving up. The game said:"
  cat "$work/out.txt" "$work/err.txt"
  exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true
check "three virtual pads attached in the game's SDL 2" grep -q 'virtual pads: 3 attached' "$work/err.txt"
wait_for 60 shows_picture

# Pad 1's stick, pushed inside its dead zone, claims nothing: pad 2, pressed first, is player 1's,
# and its top button (button D) takes the opening straight to the arena, as a's key does.
pad axis 1 leftx 6000
sleep 0.3
pad axis 1 leftx 0
tap 2 y
if ! wait_for 30 pixel_is 5 5 "85,0,85"; then
  fail "pad 2's button D goes from the opening to the arena"
  echo "the arena did not open; giving up. The game said:"
  cat "$work/out.txt" "$work/err.txt"
  exit 1
fi
pass "pad 2's button D goes from the opening to the arena"
sleep 1
shot rest
read -r rest_left rest_right < <(knight_edges rest)

tap 1 y # pad 1 is the second pad pressed: player 2's
# A claimed pad's stick inside the dead zone rides nothing.
pad axis 1 leftx -6000
sleep 0.6
shot drift
pad axis 1 leftx 0
check "a stick inside the dead zone moves no knight" region_same rest drift "$Knights"

# Player 1's charge shows on the panel's bar, player 2's does not: pad 2 is player 1's, pad 1 player 2's.
pad press 2 a
sleep 0.6
shot charging2
pad release 2 a
sleep 2
pad press 1 a
sleep 0.6
shot charging1
pad release 1 a
sleep 2
check "pad 2 (pressed first) charges player 1's knight: the panel's bar grows" region_differs rest charging2 "$Bar"
check "pad 1 (pressed second) charges player 2's knight: a new rider picture" region_differs rest charging1 "$Knights"
check "pad 1's charge leaves player 1's bar as it was" region_same rest charging1 "$Bar"

# The bottom button strikes when let go: among the shots of the next moments, one shows neither the
# charge nor the rest (the strike lasts a few frames; a shot takes about as long).
pad press 1 a
sleep 0.6
shot held
pad release 1 a
for i in 1 2 3 4 5 6; do shot "strike$i"; done
struck=false
for i in 1 2 3 4 5 6; do
  if region_differs "strike$i" held "$Knights" && region_differs "strike$i" rest "$Knights"; then struck=true; fi
done
sleep 2
check "pad 1's bottom button, let go, strikes" $struck
shot after_strikes
check "after the strikes the knights are at rest again" region_same rest after_strikes "$Knights"

# Each d-pad rides its own knight: pad 2's rides one right (the right edge moves, the left stays),
# then pad 1's rides the other left (the left edge moves, the right stays where pad 2's knight is).
ride 2 0.8 press 2 dpright
read -r left1 right1 < <(knight_edges rode2)
check "pad 2's d-pad rides a knight right ($rest_left..$rest_right -> $left1..$right1)" \
  test "${right1:-0}" -gt "${rest_right:-0}" -a "${left1:-1}" = "${rest_left:-0}"
ride 1 0.8 press 1 dpleft
read -r left2 right2 < <(knight_edges rode1)
check "pad 1's d-pad rides the other knight left ($left1..$right1 -> $left2..$right2)" \
  test "${left2:-0}" -lt "${left1:-0}" -a "${right2:-1}" = "${right1:-0}"
ride 1 0.8 axis 1 leftx 32767
read -r left3 right3 < <(knight_edges stick1)
check "pad 1's left stick rides its knight right ($left2 -> $left3)" test "${left3:-0}" -gt "${left2:-0}"

# A third pad claims nothing: both players have theirs.
shot before_third
tap 3 y
ride 3 0.8 press 3 dpright
shot after_third
check "a third pad rides no knight" region_same before_third after_third "$Knights"

# Pad 2 goes away while it rides: its knight stops, and stays stopped. (Left: to the right it would
# soon ride off the window.)
pad press 2 dpleft
sleep 0.5
pad detach 2
sleep 0.8
shot lost1
sleep 0.8
shot lost2
check "a pad lost while riding lets go: its knight stands still" region_same lost1 lost2 "$Knights"
read -r _ right_lost < <(knight_edges lost2)
xdotool keydown Right
sleep 0.4
xdotool keyup Right
sleep 0.6
read -r _ right_keys < <(knight_edges keys)
check "player 1's keys still ride player 1's knight ($right_lost -> $right_keys)" test "${right_keys:-0}" -gt "${right_lost:-0}"
ride 1 0.8 press 1 dpright
shot after_loss
check "pad 1 still rides after pad 2 went away" region_differs lost2 after_loss "$Knights"

xdotool key Escape
wait_for 30 bash -c "! kill -0 $game_pid 2>/dev/null"
if kill -0 "$game_pid" 2>/dev/null; then
  kill -9 "$game_pid"
  status=killed
else
  wait "$game_pid"
  status=$?
fi
game_pid=
check "Escape ends the game with status 0 (saw $status)" test "$status" = 0
if grep -q 'virtual pads: "' "$work/err.txt"; then
  fail "the pads took every command"
  cat "$work/err.txt"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; the game said:"
  cat "$work/out.txt" "$work/err.txt"
  exit 1
fi
echo "all pad checks passed"
