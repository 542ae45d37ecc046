// What the versus arena holds while it runs: both knights, both players' key maps and the
// background they ride over.
#pragma once

#include "duel/ArenaGrid.h"
#include "duel/Knight.h"
#include "input/KeyMap.h"

// Index 0 is player 1's knight and key map, index 1 player 2's. Zero-filled at every entry; the
// background is made for the screen then.
struct _Arena_State {
    _Knight knight[2];
    _Key_State_MP map[2];
    _Arena_Grid background;
};

// The arena now running, null outside GL002. Code that watches frames from outside the loop (the
// pacing seam's observers: tests, the benchmark) reads it, and may set knight fields, between frames.
_Arena_State* runningArena();
