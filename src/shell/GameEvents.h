// The game's own event queue. SDL's queue holds about 127 events and drops the rest, while the
// game takes one event a frame: a quick burst of taps would push a key release out of SDL's queue
// and leave a knight riding on with every key up. Each frame, every event SDL has is moved into
// this queue, which has no such limit, and handed on from here, still one a frame.
#pragma once

#include <SDL/SDL.h>

// Moves whatever SDL holds into the game's queue, then hands on its oldest event. False when
// there was none.
bool pollGameEvent(SDL_Event& event);

// Moves whatever SDL holds into the game's queue without handing anything on.
void gatherGameEvents();

// Whether a key event (press or release) of `sym` is still waiting in the game's queue.
bool keyEventWaiting(int sym);

// SDL's own word on whether `sym` is down now. SDL keeps its key table up to date even for events
// its queue had no room for, so a release it dropped still shows here.
bool keyIsDown(int sym);

// Forgets every waiting event.
void clearGameEvents();
