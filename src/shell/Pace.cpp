#include "shell/Pace.h"

#include "shell/FrameSeam.h"
#include "shell/System.h"

void Game_Pace() {
    const Uint32 now = clockTicks();
    if (now < Next_tick) clockDelay(Next_tick - now);
    Next_tick = clockTicks() + Ctl_Gspd;
    reportPaced();
}
