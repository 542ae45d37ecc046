// The arena's hot keys: e opens the parameter editor on player 1's knight, F1 the key
// redefinition screen on player 1's key map.
#pragma once

#include <SDL/SDL.h>
#include <vector>

#include "shell/KeyState.h"

struct _System;
struct _Database;
struct _Knight;
struct _Key_State_MP;

// Called with the events of every frame the arena takes, its pause's included: keeps in `hotKey`
// the key of the last press or release of e or F1. Other events, pads' among them, leave it as it
// is: the tool screens are the keyboard's.
void noticeHotKeys(const std::vector<_Input_Event>& taken, SDLKey& hotKey);

// The hot keys' symbols, which the arena and its pause read besides the players' keys.
std::vector<int> hotKeySyms();

// The last step of every arena frame: opens the screen of the hot key noticed since the last step,
// if any, and forgets it.
void runHotKeys(_System& system, _Database& database, _Knight& playerOne, _Key_State_MP& playerOneKeys,
                SDLKey& hotKey);
