#include "frontend/OpeningScene.h"

#include "shell/Display.h"
#include "shell/Pace.h"
#include "shell/System.h"

// Until the opening is built: a black screen that hands over as the scene table says.
void GL001(_System& system) {
    Scene_Done = false;
    int frame = 0;
    while (!Scene_Done) {
        ++frame;
        SDL_Flip(system.screen);
        Game_Pace();
        if (SDL_PollEvent(&system.lastEvent)) Check_Key(system.lastEvent, system.key);
        if (system.key.esc) Game_Quit = Scene_Done = true;
        if (system.key.btnA || frame > 600) {
            Scene_Done = true;
            Scene_idx = Scene_Title;
        }
        if (system.key.btnD) {
            Scene_Done = true;
            Scene_idx = Scene_Arena;
        }
    }
    if (!Game_Quit) EatLeft(system.screen);
}
