#include "game/SceneLoop.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "content/Database.h"
#include "duel/Arena.h"
#include "frontend/OpeningScene.h"
#include "frontend/TitleScene.h"
#include "game/GameIni.h"
#include "shell/System.h"

void Game_Loop(_System& system, _Database& database) {
    while (!Game_Quit) {
        switch (Scene_idx) {
        case Scene_Title: GL000(system); break;
        case Scene_Opening: GL001(system); break;
        case Scene_Arena: GL002(system, database); break;
        }
    }
}

int SDL_main(int, char*[]) {
    static _System system; // lives for the whole run, past the exit handlers
    std::memset(&system, 0, sizeof system);
    GameIni(system);
    _Database database; // after the video mode: every picture is converted to the display format
    try {
        Game_Loop(system, database);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Brakmor Drosk II stopped: %s\n", error.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "Brakmor Drosk II stopped by an unknown error\n");
        return 1;
    }
    return 0;
}
