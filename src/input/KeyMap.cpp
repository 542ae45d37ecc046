/*
 * Turns SDL key events into control changes on a key state through a remappable map. Direct event
 * handling and the reader built for the event code take their pairs from one binding table, so
 * both agree on which key drives which control.
 */
#include "input/KeyMap.h"

#include <array>

void IniKey_MP_P1(_Key_State_MP& map) {
    map.keyUp = SDLK_UP;
    map.keyDown = SDLK_DOWN;
    map.keyLeft = SDLK_LEFT;
    map.keyRight = SDLK_RIGHT;
    map.keyA = SDLK_f;
    map.keyB = SDLK_d;
    map.keyC = SDLK_s;
    map.keyD = SDLK_a;
    map.keyStart = SDLK_RETURN;
    map.keySelect = SDLK_SPACE;
    map.keyEsc = SDLK_ESCAPE;
}

void IniKey_MP_P2(_Key_State_MP& map) {
    map.keyUp = SDLK_i;
    map.keyDown = SDLK_k;
    map.keyLeft = SDLK_j;
    map.keyRight = SDLK_l;
    map.keyA = SDLK_v;
    map.keyB = SDLK_c;
    map.keyC = SDLK_x;
    map.keyD = SDLK_z;
    map.keyStart = SDLK_o;
    map.keySelect = SDLK_p;
    map.keyEsc = SDLK_ESCAPE;
}

namespace {

// The twelve controls of a map, each with its key.
std::array<_Key_Binding, 12> bindingsOf(const _Key_State_MP& map) {
    return {{
        {map.keyLeft, _Control::Left}, {map.keyRight, _Control::Right}, {map.keyUp, _Control::Up},
        {map.keyDown, _Control::Down}, {map.keyA, _Control::A},         {map.keyB, _Control::B},
        {map.keyC, _Control::C},       {map.keyD, _Control::D},         {map.keyStart, _Control::Start},
        {map.keySelect, _Control::Select}, {map.keyEsc, _Control::Esc}, {map.keyMenu, _Control::Menu},
    }};
}

} // namespace

void Check_Key_MP(SDL_Event& event, _Key_State_MP& map, _Key_State& key) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const bool down = event.type == SDL_KEYDOWN;
    const int sym = event.key.keysym.sym;
    // The table is rebuilt for each event, so a key remapped between two events already counts for
    // the second.
    for (const _Key_Binding& binding : bindingsOf(map)) {
        if (binding.sym == sym) applyControl(key, binding.control, down);
    }
}

_Key_Reader playerKeys(const _Key_State_MP& map, _Key_State& key) {
    const std::array<_Key_Binding, 12> bindings = bindingsOf(map);
    // The bindings are copied but the key state is only pointed to: later changes to the map do
    // not reach this reader, and `key` must outlive its use.
    return {&key, std::vector<_Key_Binding>(bindings.begin(), bindings.end())};
}
