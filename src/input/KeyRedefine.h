// The key redefinition screen: shows a player's key map and lets any control take a new key.
#pragma once

#include <string>

struct _System;
struct _Key_State_MP;

// Runs the screen over the frozen arena until "Done & Exit" is chosen.
void KeyReDefine(_System& system, _Key_State_MP& map);
// The screen's menu logic for one frame.
void Key_Action_ReDef(_System& system, _Key_State_MP& map);

// The text the screen shows on row 0..12 for `map`, e.g. "Up : 273" or "Done & Exit".
std::string keyRowText(const _Key_State_MP& map, int row);
