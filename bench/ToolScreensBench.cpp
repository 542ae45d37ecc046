// What opening the tool screens costs: the parameter editor and the key redefinition screen are
// each opened and closed a thousand times with the game's own fonts, unpaced on the dummy drivers.
// Prints the resident size and the font tally as it goes (a screen that kept its fonts would grow
// by seven fonts an opening) and the time one opening of each screen takes.
#include <SDL/SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

#include "content/Database.h"
#include "duel/Knight.h"
#include "duel/Loadout.h"
#include "editor/ParameterEditor.h"
#include "input/KeyMap.h"
#include "input/KeyRedefine.h"
#include "shell/FrameSeam.h"
#include "shell/GameIni.h"
#include "shell/System.h"
#include "text/Font.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Openings = 1000;

Uint32 noTicks(void*) { return 0; }
void noDelay(void*, Uint32) {}

void pushKey(Uint8 type, SDLKey sym) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
}

long residentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

} // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(BRAKMOR_GAME_DIR) != 0) std::fprintf(stderr, "cannot enter %s; fonts will be missing\n", BRAKMOR_GAME_DIR);

    static _System system;
    GameIni(system);
    _Database database;
    static _Knight knight;
    IniHero01(knight, database);
    _Key_State_MP map;
    std::memset(&map, 0, sizeof map);
    IniKey_MP_P1(map);
    const _Frame_Seam seam = {noTicks, noDelay, nullptr, nullptr, nullptr};
    setFrameSeam(&seam);

    std::printf("tool screens opened and closed %d times each, game fonts, unpaced, dummy video\n", Openings);
    std::printf("  %8s %14s %14s %14s\n", "opening", "resident kB", "fonts loaded", "fonts freed");
    double editorMillis = 0, keyScreenMillis = 0;
    for (int opening = 1; opening <= Openings; ++opening) {
        // The editor closes on the q polled in its first frame.
        pushKey(SDL_KEYDOWN, SDLK_q);
        Clock::time_point start = Clock::now();
        Player_Editor(system, knight, database);
        editorMillis += millis(Clock::now() - start);

        // Up to "Done & Exit", then A; both keys are let go again outside the screen.
        pushKey(SDL_KEYDOWN, SDLK_UP);
        pushKey(SDL_KEYDOWN, SDLK_f);
        start = Clock::now();
        KeyReDefine(system, map);
        keyScreenMillis += millis(Clock::now() - start);
        for (SDLKey sym : {SDLK_f, SDLK_UP}) {
            pushKey(SDL_KEYUP, sym);
            SDL_PollEvent(&system.lastEvent);
            Check_Key_MP(system.lastEvent, map, system.key);
        }

        if (opening == 1 || opening % 250 == 0) {
            std::printf("  %8d %14ld %14lu %14lu\n", opening, residentKilobytes(), Font_Tally.loaded,
                        Font_Tally.released);
        }
    }
    setFrameSeam(nullptr);
    std::printf("  one opening, font set built and freed, one or two frames drawn:\n");
    std::printf("    parameter editor           %8.3f ms\n", editorMillis / Openings);
    std::printf("    key redefinition screen    %8.3f ms\n", keyScreenMillis / Openings);
    return 0;
}
