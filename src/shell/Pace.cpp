#include "shell/Pace.h"

#include "shell/FrameSeam.h"
#include "shell/System.h"

namespace {
Uint32 framesPaced = 0;
} // namespace

void Game_Pace() {
#ifdef _WIN32
    // Under Wine a flipped frame reaches the window only when the program next looks at its
    // window's messages. Looking now, right after the flip, shows this frame before the wait instead
    // of at the next frame's poll, a whole period later. The messages go into the library's queue
    // and are taken in the next frame, as they would have been.
    SDL_PumpEvents();
#endif
    const Uint32 now = clockTicks();
    if (now < Next_tick) clockDelay(Next_tick - now);
    Next_tick = clockTicks() + Ctl_Gspd;
    ++framesPaced; // before the report, which may end a test's run
    reportPaced();
}

Uint32 pacedFrames() { return framesPaced; }
