// What the versus arena holds while it runs: both knights and both players' key maps.
#pragma once

#include "duel/Knight.h"
#include "input/KeyMap.h"

// Index 0 is player 1's knight and key map, index 1 player 2's. Zero-filled at every entry.
struct _Arena_State {
    _Knight knight[2];
    _Key_State_MP map[2];
};

// The arena now running, null outside GL002. Code that watches frames from outside the loop (the
// pacing seam's observers: tests, the benchmark) reads it, and may set knight fields, between frames.
_Arena_State* runningArena();
