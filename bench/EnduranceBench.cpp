// Endurance: 100,000 unpaced arena frames with both knights busy, the parameter editor and the key
// redefinition screen each opened and closed a thousand times along the way. Prints how resident
// memory grew from the first thousand frames to the end.
#include "bench/BenchTools.h"
#include "content/Database.h"
#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "shell/FrameSeam.h"

namespace {

constexpr int Arena_Frames = 100000;
constexpr int Openings = 1000;                 // of each screen
constexpr int Every = Arena_Frames / (2 * Openings) - 1; // every opening falls before the last frame

struct _Endurance_Run {
    int arenaFrames = 0;
    int toolFrames = 0;
    int editorOpenings = 0, keyScreenOpenings = 0; // asked for
    int screensSeen = 0;                            // tool screens that actually ran
    bool inScreen = false;
    long rssAfterWarmUp = 0;
};


void pushKey(Uint8 type, SDLKey key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// Rides both knights back and forth with chi and chi2 running, and now and then opens a screen:
// the editor with e and closes it with q; the key screen with F1 and leaves it through "Done & Exit"
// (up from the first row, then button A, after letting go of any A still held from before).
void keepBusy(_Endurance_Run& run, _Arena_State& arena) {
    const int frame = run.arenaFrames;
    for (_Knight& k : arena.knight) {
        const bool outward = (frame / 300) % 2 == 0;
        k.key.right = outward;
        k.key.left = !outward;
        if (frame % 40 == 0) k.key.btnA = !k.key.btnA;
        if (frame % 40 == 1) k.key.btnAHold = 0;
        if (frame % 200 == 0) k.chi2Ready = 1;
    }
    // The keyboard holds what the flags say, so the arena takes none of it for a lost release.
    const _Knight& one = arena.knight[0];
    const _Knight& two = arena.knight[1];
    keyboardShows(SDLK_RIGHT, one.key.right);
    keyboardShows(SDLK_LEFT, one.key.left);
    keyboardShows(SDLK_f, one.key.btnA);
    keyboardShows(SDLK_l, two.key.right);
    keyboardShows(SDLK_j, two.key.left);
    keyboardShows(SDLK_v, two.key.btnA);
    if (frame % Every != 0) return;
    if ((frame / Every) % 2 == 0 && run.editorOpenings < Openings) {
        ++run.editorOpenings;
        pushKey(SDL_KEYDOWN, SDLK_e);
        pushKey(SDL_KEYUP, SDLK_e);
        pushKey(SDL_KEYDOWN, SDLK_q);
        pushKey(SDL_KEYUP, SDLK_q);
    } else if (run.keyScreenOpenings < Openings) {
        ++run.keyScreenOpenings;
        pushKey(SDL_KEYDOWN, SDLK_F1);
        pushKey(SDL_KEYUP, SDLK_f);
        pushKey(SDL_KEYDOWN, SDLK_UP);
        pushKey(SDL_KEYUP, SDLK_UP);
        pushKey(SDL_KEYDOWN, SDLK_f);
        pushKey(SDL_KEYUP, SDLK_f);
    }
}

void paced(void* context) {
    auto* run = static_cast<_Endurance_Run*>(context);
    _Arena_State* arena = runningArena();
    // Every loop paces: the arena's own frames are told apart by a frame counter that only the
    // arena's knights advance.
    static Uint32 lastCount = 0;
    if (arena->knight[0].frameCount == lastCount) {
        ++run->toolFrames;
        if (!run->inScreen) ++run->screensSeen;
        run->inScreen = true;
        return;
    }
    run->inScreen = false;
    lastCount = arena->knight[0].frameCount;
    ++run->arenaFrames;
    if (run->arenaFrames == 1000) run->rssAfterWarmUp = statusKb("VmRSS");
    if (run->arenaFrames >= Arena_Frames) {
        arena->knight[0].key.esc = 1;
        return;
    }
    keepBusy(*run, *arena);
}

} // namespace

int main() {
    _System& system = startBenchGame();
    _Database database;
    _Endurance_Run run;
    const _Frame_Seam seam = unpacedSeam(paced, &run);
    setFrameSeam(&seam);
    Scene_Done = Game_Quit = false;
    const Bench_Clock::time_point start = Bench_Clock::now();
    GL002(system, database);
    setFrameSeam(nullptr);
    const long rssAtEnd = statusKb("VmRSS");
    std::printf("endurance: %d arena frames and %d frames of the tool screens in %.1f s, unpaced\n", run.arenaFrames,
                run.toolFrames, microsOf(Bench_Clock::now() - start) / 1e6);
    std::printf("  editor asked for %d times, key screen %d times; tool screens seen running: %d\n",
                run.editorOpenings, run.keyScreenOpenings, run.screensSeen);
    std::printf("  resident memory after 1,000 frames %.2f MB, at the end %.2f MB: grew %ld kB (limit 1024 kB)\n",
                double(run.rssAfterWarmUp) / 1024, double(rssAtEnd) / 1024, rssAtEnd - run.rssAfterWarmUp);
    return rssAtEnd - run.rssAfterWarmUp < 1024 ? 0 : 1;
}
