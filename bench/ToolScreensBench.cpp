// What opening the tool screens costs: the parameter editor and the key redefinition screen are
// each opened and closed a thousand times with the game's own fonts, unpaced on the dummy drivers.
// Prints the resident size and the font tally as it goes (a screen that kept its fonts would grow
// by seven fonts an opening) and the time one opening of each screen takes.
#include <initializer_list>

#include "bench/BenchTools.h"
#include "content/Database.h"
#include "duel/Knight.h"
#include "duel/Loadout.h"
#include "editor/ParameterEditor.h"
#include "input/KeyMap.h"
#include "input/KeyRedefine.h"
#include "text/Font.h"

namespace {

constexpr int Openings = 1000;

void pushKey(Uint8 type, SDLKey sym) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
}

} // namespace

int main() {
    _System& system = startBenchGame();
    _Database database;
    static _Knight knight;
    IniHero01(knight, database);
    _Key_State_MP map;
    std::memset(&map, 0, sizeof map);
    IniKey_MP_P1(map);
    const _Frame_Seam seam = unpacedSeam(nullptr, nullptr);
    setFrameSeam(&seam);

    std::printf("tool screens opened and closed %d times each, game fonts, unpaced, dummy video\n", Openings);
    std::printf("  %8s %14s %14s %14s\n", "opening", "resident kB", "fonts loaded", "fonts freed");
    double editorMillis = 0, keyScreenMillis = 0;
    for (int opening = 1; opening <= Openings; ++opening) {
        // The editor closes on the q polled in its first frame.
        pushKey(SDL_KEYDOWN, SDLK_q);
        Bench_Clock::time_point start = Bench_Clock::now();
        Player_Editor(system, knight, database);
        editorMillis += microsOf(Bench_Clock::now() - start) / 1000;

        // Up to "Done & Exit", then A; both keys are let go again outside the screen.
        pushKey(SDL_KEYDOWN, SDLK_UP);
        pushKey(SDL_KEYDOWN, SDLK_f);
        start = Bench_Clock::now();
        KeyReDefine(system, map);
        keyScreenMillis += microsOf(Bench_Clock::now() - start) / 1000;
        for (SDLKey sym : {SDLK_f, SDLK_UP}) {
            pushKey(SDL_KEYUP, sym);
            SDL_PollEvent(&system.lastEvent);
            Check_Key_MP(system.lastEvent, map, system.key);
        }

        if (opening == 1 || opening % 250 == 0) {
            std::printf("  %8d %14ld %14lu %14lu\n", opening, statusKb("VmRSS"), fontTally.loaded,
                        fontTally.released);
        }
    }
    setFrameSeam(nullptr);
    std::printf("  one opening, font set built and freed, one or two frames drawn:\n");
    std::printf("    parameter editor           %8.3f ms\n", editorMillis / Openings);
    std::printf("    key redefinition screen    %8.3f ms\n", keyScreenMillis / Openings);
    return 0;
}
