// One controller's pressed flags and hold counters, and the fixed key map of the one-player screens.
#pragma once

#include <SDL/SDL.h>
#include <vector>

// Flags are 1 from a key's press event to its release event. Hold counters count the frames a
// control has been held: a release zeroes them, each advance step adds 1 while the flag is set, so
// a press is "fresh" in the frame where its counter is 1. Counters are 16-bit and wrap.
struct _Key_State {
    Uint8 up, down, left, right;
    Uint8 btnA, btnB, btnC, btnD;
    Uint8 start, select, esc, menu;
    Uint16 upHold, downHold, leftHold, rightHold;
    Uint16 btnAHold, btnBHold, btnCHold, btnDHold;
};

struct _System;

// Applies one polled event to `key` through the fixed key map (arrows, f d s a, Return, Space, Escape).
void Check_Key(SDL_Event& event, _Key_State& key);

// One advance step on the system's key state.
void Key_Execute(_System& system);

// The advance step every owner of a key state runs once a frame: each held control's counter + 1.
void advanceHoldCounters(_Key_State& key);

// Sets a control's flag to `down`; on release also zeroes its hold counter if it has one.
// Shared by the fixed key map and the players' key maps.
enum class _Control { Up, Down, Left, Right, A, B, C, D, Start, Select, Esc, Menu };
void applyControl(_Key_State& key, _Control control, bool down);
// Whether `control` is down in `key`.
bool controlHeld(const _Key_State& key, _Control control);

// One key of a key map and the control it drives.
struct _Key_Binding {
    int sym;
    _Control control;
};

// A key state as a screen reads it: the state and the keys that drive its controls. The screen's
// frame input lets go of a control held here once none of its keys is down or on its way.
struct _Key_Reader {
    _Key_State* key;
    std::vector<_Key_Binding> bindings;
};

// `key` read through the fixed key map.
_Key_Reader fixedKeys(_Key_State& key);
