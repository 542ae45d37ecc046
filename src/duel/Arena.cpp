#include "duel/Arena.h"

#include "shell/Pace.h"
#include "shell/System.h"

// Until the duel is built the arena is a black field that Escape leaves.
void GL002(_System& system, _Database&) {
    Scene_Done = false;
    while (!Scene_Done) {
        SDL_FillRect(system.screen, nullptr, 0);
        SDL_Flip(system.screen);
        Game_Pace();
        if (SDL_PollEvent(&system.lastEvent)) Check_Key(system.lastEvent, system.key);
        if (system.key.esc) Game_Quit = Scene_Done = true;
    }
}
