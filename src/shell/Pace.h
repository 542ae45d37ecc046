// Frame pacing: at most one frame per Ctl_Gspd milliseconds, never busy-waiting.
#pragma once

#include <SDL/SDL.h>

// Sleeps for what is left of the current frame period and starts the next one. A frame that took
// longer than the period is not made up later. Call it right after the flip: on Windows it first has
// the flipped frame shown.
void Game_Pace();

// Frames paced since start-up: a frame ends with its pacing call, so this is the number of the
// frame in progress less one. Every loop's frames count, the wipe's and the start hold's too.
Uint32 pacedFrames();
