// The key redefinition screen: shows a player's key map and lets any control take a new key.
#pragma once

#include "shell/KeyState.h"
#include <string>
#include <vector>

struct _System;
struct _Key_State_MP;

// Runs the screen over the frozen arena until "Done & Exit" is chosen.
void KeyReDefine(_System& system, _Key_State_MP& map);
// The screen's menu logic for one frame, after the frame's events have reached the system's key
// state: the cursor, the capture of a new key from each of `events` in turn, and the arming press.
void Key_Action_ReDef(_System& system, _Key_State_MP& map, const std::vector<_Input_Event>& events);

// The text the screen shows on row 0..12 for `map`, e.g. "Up : 273" or "Done & Exit".
std::string keyRowText(const _Key_State_MP& map, int row);
