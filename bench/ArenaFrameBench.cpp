// How long the arena's frame work takes, unpaced on the dummy drivers, with both knights busy:
// riding, a chi showing and all four chi2 slots running. Prints the median and 99th percentile of
// the frame work against the time of one full-screen fill. Wall time includes whatever else the
// machine runs; the main thread's own processor time does not, so both are shown.
#include "bench/BenchTools.h"
#include "content/Database.h"
#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "shell/FrameSeam.h"

namespace {

constexpr int Warm_Up_Frames = 50;
constexpr int Measured_Frames = 4000;

struct _Bench_Run {
    std::vector<double> wallMicros, threadMicros;
    Bench_Clock::time_point lastPaced;
    double lastPacedThread = 0;
    int frame = 0;
};

// Both knights: a level-4 chi that lasts the whole run and four long chi2 effects. Player 1 rides
// right, player 2 left, both held near the middle of the screen so their pictures stay on it.
void makeBusy(_Arena_State& arena) {
    for (_Knight& k : arena.knight) {
        k.chiLevel = 4;
        k.chiActive = 1;
        k.atkChiRetard = 20000;
        k.chi2CycleMax = 20000;
        for (short s = 0; s < Chi2_Slot_Count; ++s) k.AttackChi2(k, s);
    }
    arena.knight[0].key.right = 1;
    arena.knight[1].key.left = 1;
    keyboardShows(SDLK_RIGHT, true);
    keyboardShows(SDLK_j, true);
}

void keepOnScreen(_Knight& k) {
    if (k.posX > 400) k.posX = 240;
    if (k.posX < 240) k.posX = 400;
}


void paced(void* context) {
    auto* run = static_cast<_Bench_Run*>(context);
    const Bench_Clock::time_point now = Bench_Clock::now();
    const double nowThread = cpuMicros(CLOCK_THREAD_CPUTIME_ID);
    ++run->frame;
    if (run->frame > Warm_Up_Frames + 1) {
        run->wallMicros.push_back(microsOf(now - run->lastPaced));
        run->threadMicros.push_back(nowThread - run->lastPacedThread);
    }
    _Arena_State* arena = runningArena();
    if (run->frame == 1) makeBusy(*arena);
    for (_Knight& k : arena->knight) keepOnScreen(k);
    if (run->frame == Warm_Up_Frames + 1 + Measured_Frames) arena->knight[0].key.esc = 1;
    run->lastPacedThread = cpuMicros(CLOCK_THREAD_CPUTIME_ID); // the observer's own time is not frame work
    run->lastPaced = Bench_Clock::now();
}

} // namespace

int main() {
    _System& system = startBenchGame();
    _Database database;

    _Bench_Run run;
    const _Frame_Seam seam = unpacedSeam(paced, &run);
    setFrameSeam(&seam);
    run.lastPaced = Bench_Clock::now();
    GL002(system, database);
    setFrameSeam(nullptr);

    const double fill = fullScreenFillMicros(system.screen);
    const double flip = screenFlipMicros(system.screen);
    std::printf("arena frame work, both knights busy (%zu frames, unpaced, dummy video %dx%dx%d)\n",
                run.wallMicros.size(), system.screen->w, system.screen->h, system.screen->format->BitsPerPixel);
    std::printf("  one full-screen fill (baseline): %.1f us\n", fill);
    std::printf("  one flip of the screen alone (the library's part of every frame): %.1f us\n", flip);
    std::printf("  %-22s %10s %10s %14s %14s\n", "", "median us", "p99 us", "median / fill", "p99 / fill");
    const struct {
        const char* name;
        const std::vector<double>& samples;
    } rows[] = {{"wall time", run.wallMicros}, {"main thread's own time", run.threadMicros}};
    for (const auto& row : rows) {
        const double median = percentile(row.samples, 0.5);
        const double p99 = percentile(row.samples, 0.99);
        std::printf("  %-22s %10.1f %10.1f %14.1f %14.1f\n", row.name, median, p99, median / fill, p99 / fill);
    }
    std::printf("  budget: 500 us a frame (2%% of the 25 ms frame period)\n");
    return 0;
}
