// Key maps: twelve SDL key symbols, one for each control of a key state. The players' maps drive
// the knights; the fixed map, player 1's default keys with no Menu key, drives the one-player
// screens.
#pragma once

#include <array>

#include "input/Controls.h"

struct _Key_State_MP {
    Sint16 keyUp, keyDown, keyLeft, keyRight;
    Sint16 keyA, keyB, keyC, keyD;
    Sint16 keyStart, keySelect, keyEsc, keyMenu;
};

// A field that no key event can match: SDL's key symbols are never negative.
constexpr Sint16 No_Key_Sym = -1;

// The one-player screens' keys: arrows, f d s a, Return, Space, Escape, and no key reaches Menu.
extern const _Key_State_MP Fixed_Key_Map;

// Player 1's and player 2's defaults in the first eleven fields; `keyMenu` keeps what it held.
void IniKey_MP_P1(_Key_State_MP& map);
void IniKey_MP_P2(_Key_State_MP& map);

// One key of a map and the control it drives.
struct _Key_Binding {
    Sint16 sym;
    _Control control;
};
// The twelve controls of a map, each with its key, in the order the map applies them.
std::array<_Key_Binding, 12> bindingsOf(const _Key_State_MP& map);
bool mapHasKey(const _Key_State_MP& map, int sym);

// Applies a key event through `map`: every control whose key matches is set or released, so one
// key may drive several controls. Events of other sources change nothing here.
void applyThroughMap(const _Input_Event& event, const _Key_State_MP& map, _Key_State& key);

// The game's event of a polled SDL event: a key's press or release, or kind None for anything else.
_Input_Event inputOfKey(const SDL_Event& event);

// A polled event applied through a player's map, and through the fixed map.
void Check_Key_MP(SDL_Event& event, _Key_State_MP& map, _Key_State& key);
void Check_Key(SDL_Event& event, _Key_State& key);
