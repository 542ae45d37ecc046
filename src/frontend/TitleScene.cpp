#include "frontend/TitleScene.h"

#include "shell/Pace.h"
#include "shell/System.h"

// Until the title is built: a black screen; button A starts the duel, Escape leaves.
void GL000(_System& system) {
    Scene_Done = false;
    while (!Scene_Done) {
        SDL_FillRect(system.screen, nullptr, 0);
        SDL_Flip(system.screen);
        Game_Pace();
        if (SDL_PollEvent(&system.lastEvent)) Check_Key(system.lastEvent, system.key);
        Key_Execute(system);
        if (system.key.esc) Game_Quit = Scene_Done = true;
        if (system.key.btnA) {
            Scene_idx = Scene_Arena;
            Scene_Done = true;
        }
    }
}
