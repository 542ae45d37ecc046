// The rule by which each frame hands on the events waiting in the game's queue: one event a frame,
// as the game takes them, except that a release never waits behind other events and an event the
// screen does not read takes no frame's turn.
#pragma once

#include <deque>
#include <vector>

#include "shell/KeyState.h"

// What an event is of: a key, or one control of one player's pad. Two events of the same input
// are a press and a release of the same thing.
int inputId(const _Input_Event& event);
int keyInputId(int sym);
int padInputId(Uint8 player, _Control control);

// The inputs a screen reads: those of the key states it fills and the keys it looks at itself, or
// every key, for a screen that takes any key. An event of any other input changes nothing there.
struct _Inputs_Read {
    bool everyKey = false;
    std::vector<int> ids;
};
bool readsInput(const _Inputs_Read& read, const _Input_Event& event);

// An event in the game's queue, with the frame in which it was gathered. A key's event keeps the
// SDL event it came as, which the screens find in the system's `lastEvent`.
struct _Waiting_Event {
    _Input_Event input;
    SDL_Event event;
    Uint32 arrived;
};

// What one frame hands on, in order, and what waits for the frames after it.
struct _Frame_Hand {
    std::vector<_Waiting_Event> handed;
    std::deque<_Waiting_Event> waiting;
};

// Frame `frame` hands on from `waiting` (oldest first), in this order:
//  - every release that arrived in an earlier frame, and every pad's release, unless a press of its
//    input is still waiting ahead of it (then it comes the frame after that press), in the order
//    they came. A pad that goes away sends all its releases at once: they all let go in the frame
//    they come, so no knight rides on a frame longer;
//  - then, oldest first, the waiting events the screen does not `read`, up to and with the first
//    event it reads, unless that one is a press of an input just let go: a release is seen for a
//    frame before the next press of its input.
// So a release is handed on no later than the frame after it arrives (a pad's in the frame it
// arrives, unless its own press is still to be seen), presses keep their order, a
// tap is seen for at least a frame, and when nothing has piled up this is one event a frame, as
// SDL hands them on. An input the screen does not read takes no frame's turn: one that matters,
// pressed just after it, is not held back by it. Its events are still handed on, in their place,
// so `lastEvent` sees the keys as they came; those behind the frame's one event that matters wait
// for the next frame, so a frame still ends on the event that mattered.
_Frame_Hand handOnFrame(const std::deque<_Waiting_Event>& waiting, Uint32 frame, const _Inputs_Read& read);
