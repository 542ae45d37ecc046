/*
 * Holds the shared scene globals; Next_tick at 0 lets the first Game_Pace skip its wait.
 */
#include "shell/System.h"

Sint16 Scene_idx = Scene_Opening;
bool Game_Quit = false;
bool Scene_Done = false;
Uint32 Next_tick = 0;
