#!/usr/bin/env bash
# What the game's pad table on sdl12-compat stands on, read from SDL 1.2's own API: two SDL 2 game
# controllers (the virtual pads) seen through SDL12COMPAT_USE_GAME_CONTROLLERS, each button and
# axis the game reads at the number the table gives it, no hat, and a pad SDL 2 loses letting go of
# what it held. Usage: compat_layout.sh <libvirtual_pads.so> <pad_probe>
set -uo pipefail
. "$(dirname "$0")/../../../scripts/lib.sh"

preload=$(readlink -f "${1:?libvirtual_pads.so}")
probe=$(readlink -f "${2:?pad_probe}")
report=$(SDL12COMPAT_USE_GAME_CONTROLLERS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  LD_PRELOAD="$preload" BRAKMOR_VIRTUAL_PADS=2 "$probe" 2>&1)
echo "$report"
echo

# shows <what> <extended regular expression>: passes when a line of the report matches.
shows() { if grep -Eq -- "$2" <<<"$report"; then pass "$1"; else fail "$1 (no line matching: $2)"; fi; }

shows "SDL 1.2 counts both pads" '^at start: SDL_NumJoysticks 2$'
shows "no hat: the d-pad comes as buttons" '^  0: buttons [0-9]+, axes [0-9]+, hats 0,'
# SDL 2 game-controller button, the SDL 1.2 button the game reads it as.
while read -r button number; do
  shows "$button is button $number, pressed and let go" \
    "^  $button +JOYBUTTONDOWN pad 0 button $number \| JOYBUTTONUP pad 0 button $number\$"
done <<'TABLE'
a 0
b 1
x 2
y 3
back 4
start 6
dpup 11
dpdown 12
dpleft 13
dpright 14
TABLE
shows "the left stick's x is axis 0, full range" \
  '^  leftx +JOYAXISMOTION pad 0 axis 0 value 32767 \| JOYAXISMOTION pad 0 axis 0 value -32768 \| JOYAXISMOTION pad 0 axis 0 value 0$'
shows "the left stick's y is axis 1, full range" \
  '^  lefty +JOYAXISMOTION pad 0 axis 1 value 32767 \| JOYAXISMOTION pad 0 axis 1 value -32768 \| JOYAXISMOTION pad 0 axis 1 value 0$'
shows "the second pad is joystick 1" '^  pressed: JOYBUTTONDOWN pad 1 button 0$'
# A pad lost with a held button, d-pad and stick: each let go by an ordinary event.
for released in 'JOYBUTTONUP pad 0 button 0' 'JOYBUTTONUP pad 0 button 14' 'JOYAXISMOTION pad 0 axis 0 value 0'; do
  shows "a lost pad sends $released" "^  after the detach, within 500 ms: (.*; )?$released(;|\$)"
done
shows "the other pad keeps its number after a loss" '^  pad 2.s a pressed after the detach: JOYBUTTONDOWN pad 1 button 0$'

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all layout checks passed"
