// Pacing under real time: 400 arena frames with both knights riding, slept by the game's own pacing.
// Prints the mean and 99th-percentile frame period and the processor time the game used per second.
// With a display (DISPLAY set) it runs in a real window; otherwise on the dummy drivers. With
// BRAKMOR_FULL_SCREEN=1 it switches to full screen first, as the title's menu does.
#include "bench/BenchTools.h"
#include "content/Database.h"
#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "shell/Display.h"
#include "shell/FrameSeam.h"

namespace {

constexpr int Frames = 400;

struct _Pacing_Run {
    int frame = 0;
    std::vector<double> periods;
    Bench_Clock::time_point lastPaced;
    double cpuAtStart = 0;
    Bench_Clock::time_point start;
};

Uint32 realTicks(void*) { return SDL_GetTicks(); }
void realDelay(void*, Uint32 ms) { SDL_Delay(ms); }

void paced(void* context) {
    auto* run = static_cast<_Pacing_Run*>(context);
    const Bench_Clock::time_point now = Bench_Clock::now();
    ++run->frame;
    if (run->frame == 1) {
        run->start = now;
        run->cpuAtStart = cpuMicros(CLOCK_PROCESS_CPUTIME_ID);
        _Arena_State* arena = runningArena();
        arena->knight[0].key.right = 1; // ride off in opposite directions; positions wrap
        arena->knight[1].key.left = 1;
        keyboardShows(SDLK_RIGHT, true);
        keyboardShows(SDLK_j, true);
    } else {
        run->periods.push_back(microsOf(now - run->lastPaced) / 1000);
    }
    if (run->frame == Frames + 1) runningArena()->knight[0].key.esc = 1;
    run->lastPaced = now;
}

} // namespace

int main() {
    const bool window = std::getenv("DISPLAY") != nullptr;
    const char* fullScreenAsked = std::getenv("BRAKMOR_FULL_SCREEN");
    const bool fullScreen = fullScreenAsked && std::strcmp(fullScreenAsked, "1") == 0;
    _System& system = startBenchGame(!window);
    if (fullScreen) setGameFullScreen(system);
    _Database database;
    _Pacing_Run run;
    const _Frame_Seam seam = {realTicks, realDelay, paced, nullptr, nullptr, &run};
    setFrameSeam(&seam);
    Scene_Done = Game_Quit = false;
    GL002(system, database);
    setFrameSeam(nullptr);
    const double seconds = microsOf(run.lastPaced - run.start) / 1e6;
    const double cpu = (cpuMicros(CLOCK_PROCESS_CPUTIME_ID) - run.cpuAtStart) / 1e6;
    std::printf("arena pacing under real time, %d frames, %s%s\n", Frames,
                window ? "in a window on the display" : "dummy video driver", fullScreen ? ", full screen" : "");
    std::printf("  frame period: mean %.2f ms, p99 %.2f ms, slowest %.2f ms (target mean 25.0-25.5, p99 < 27)\n",
                mean(run.periods), percentile(run.periods, 0.99), percentile(run.periods, 1.0));
    std::printf("  processor time used: %.1f%% of one core (%.3f s over %.2f s; target under 5%%)\n",
                100 * cpu / seconds, cpu, seconds);
    return 0;
}
