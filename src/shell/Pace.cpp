#include "shell/Pace.h"

#include "shell/FrameSeam.h"
#include "shell/System.h"

namespace {
Uint32 framesPaced = 0;
} // namespace

void Game_Pace() {
    const Uint32 now = clockTicks();
    if (now < Next_tick) clockDelay(Next_tick - now);
    Next_tick = clockTicks() + Ctl_Gspd;
    ++framesPaced; // before the report, which may end a test's run
    reportPaced();
}

Uint32 pacedFrames() { return framesPaced; }
