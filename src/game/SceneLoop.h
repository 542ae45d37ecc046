// The program's entry and the scene loop.
#pragma once

struct _System;
struct _Database;

// Runs the scene numbered Scene_idx, again and again, until Game_Quit is set.
void Game_Loop(_System& system, _Database& database);

// The whole run: start-up, catalogue, scene loop. Returns the process's exit status. C linkage, as
// SDL declares it: on Windows SDL's own entry wrapper calls it.
extern "C" int SDL_main(int argc, char* argv[]);
