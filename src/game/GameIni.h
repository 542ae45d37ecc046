// Start-up of the libraries, the window, the sound device and the system record.
#pragma once

struct _System;

// Returns only when video is up; a video failure ends the process with status 1. Without audio the
// game goes on silent.
void GameIni(_System& system);

// The caption: the game's title, a blank and the studio's address.
extern const char* const Game_Caption;
