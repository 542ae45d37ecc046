// Frame pacing: at most one frame per Ctl_Gspd milliseconds, never busy-waiting.
#pragma once

// Sleeps for what is left of the current frame period and starts the next one. A frame that took
// longer than the period is not made up later.
void Game_Pace();
