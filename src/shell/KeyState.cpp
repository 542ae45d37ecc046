#include "shell/KeyState.h"

#include "shell/System.h"

namespace {

struct _Fixed_Key {
    SDLKey sym;
    _Control control;
};

// The one-player screens' keys; each symbol reaches exactly one control and none reaches Menu.
constexpr _Fixed_Key Fixed_Key_Map[] = {
    {SDLK_UP, _Control::Up},         {SDLK_DOWN, _Control::Down},   {SDLK_LEFT, _Control::Left},
    {SDLK_RIGHT, _Control::Right},   {SDLK_f, _Control::A},         {SDLK_d, _Control::B},
    {SDLK_s, _Control::C},           {SDLK_a, _Control::D},         {SDLK_RETURN, _Control::Start},
    {SDLK_SPACE, _Control::Select},  {SDLK_ESCAPE, _Control::Esc},
};

} // namespace

void applyControl(_Key_State& key, _Control control, bool down) {
    const Uint8 flag = down ? 1 : 0;
    // Only a release touches a counter: the press sets the flag and the next advance counts it.
    switch (control) {
    case _Control::Up: key.up = flag; if (!down) key.upHold = 0; break;
    case _Control::Down: key.down = flag; if (!down) key.downHold = 0; break;
    case _Control::Left: key.left = flag; if (!down) key.leftHold = 0; break;
    case _Control::Right: key.right = flag; if (!down) key.rightHold = 0; break;
    case _Control::A: key.btnA = flag; if (!down) key.btnAHold = 0; break;
    case _Control::B: key.btnB = flag; if (!down) key.btnBHold = 0; break;
    case _Control::C: key.btnC = flag; if (!down) key.btnCHold = 0; break;
    case _Control::D: key.btnD = flag; if (!down) key.btnDHold = 0; break;
    case _Control::Start: key.start = flag; break;
    case _Control::Select: key.select = flag; break;
    case _Control::Esc: key.esc = flag; break;
    case _Control::Menu: key.menu = flag; break;
    }
}

void Check_Key(SDL_Event& event, _Key_State& key) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    for (const _Fixed_Key& entry : Fixed_Key_Map) {
        if (entry.sym == event.key.keysym.sym) {
            applyControl(key, entry.control, event.type == SDL_KEYDOWN);
            return;
        }
    }
}

void advanceHoldCounters(_Key_State& key) {
    if (key.left) ++key.leftHold;
    if (key.right) ++key.rightHold;
    if (key.up) ++key.upHold;
    if (key.down) ++key.downHold;
    if (key.btnA) ++key.btnAHold;
    if (key.btnB) ++key.btnBHold;
    if (key.btnC) ++key.btnCHold;
    if (key.btnD) ++key.btnDHold;
}

void Key_Execute(_System& system) { advanceHoldCounters(system.key); }
