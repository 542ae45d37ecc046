// The operations on one key state: a control pressed or let go, and the advance step that counts
// the frames each control has been held.
#pragma once

#include "shell/KeyState.h"

struct _System;

// Sets a control's flag to `down`; a release also zeroes its hold counter, where it has one.
void applyControl(_Key_State& key, _Control control, bool down);
// Whether `control` is down in `key`.
bool controlHeld(const _Key_State& key, _Control control);

// The advance step: each held control's counter + 1, in the order Left, Right, Up, Down, A, B, C, D.
void advanceHoldCounters(_Key_State& key);
// One advance step on the system's key state.
void Key_Execute(_System& system);
