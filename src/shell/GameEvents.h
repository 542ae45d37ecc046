// The game's own event queue. SDL's queue holds about 127 events and drops the rest, while the
// game takes one event a frame: a quick burst of taps would push a key release out of SDL's queue
// and leave a knight riding on with every key up. Each frame, every key event SDL has is moved into
// this queue, which has no such limit, and handed on from here, still one a frame, except that a
// key release never waits behind other keys' events.
#pragma once

#include <SDL/SDL.h>
#include <functional>

// Has SDL drop, as they come, the events that change nothing in the game: mouse motion and
// buttons, window focus, expose and resize, and the close request (Escape is the way out). Call it
// once the video subsystem has started, which resets these choices.
void ignoreEventsThatChangeNothing();

// Hands on this frame's events, each put into `last` and passed to `apply`, in this order:
//  - every key release that has waited since an earlier frame, unless a press of its key is still
//    waiting ahead of it (then it comes the frame after that press), in the order they came;
//  - then the oldest key event still waiting, unless it is a press of a key just let go: a release
//    is seen for a frame before the next press of its key.
// So a release is applied no later than the frame after it arrives, presses keep their order, a
// tap is seen for at least a frame, and when nothing has piled up this is one event a frame, as
// SDL hands them on. False when nothing was handed on.
bool pollFrameEvents(SDL_Event& last, const std::function<void(SDL_Event&)>& apply);

// Moves whatever key events SDL holds into the game's queue without handing anything on.
void gatherGameEvents();

// Whether a key event (press or release) of `sym` is still waiting in the game's queue.
bool keyEventWaiting(int sym);

// SDL's own word on whether `sym` is down now. SDL keeps its key table up to date even for events
// its queue had no room for, so a release it dropped still shows here.
bool keyIsDown(int sym);

// Forgets every waiting event.
void clearGameEvents();
