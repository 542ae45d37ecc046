/*
 * Turns key events into a controller's flags and counts how long its controls stay held. Check_Key
 * finds the key's control in the fixed map and hands it to applyControl, which writes through the
 * member pointers that fieldsOf picks. advanceHoldCounters runs separately, so a frame's events
 * must be applied before it for a new press to read 1 in that frame.
 */
#include "shell/KeyState.h"

#include <iterator>

#include "shell/System.h"

namespace {

// The one-player screens' keys; each symbol reaches exactly one control and none reaches Menu.
constexpr _Key_Binding Fixed_Key_Map[] = {
    {SDLK_UP, _Control::Up},         {SDLK_DOWN, _Control::Down},   {SDLK_LEFT, _Control::Left},
    {SDLK_RIGHT, _Control::Right},   {SDLK_f, _Control::A},         {SDLK_d, _Control::B},
    {SDLK_s, _Control::C},           {SDLK_a, _Control::D},         {SDLK_RETURN, _Control::Start},
    {SDLK_SPACE, _Control::Select},  {SDLK_ESCAPE, _Control::Esc},
};

// Each control's flag, and its hold counter where it has one.
struct _Control_Fields {
    Uint8 _Key_State::*flag;
    // Null for Start, Select, Esc and Menu, so test it before use.
    Uint16 _Key_State::*hold;
};

_Control_Fields fieldsOf(_Control control) {
    switch (control) {
    case _Control::Up: return {&_Key_State::up, &_Key_State::upHold};
    case _Control::Down: return {&_Key_State::down, &_Key_State::downHold};
    case _Control::Left: return {&_Key_State::left, &_Key_State::leftHold};
    case _Control::Right: return {&_Key_State::right, &_Key_State::rightHold};
    case _Control::A: return {&_Key_State::btnA, &_Key_State::btnAHold};
    case _Control::B: return {&_Key_State::btnB, &_Key_State::btnBHold};
    case _Control::C: return {&_Key_State::btnC, &_Key_State::btnCHold};
    case _Control::D: return {&_Key_State::btnD, &_Key_State::btnDHold};
    case _Control::Start: return {&_Key_State::start, nullptr};
    case _Control::Select: return {&_Key_State::select, nullptr};
    case _Control::Esc: return {&_Key_State::esc, nullptr};
    case _Control::Menu: break;
    }
    // Menu breaks out of the switch to here, so every path returns a valid flag.
    return {&_Key_State::menu, nullptr};
}

} // namespace

void applyControl(_Key_State& key, _Control control, bool down) {
    const _Control_Fields fields = fieldsOf(control);
    // A repeated press only sets the flag again and leaves the counter running, so it does not
    // look fresh.
    key.*fields.flag = down ? 1 : 0;
    // Only a release touches a counter: the press sets the flag and the next advance counts it.
    if (!down && fields.hold) key.*fields.hold = 0;
}

bool controlHeld(const _Key_State& key, _Control control) { return key.*fieldsOf(control).flag != 0; }

void Check_Key(SDL_Event& event, _Key_State& key) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    for (const _Key_Binding& entry : Fixed_Key_Map) {
        if (entry.sym == event.key.keysym.sym) {
            applyControl(key, entry.control, event.type == SDL_KEYDOWN);
            return;
        }
    }
}

// The bindings are copied, but `key` is kept by pointer and must outlive the reader.
_Key_Reader fixedKeys(_Key_State& key) {
    return {&key, std::vector<_Key_Binding>(std::begin(Fixed_Key_Map), std::end(Fixed_Key_Map))};
}

// Held over three steps a counter reads 1, 2, 3. A press and release both applied between two
// steps leave it at 0.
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
