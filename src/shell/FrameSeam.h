// Real time, frame pacing and sound plays all pass through here, so a test can run any frame loop
// on a virtual clock and watch it frame by frame. The game itself never installs a seam.
#pragma once

#include <SDL/SDL.h>

struct _Frame_Seam {
    Uint32 (*ticks)(void* context);                   // replaces SDL_GetTicks
    void (*delay)(void* context, Uint32 ms);          // replaces SDL_Delay
    void (*paced)(void* context);                     // after every Game_Pace, once per frame
    void (*soundPlayed)(void* context, const void* sound); // a chunk or the music started
    void* context;
};

// Installs `seam` (copied); null goes back to real time.
void setFrameSeam(const _Frame_Seam* seam);

Uint32 clockTicks();
void clockDelay(Uint32 ms);
void reportPaced();
void reportSoundPlayed(const void* sound);
