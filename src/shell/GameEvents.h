// The game's own event queue and the one way every screen takes its input. SDL's queue holds about
// 127 events and drops the rest, while the game takes one event a frame: a quick burst of taps
// would push a key release out of SDL's queue and leave a knight riding on with every key up. Each
// frame, every key event SDL has is moved into this queue, which has no such limit, and handed on
// from here, still one a frame, except that a key release never waits behind other keys' events,
// and an event of a key the screen does not read waits behind nothing and holds nothing back.
#pragma once

#include <SDL/SDL.h>
#include <deque>
#include <functional>
#include <vector>

#include "shell/KeyState.h"

// Has SDL drop, as they come, the events that change nothing in the game: mouse motion and
// buttons, window focus, expose and resize, and the close request (Escape is the way out). Call it
// once the video subsystem has started, which resets these choices.
void ignoreEventsThatChangeNothing();

// The keys a screen reads: those of the key states it fills, and the keys it looks at itself (the
// arena's hot keys, the editor's close key), or every key, for a screen that takes any key. An event
// of any other key changes nothing on that screen.
struct _Keys_Read {
    bool everyKey = false;
    std::vector<int> syms;
};

_Keys_Read everyKey();
// The keys of `readers`' bindings and `more`.
_Keys_Read keysReadBy(const std::vector<_Key_Reader>& readers, const std::vector<int>& more = {});
bool readsKey(const _Keys_Read& read, int sym);

// One frame's input, the way every screen takes its events, once a frame:
//  1. moves the key events SDL holds into the game's queue;
//  2. lets go of every control of `letGo` that is held although none of its keys is down on the
//     keyboard or has an event still waiting: its release was lost (SDL's queue was full, or it came
//     while another screen read the keyboard). A release on its way is left to come, so a press and
//     its release are still seen in two frames;
//  3. hands on this frame's events (see `handOnFrame`, with the keys `read` by this screen), in
//     order: each is put into `last`, the record of the event taken last, and then passed to
//     `handle`.
// A frame hands its events on once: a second call before the frame is paced (a pause that ends,
// then the arena's own frame) hands nothing more. Returns whether anything was handed on.
bool takeFrameEvents(SDL_Event& last, const std::vector<_Key_Reader>& letGo, const _Keys_Read& read,
                     const std::function<void(SDL_Event&)>& handle);

// A key event in the game's queue, with the frame in which it was gathered from SDL.
struct _Waiting_Event {
    SDL_Event event;
    Uint32 arrived;
};

// What one frame hands on, in order, and what waits for the frames after it.
struct _Frame_Hand {
    std::vector<SDL_Event> handed;
    std::deque<_Waiting_Event> waiting;
};

// The per-frame rule. Frame `frame` hands on from `waiting` (oldest first), in this order:
//  - every key release that arrived in an earlier frame, unless a press of its key is still
//    waiting ahead of it (then it comes the frame after that press), in the order they came;
//  - then, oldest first, the waiting events of keys the screen does not `read`, up to and with the
//    first event of a key it reads, unless that one is a press of a key just let go: a release is
//    seen for a frame before the next press of its key.
// So a release is handed on no later than the frame after it arrives, presses keep their order, a
// tap is seen for at least a frame, and when nothing has piled up this is one event a frame, as
// SDL hands them on. A key the screen does not read takes no frame's turn: a key that matters,
// pressed just after it, is not held back by it. Its events are still handed on, in their place,
// so `last` sees the events as they came; those behind the frame's one event that matters wait
// for the next frame, so a frame still ends on the event that mattered.
_Frame_Hand handOnFrame(const std::deque<_Waiting_Event>& waiting, Uint32 frame, const _Keys_Read& read);

// Forgets every waiting event, and that the frame in progress has handed anything on.
void clearGameEvents();
