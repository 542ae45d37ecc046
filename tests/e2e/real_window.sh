#!/usr/bin/env bash
# Plays the built game in a real X window under Xvfb: real key presses through xdotool, checks on
# screenshots. Usage: real_window.sh <game folder> [folder to keep screenshots in].
# A folder holding the Windows build (brakmor-drosk-2.exe) is played under Wine; there the game's
# messages are read from "stdout.txt" and "stderr.txt" beside the program, where SDL's entry
# wrapper sends them.
# Exits 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"

game_dir=$(cd "${1:?game folder}" && pwd)
game="$game_dir/brakmor-drosk-2"
runner=()
windows=false
if [ -f "$game.exe" ]; then
  game="$game.exe"
  runner=(wine)
  windows=true
fi
shots_dir=${2:-}
[ -n "$shots_dir" ] && mkdir -p "$shots_dir" && shots_dir=$(cd "$shots_dir" && pwd)
need_window_tools "the real-window test"

window_work

# Starts the game program $1 in the background from the top folder, its output streams into $2
# and $3; further arguments are set in its environment.
start_game() {
  local program=$1 out=$2 err=$3
  shift 3
  (cd / && exec env "$@" "${runner[@]}" "$program") >"$out" 2>"$err" &
  game_pid=$!
}
# After the game program $1 has ended: on Windows its streams are the files beside it, which are
# appended to $2 and $3; a file the game left empty is removed by the wrapper and stands for no text.
collect_streams() {
  $windows || return 0
  local folder
  folder=$(dirname "$1")
  if [ -f "$folder/stdout.txt" ]; then cat "$folder/stdout.txt" >>"$2"; fi
  if [ -f "$folder/stderr.txt" ]; then cat "$folder/stderr.txt" >>"$3"; fi
}

# The colour of one pixel of the game window, as "r,g,b".
pixel() {
  import -silent -window "$window" "$work/shot.png" 2>/dev/null
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
shot() { import -silent -window "$window" "$work/$1.png" 2>/dev/null; }
same_shots() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = "0" ]; }
differ_shots() { ! same_shots "$@"; }
# Keeps a screenshot for the README when a folder for them was given.
keep() { [ -n "$shots_dir" ] && cp "$work/$1.png" "$shots_dir/$2.png"; return 0; }
key() { xdotool key --delay 60 "$@"; }
# Polls a check every 0.2 s for up to $1 seconds: the game may start slowly (a sanitized build, a
# busy machine), so nothing waits a fixed time for it.
shows_picture() { shot "$1"; [ "$(convert "$work/$1.png" -format '%[fx:mean>0.02]' info:)" = 1 ]; }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
pixel_is_not() { [ "$(pixel "$1" "$2")" != "$3" ]; }
find_window() { window=$(xdotool search --name "^Brakmor Drosk II" 2>/dev/null | head -n 1); [ -n "$window" ]; }
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
# Waits up to $1 seconds for the game to end; sets status to its exit status, or "killed".
wait_for_exit() {
  if wait_for "$1" game_ended; then
    wait "$game_pid"
    status=$?
  else
    kill -9 "$game_pid" 2>/dev/null
    status=killed
  fi
  game_pid=
}
# For the game just started in the background: wait for its window, press Escape, wait for the end.
escape_from_game() {
  wait_for 60 find_window && xdotool windowfocus --sync "$window" 2>/dev/null
  key Escape
  wait_for_exit 30
}
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

# The rightmost column, within the knights' rows, that is not part of the arena's grid.
knight_right_edge() {
  shot "$1"
  convert "$work/$1.png" -crop 640x150+0+200 +repage \
    -fill black -opaque "rgb(51,51,51)" -opaque "rgb(85,85,85)" -opaque "rgb(85,0,85)" \
    -fill white +opaque black -trim -format "%[fx:page.x+w]" info: 2>/dev/null
}

start_display || exit 1

# A run through every scene.
start_game "$game" "$work/out.txt" "$work/err.txt"
window=
wait_for 60 find_window
check "the game opens a window captioned \"Brakmor Drosk II ...\"" test -n "$window"
if [ -z "$window" ]; then
  echo "no window; giving up. The game said:"
  kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  game_pid=
  collect_streams "$game" "$work/out.txt" "$work/err.txt"
  cat "$work/out.txt" "$work/err.txt"
  exit 1
fi
# The window may be mapped before the game's video mode gives it its size (seen under qemu, where
# the game starts slowly), so its size is waited for like everything else here.
window_is_640x480() {
  geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = "640x480" ]
}
wait_for 10 window_is_640x480
check "the window is 640x480 (saw $geometry)" test "$geometry" = "640x480"
xdotool windowfocus --sync "$window" 2>/dev/null || true

check "the opening shows a picture" wait_for 60 shows_picture opening
sleep 2
shot opening && keep opening opening
key f                      # button A: on to the title, after the wipe to black
wait_for 10 pixel_is 639 240 "0,0,0"
check "the title scene shows a picture" wait_for 30 shows_picture title
sleep 5                    # the title builds up
shot title && keep title title
key Return                 # any key opens the menu
sleep 1.5
shot menu && keep menu title-menu
check "the menu opens over the title" differ_shots title menu
key Down                   # to "window" and back to the first line, "start the duel"
sleep 0.5
key Up
sleep 0.5
key f

check "the arena's grid: a purple band cell at (5,5)" wait_for 30 pixel_is 5 5 "85,0,85"
check "the arena's grid: a grey cell at (15,15)" test "$(pixel 15 15)" = "85,85,85"
check "the arena's grid: a dark line at (9,9)" test "$(pixel 9 9)" = "51,51,51"

shot arena && keep arena arena
before=$(knight_right_edge before)
# A quick sweep of the mouse over the window first, about 600 motions in one go: the game takes
# one event a frame, so the arrow must not wait behind them.
sweep=()
for i in $(seq 0 599); do sweep+=(mousemove --window "$window" $((i * 13 % 640)) $((i * 7 % 480))); done
xdotool "${sweep[@]}"
xdotool keydown Right
sleep 0.5
riding=$(knight_right_edge riding)
sleep 0.7
xdotool keyup Right
after=$(knight_right_edge after)
check "after a sweep of the mouse, the right arrow rides player 1's knight within half a second ($before -> $riding)" \
  test "${riding:-0}" -gt "${before:-0}"
check "holding the right arrow rides player 1's knight right ($before -> $after)" test "${after:-0}" -gt "${before:-0}"

xdotool keydown space
sleep 0.4
shot frozen1
hold Left 0.6
shot frozen2
check "Space held freezes the arena" same_shots frozen1 frozen2
xdotool keyup space
sleep 0.5

key e
check "e opens the editor: its white frame at (92,240)" wait_for 10 pixel_is 92 240 "255,255,255"
check "e opens the editor: its blue panel at (100,460)" wait_for 10 pixel_is 100 460 "102,102,238"
shot editor && keep editor editor
key q
check "q closes the editor: the arena is drawn again" wait_for 10 pixel_is_not 100 460 "102,102,238"

key F1
check "F1 opens the key screen: its white frame" wait_for 10 pixel_is 92 240 "255,255,255"
wait_for 10 pixel_is 100 460 "102,102,238"
shot keys && keep keys key-screen
key Up                     # from the first row to "Done & Exit"
sleep 0.3
# Button A started the duel in the title and was let go in the arena: one press chooses here.
key f
check "\"Done & Exit\" goes back to the arena" wait_for 10 pixel_is_not 100 460 "102,102,238"

key Escape
wait_for_exit 30
check "Escape ends the game with status 0 (saw $status)" test "$status" = 0

# Without its asset tree the game reports every missing picture and still runs and quits. The
# program goes alone, with the libraries it loads (the DLLs of the Windows build).
mkdir "$work/bare"
cp "$game" "$work/bare/"
if $windows; then cp "$game_dir"/*.dll "$work/bare/"; fi
bare_game="$work/bare/$(basename "$game")"
start_game "$bare_game" /dev/null "$work/bare.txt"
escape_from_game
collect_streams "$bare_game" /dev/null "$work/bare.txt"
check "without assets: \"Missing image ...\" lines and a clean exit (status $status)" \
  bash -c "grep -q '^Missing image ./Panel/Panel.gif : ' '$work/bare.txt' && test '$status' = 0"

# One picture taken from a whole copy of the tree: reported by name, the game plays on. The tree is
# the one beside the program itself: an installed game's command is only a link to it.
program=$(readlink -f "$game")
cp -r "$(dirname "$program")" "$work/one-missing"
rm -f "$work/one-missing/stdout.txt" "$work/one-missing/stderr.txt" "$work/one-missing/Panel/EBarCover.gif"
one_missing_game="$work/one-missing/$(basename "$program")"
start_game "$one_missing_game" /dev/null "$work/one-missing.txt"
escape_from_game
collect_streams "$one_missing_game" /dev/null "$work/one-missing.txt"
check "one picture missing: its \"Missing image ...\" line alone and a clean exit (status $status)" \
  bash -c "test \"\$(grep -c '^Missing image ' '$work/one-missing.txt')\" = 1 &&
           grep -q '^Missing image ./Panel/EBarCover.gif : ' '$work/one-missing.txt' && test '$status' = 0"
if $windows; then
  check "on Windows the messages are in stderr.txt beside the program" test -s "$work/one-missing/stderr.txt"
fi

# Without a sound device the game runs silent.
start_game "$game" "$work/silent.txt" "$work/silent.txt" SDL_AUDIODRIVER=no-such-sound
escape_from_game
collect_streams "$game" "$work/silent.txt" "$work/silent.txt"
check "without sound: the warning and a clean exit (status $status)" \
  bash -c "grep -q 'Warning !  Couldn.t set Audio 22050Hz 16bit 2ch' '$work/silent.txt' && test '$status' = 0"
[ "$status" = 0 ] || cat "$work/silent.txt"
if $windows; then
  check "on Windows the warning is in stdout.txt beside the program" \
    grep -q 'Warning !  Couldn.t set Audio' "$game_dir/stdout.txt"
fi

# Without a display it exits 1 with the message. (Left to choose, the library falls back to drawing
# in the terminal, so the test asks for the X11 display that is not there.) Under Wine the display
# belongs to Wine, which draws nowhere without one, so this check is for the Linux build.
if ! $windows; then
  env -u DISPLAY SDL_VIDEODRIVER=x11 "$game" >/dev/null 2>"$work/nodisplay.txt"
  status=$?
  check "without a display: status 1 and the message (status $status)" \
    bash -c "test '$status' = 1 && grep -q \"^Couldn't \" '$work/nodisplay.txt'"
fi

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all real-window checks passed"
