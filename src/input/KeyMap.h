// The players' remappable key maps: twelve SDL key symbols each, applied to a knight's key state.
#pragma once

#include "shell/KeyState.h"

struct _Key_State_MP {
    Sint16 keyUp, keyDown, keyLeft, keyRight;
    Sint16 keyA, keyB, keyC, keyD;
    Sint16 keyStart, keySelect, keyEsc, keyMenu;
};

// Player 1's and player 2's defaults in the first eleven fields; `keyMenu` keeps what it held.
void IniKey_MP_P1(_Key_State_MP& map);
void IniKey_MP_P2(_Key_State_MP& map);

// Applies one polled event through `map`: every control whose key matches is set or released, so
// one key may drive several controls.
void Check_Key_MP(SDL_Event& event, _Key_State_MP& map, _Key_State& key);

// `key` read through `map`, as the arena and the key screen read it.
_Key_Reader playerKeys(const _Key_State_MP& map, _Key_State& key);
