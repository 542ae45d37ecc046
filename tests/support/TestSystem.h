// The one system record of a test program, started once with the game's own start-up.
#pragma once

#include "shell/System.h"

// Runs GameIni on first use (dummy drivers, assets from the working folder).
_System& testSystem();

// Puts the scene globals back to their start values and clears the system's key state and event.
void resetGameState(_System& system);
