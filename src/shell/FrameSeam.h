// Real time, frame pacing, sound plays and the keyboard's key table all pass through here, so a
// test can run any frame loop on a virtual clock and watch it frame by frame. The game itself never
// installs a seam.
#pragma once

#include <SDL/SDL.h>

// What one sound call did: a sound or tune loaded from its file, one started with its loop count,
// or everything that sounds faded out.
struct _Sound_Report {
    enum _Kind { Loaded, Played, Faded } kind;
    const void* sound;   // the chunk or tune loaded or started (null when its file was missing)
    const char* path;    // Loaded: the file it came from
    int amount;          // Played: the loop count (0 for a chunk, played once); Faded: milliseconds
};

struct _Frame_Seam {
    Uint32 (*ticks)(void* context);                   // replaces SDL_GetTicks
    void (*delay)(void* context, Uint32 ms);          // replaces SDL_Delay
    void (*paced)(void* context);                     // after every Game_Pace, once per frame
    void (*sound)(void* context, const _Sound_Report& report); // every load, start and fade
    bool (*keyDown)(void* context, int sym);          // replaces SDL's key table; may be null
    void* context;
};

// Installs `seam` (copied); null goes back to real time.
void setFrameSeam(const _Frame_Seam* seam);

Uint32 clockTicks();
void clockDelay(Uint32 ms);
void reportPaced();
void reportSound(const _Sound_Report& report);
// Whether key `sym` is down, as SDL's key table (or the seam) has it.
bool keyTableDown(int sym);
