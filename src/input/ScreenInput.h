// How a screen takes its input: it says once, as it opens, which key states it fills and from
// what, and then makes one call a frame, which hands on the frame's events in order to those key
// states and gives the screen the same events to react to.
#pragma once

#include <vector>

#include "input/FrameRule.h"

struct _System;
struct _Key_State_MP;

// Players, as key states name whose pad fills them.
constexpr Uint8 No_Pad = 0;
constexpr Uint8 Player_One = 1;
constexpr Uint8 Player_Two = 2;

// A key state a screen fills: through a key map (a player's, or the fixed map of the one-player
// screens) and from the pad of a player (player 1's on the one-player screens; none on the key
// screen, which is the keyboard's). The map is read afresh every frame: the key screen edits it.
struct _Key_Feed {
    _Key_State* key;
    const _Key_State_MP* map;
    Uint8 pad;
};

struct _Screen_Input {
    std::vector<_Key_Feed> feeds;
    // Keys the screen looks at itself, in the events it is handed: the arena's hot keys, the
    // editor's close key.
    std::vector<int> alsoReads;
    // Every key counts: the key screen captures any key, the title's first press opens its menu.
    bool everyKey = false;
    // Controls held although nothing holds them any more are let go before the frame's events:
    // their release was lost (SDL's queue was full, or it came while another screen had the
    // keyboard). The editor leaves that to the arena, whose keys they are.
    bool letGoLost = true;
    // The hold counters advance once the events are in, for a screen whose own frame step does not
    // advance them (the title's).
    bool counts = false;
};

// The inputs whose events take a frame's turn on the screen: the keys of its key states' maps,
// its pads' controls, and the keys it looks at itself.
_Inputs_Read inputsReadBy(const _Screen_Input& screen);

// One frame's input, once a frame:
//  1. moves the events SDL holds into the game's queue;
//  2. if the screen lets go of lost releases: lets go of every control of its key states that is
//     held although none of its keys is down on the keyboard, no pad holds it and no event of it is
//     waiting. A release on its way is left to come, so a press and its release are still seen in
//     two frames;
//  3. hands on this frame's events (FrameRule.h), in order: a key's event is put into the system's
//     `lastEvent`, every event into its `lastInput`, and each reaches every key state it drives;
//  4. advances the hold counters, if the screen `counts`.
// Returns the events handed on, in order. A frame hands its events on once: a second call before
// the frame is paced (a pause that ends, then the arena's own frame) hands nothing more.
std::vector<_Input_Event> takeFrameInput(_System& system, const _Screen_Input& screen);
