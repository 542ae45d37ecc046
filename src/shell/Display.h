// Display-mode switches and the wipe to black.
#pragma once

#include <SDL/SDL.h>

struct _System;

// Re-open the display as a window or full screen; the new surface goes into system.screen.
// A refused mode ends the process with status 1. Nothing is redrawn.
void setGameWindow(_System& system);
void setGameFullScreen(_System& system);

// Wipes the screen to black from the left edge, 20 pixels wider each frame; polls no events.
void EatLeft(SDL_Surface* screen);
