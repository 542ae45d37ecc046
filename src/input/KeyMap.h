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

// Releases every control of `key` held through `map` whose key SDL reports up while no event of
// that key is still waiting to be handed on: its release was lost (SDL's queue was full, it came
// while a pause or a tool screen read other keys, or another screen took it). A control whose
// release is on its way is left for that event, so a press and its release are still seen in two
// frames.
void releaseKeysLetGo(const _Key_State_MP& map, _Key_State& key);
