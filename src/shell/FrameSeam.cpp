/*
 * Each call goes to the installed seam's hook or, for time, delay and keys, to SDL; without a
 * hook, pacing and sound reports do nothing.
 */
#include "shell/FrameSeam.h"

namespace {
_Frame_Seam installedSeam;
bool seamInstalled = false;
} // namespace

void setFrameSeam(const _Frame_Seam* seam) {
    seamInstalled = seam != nullptr;
    if (seam) installedSeam = *seam;
}

// Unlike the other hooks, `ticks` and `delay` are called unchecked, so an installed seam must
// supply both.
Uint32 clockTicks() { return seamInstalled ? installedSeam.ticks(installedSeam.context) : SDL_GetTicks(); }

void clockDelay(Uint32 ms) {
    if (seamInstalled) installedSeam.delay(installedSeam.context, ms);
    else SDL_Delay(ms);
}

void reportPaced() {
    if (seamInstalled && installedSeam.paced) installedSeam.paced(installedSeam.context);
}

void reportSound(const _Sound_Report& report) {
    if (seamInstalled && installedSeam.sound) installedSeam.sound(installedSeam.context, report);
}

bool keyTableDown(int sym) {
    // A seam without `keyDown` still reads SDL's table, where a `sym` outside its range counts as
    // up.
    if (seamInstalled && installedSeam.keyDown) return installedSeam.keyDown(installedSeam.context, sym);
    int count = 0;
    const Uint8* table = SDL_GetKeyState(&count);
    return table && sym >= 0 && sym < count && table[sym] != 0;
}
