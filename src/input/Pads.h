// Pads: a second source of the players' controls beside the keyboard. A pad belongs to nobody until
// one of its buttons is pressed; then it is the next player's who has no pad (player 1 first, then
// player 2). Its events become the game's input events of that player: its buttons by its layout,
// its hat and its left stick as the four directions. A third pad, and a pad whose stick only
// drifts inside the dead zone, claim nothing.
#pragma once

#include <vector>

#include "input/PadLayouts.h"

// How far the left stick must lean, of 32767, to ride; it lets go once back under the lower mark,
// so a stick resting at the edge does not chatter.
constexpr Sint16 Stick_Press = 8192;
constexpr Sint16 Stick_Let_Go = 6144;

constexpr int Pad_Slots = 8;

// Starts SDL's joystick subsystem and opens every pad SDL counts. A failure is silent: the
// keyboard plays on.
void openPads();
// Makes pad `which` known to the game with its layout, unclaimed, as opening it does.
void knowPad(int which, const _Pad_Layout& layout);
// Forgets every pad and every claim.
void forgetPads();

// The game's input events of one SDL event: none for anything but a known pad's, or for a pad
// nobody has claimed; a pad's first button press claims it first. A pad that goes away lets go of
// what it held by the same events: sdl12-compat and the browser's driver send the release of every
// button it held and its axes at rest. SDL 1.2 says nothing else of it, so it stays its player's,
// and a press on it, back or in its place, works at once.
std::vector<_Input_Event> padInputOf(const SDL_Event& event);

// The player whose pad `which` is: 1, 2, or 0 for nobody.
Uint8 padOwner(int which);
