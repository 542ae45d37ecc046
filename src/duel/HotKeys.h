// The arena's hot keys: e opens the parameter editor on player 1's knight, F1 the key
// redefinition screen on player 1's key map.
#pragma once

struct _System;
struct _Database;
struct _Knight;
struct _Key_State_MP;

// The last step of every arena frame; reads the system's last polled event.
void runHotKeys(_System& system, _Database& database, _Knight& playerOne, _Key_State_MP& playerOneKeys);
