// What one controller is doing, and one press or release the game takes from any source. Both are
// plain records the system record holds; what fills them lives in the input subsystem.
#pragma once

#include <SDL/SDL.h>

// Flags are 1 from a control's press to its release. Hold counters count the frames a control has
// been held: a release zeroes them, each advance step adds 1 while the flag is set, so a press is
// "fresh" in the frame where its counter is 1. Counters are 16-bit and wrap.
struct _Key_State {
    Uint8 up, down, left, right;
    Uint8 btnA, btnB, btnC, btnD;
    Uint8 start, select, esc, menu;
    Uint16 upHold, downHold, leftHold, rightHold;
    Uint16 btnAHold, btnBHold, btnCHold, btnDHold;
};

// The twelve controls of a key state.
enum class _Control : Uint8 { Up, Down, Left, Right, A, B, C, D, Start, Select, Esc, Menu };

// Where an input event came from: a key, which a key map turns into controls, or a player's pad,
// whose event already names its control.
enum class _Input_Kind : Uint8 { None, Key, Pad };

// One press or release, whatever its source. A key event carries its SDL key symbol; a pad event
// the player whose pad it is (1 or 2) and the control it drives.
struct _Input_Event {
    _Input_Kind kind;
    bool down;
    Sint16 sym;
    Uint8 player;
    _Control control;
};
