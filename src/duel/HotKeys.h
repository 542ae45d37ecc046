// The arena's hot keys: e opens the parameter editor on player 1's knight, F1 the key
// redefinition screen on player 1's key map.
#pragma once

#include <SDL/SDL.h>
#include <vector>

#include "shell/GameEvents.h"

struct _System;
struct _Database;
struct _Knight;
struct _Key_State_MP;

// Called with every event the arena takes, its pause's included: keeps in `hotKey` the key of the
// last press or release of e or F1. Other events, mouse events that carry those numbers among them,
// leave it as it is.
void noticeHotKey(const SDL_Event& event, SDLKey& hotKey);

// The keys the arena and its pause read: those of the players' key maps in `players`, and the hot
// keys.
_Keys_Read arenaKeysRead(const std::vector<_Key_Reader>& players);

// The last step of every arena frame: opens the screen of the hot key noticed since the last step,
// if any, and forgets it.
void runHotKeys(_System& system, _Database& database, _Knight& playerOne, _Key_State_MP& playerOneKeys,
                SDLKey& hotKey);
