// The game's own event queue. SDL's queue holds about 127 events and drops the rest, while the game
// takes one event a frame: a quick burst of taps would push a key release out of SDL's queue and
// leave a knight riding on with every key up. Each frame, every event SDL has that the game acts
// on is moved into this queue, which has no such limit, and handed on from here (see FrameRule.h).
#pragma once

#include <deque>

#include "input/FrameRule.h"

// Has SDL drop, as they come, the events that change nothing in the game: mouse motion and
// buttons, window focus, expose and resize, and the close request (Escape is the way out). Call it
// once the video subsystem has started, which resets these choices.
void ignoreEventsThatChangeNothing();

// The frame now running, in which events arrive: frames end with their pacing call.
Uint32 frameInProgress();

// Moves the events SDL holds into the queue: keys' presses and releases as they are, pads' events
// as the controls of the player whose pad it is (Pads.h), as arrivals of `frame`. Anything else
// is dropped.
void gatherInput(Uint32 frame);

// An event of a source beside the keyboard (a pad), arriving in `frame`, or now.
void queueInput(const _Input_Event& event, Uint32 frame);
void queueInput(const _Input_Event& event);

// Whether a player's control is held by a source beside the keyboard, as its events have come.
bool heldBySource(Uint8 player, _Control control);
// Whether an event of input `id` waits in the queue.
bool inputWaiting(int id);

std::deque<_Waiting_Event>& waitingInput();

// Whether frame `frame` is yet to hand anything on; from now on it has.
bool firstHandingOf(Uint32 frame);

// Forgets every waiting event and what the sources hold, and that the frame in progress has handed
// anything on.
void clearGameEvents();
