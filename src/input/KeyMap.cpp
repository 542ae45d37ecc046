/*
 * Translates SDL key events into control changes through a table of key symbols. inputOfKey
 * reduces an SDL event to the game's own form, bindingsOf lays a map out as key and control pairs,
 * and applyThroughMap walks them all, calling applyControl for each match. Hold counts do not grow
 * here; that takes a later advanceHoldCounters.
 */
#include "input/KeyMap.h"

namespace {

// The first eleven fields of a player's defaults; Menu has no default key.
struct _Default_Keys {
    Sint16 up, down, left, right, a, b, c, d, start, select, esc;
};

constexpr _Default_Keys Player_One_Keys = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_f, SDLK_d,
                                           SDLK_s,  SDLK_a,    SDLK_RETURN, SDLK_SPACE, SDLK_ESCAPE};
// Escape is the one key both players' defaults share.
constexpr _Default_Keys Player_Two_Keys = {SDLK_i, SDLK_k, SDLK_j, SDLK_l, SDLK_v, SDLK_c,
                                           SDLK_x, SDLK_z, SDLK_o, SDLK_p, SDLK_ESCAPE};

void writeDefaults(_Key_State_MP& map, const _Default_Keys& keys) {
    map.keyUp = keys.up;
    map.keyDown = keys.down;
    map.keyLeft = keys.left;
    map.keyRight = keys.right;
    map.keyA = keys.a;
    map.keyB = keys.b;
    map.keyC = keys.c;
    map.keyD = keys.d;
    map.keyStart = keys.start;
    map.keySelect = keys.select;
    map.keyEsc = keys.esc;
}

_Key_State_MP fixedKeyMap() {
    _Key_State_MP map{};
    writeDefaults(map, Player_One_Keys);
    // The map starts zeroed, and 0 is SDL's symbol for an unknown key, so Menu needs a value no
    // key has.
    map.keyMenu = No_Key_Sym;
    return map;
}

} // namespace

const _Key_State_MP Fixed_Key_Map = fixedKeyMap();

void IniKey_MP_P1(_Key_State_MP& map) { writeDefaults(map, Player_One_Keys); }
void IniKey_MP_P2(_Key_State_MP& map) { writeDefaults(map, Player_Two_Keys); }

std::array<_Key_Binding, 12> bindingsOf(const _Key_State_MP& map) {
    return {{
        {map.keyLeft, _Control::Left}, {map.keyRight, _Control::Right}, {map.keyUp, _Control::Up},
        {map.keyDown, _Control::Down}, {map.keyA, _Control::A},         {map.keyB, _Control::B},
        {map.keyC, _Control::C},       {map.keyD, _Control::D},         {map.keyStart, _Control::Start},
        {map.keySelect, _Control::Select}, {map.keyEsc, _Control::Esc}, {map.keyMenu, _Control::Menu},
    }};
}

bool mapHasKey(const _Key_State_MP& map, int sym) {
    for (const _Key_Binding& binding : bindingsOf(map)) {
        if (binding.sym == sym) return true;
    }
    return false;
}

void applyThroughMap(const _Input_Event& event, const _Key_State_MP& map, _Key_State& key) {
    // Only key events carry a symbol to compare; kind None, which inputOfKey gives for other SDL
    // events, stops here too.
    if (event.kind != _Input_Kind::Key) return;
    for (const _Key_Binding& binding : bindingsOf(map)) {
        // The walk goes on after a match: with SDLK_a on both D and Left, one press sets both
        // flags.
        if (binding.sym == event.sym) applyControl(key, binding.control, event.down);
    }
}

_Input_Event inputOfKey(const SDL_Event& event) {
    _Input_Event input{};
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return input;
    input.kind = _Input_Kind::Key;
    input.down = event.type == SDL_KEYDOWN;
    // SDL 1.2's key symbols fit in 16 bits, so the cast loses nothing and matches the map's field
    // type.
    input.sym = Sint16(event.key.keysym.sym);
    return input;
}

void Check_Key_MP(SDL_Event& event, _Key_State_MP& map, _Key_State& key) {
    applyThroughMap(inputOfKey(event), map, key);
}

void Check_Key(SDL_Event& event, _Key_State& key) { applyThroughMap(inputOfKey(event), Fixed_Key_Map, key); }
