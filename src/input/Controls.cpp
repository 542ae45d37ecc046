/*
 * Turns control changes into flags and hold counts on a key state. fieldsOf picks the fields as
 * member pointers, so setting and reading a control share one mapping. applyControl records events
 * first and advanceHoldCounters counts afterwards, which lets a reader take a count of 1 as a
 * fresh press.
 */
#include "input/Controls.h"

#include "shell/System.h"

namespace {

// Each control's flag, and its hold counter where it has one.
struct _Control_Fields {
    Uint8 _Key_State::*flag;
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
    // Menu lands here, as would a value outside the enumeration, so every path returns a flag.
    return {&_Key_State::menu, nullptr};
}

} // namespace

void applyControl(_Key_State& key, _Control control, bool down) {
    const _Control_Fields fields = fieldsOf(control);
    // A repeated press writes 1 again and leaves the count running.
    key.*fields.flag = down ? 1 : 0;
    // Only a release touches a counter: the press sets the flag and the next advance counts it.
    if (!down && fields.hold) key.*fields.hold = 0;
}

bool controlHeld(const _Key_State& key, _Control control) { return key.*fieldsOf(control).flag != 0; }

// A press applied before this call reads 1 after it and 2 after the next; one released again
// before it leaves 0.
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
