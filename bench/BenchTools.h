// What the benchmark programs share: a headless start from the game folder, time and memory
// readings, and percentiles.
#pragma once

#include <SDL/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

#include "shell/FrameSeam.h"
#include "shell/LinkedSdl.h"
#include "game/GameIni.h"
#include "shell/System.h"

using Bench_Clock = std::chrono::steady_clock;

inline double microsOf(Bench_Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Processor time of the calling thread, or of the whole process, in microseconds.
inline double cpuMicros(clockid_t which) {
    timespec now{};
    clock_gettime(which, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

inline double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

// A line of /proc/self/status in kilobytes: "VmRSS" now, "VmHWM" at its peak.
inline long statusKb(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kb = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') kb = std::atol(line + length + 1);
    }
    std::fclose(status);
    return kb;
}

// Which SDL 1.2 the figures come from.
inline void printLinkedSdl() {
    const SDL_version* linked = SDL_Linked_Version();
    std::printf("SDL %d.%d.%d (%s)\n", linked->major, linked->minor, linked->patch, linkedSdlName());
}

// Dummy drivers unless the caller asks for the real ones, and the game folder as the working folder.
inline void prepareBenchRun(bool headless = true) {
    printLinkedSdl();
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (chdir(BRAKMOR_GAME_DIR) != 0) std::fprintf(stderr, "cannot enter %s\n", BRAKMOR_GAME_DIR);
}

// The above, then the game's own start-up.
inline _System& startBenchGame(bool headless = true) {
    prepareBenchRun(headless);
    static _System system;
    std::memset(&system, 0, sizeof system);
    GameIni(system);
    return system;
}

// A seam on which time stands still: every frame loop runs unpaced, and `paced` (may be null) is
// called once a frame with `context`.
inline _Frame_Seam unpacedSeam(void (*paced)(void*), void* context) {
    return {[](void*) -> Uint32 { return 0; }, [](void*, Uint32) {}, paced, nullptr, nullptr, context};
}

// A bench that holds a knight's control by setting its flag holds the key on the keyboard as well:
// the arena lets go of a control whose key SDL's key table shows up, as a release that was lost.
inline void keyboardShows(SDLKey sym, bool down) {
    int count = 0;
    Uint8* table = SDL_GetKeyState(&count);
    if (table && int(sym) < count) table[sym] = down ? 1 : 0;
}

// Median time of one full-screen fill, the baseline the frame figures are compared with.
inline double fullScreenFillMicros(SDL_Surface* screen, int samples = 2000) {
    std::vector<double> times;
    const Uint32 grey = SDL_MapRGB(screen->format, 51, 51, 51);
    for (int i = 0; i < samples; ++i) {
        const Bench_Clock::time_point start = Bench_Clock::now();
        SDL_FillRect(screen, nullptr, grey);
        times.push_back(microsOf(Bench_Clock::now() - start));
    }
    return percentile(times, 0.5);
}

// The median time of one flip of the whole screen: what the library does with every frame, the game's
// drawing apart. On classic SDL 1.2 with the dummy driver it is nothing; sdl12-compat converts and
// uploads the whole frame into SDL 2 each time.
inline double screenFlipMicros(SDL_Surface* screen, int samples = 2000) {
    std::vector<double> times;
    for (int i = 0; i < samples; ++i) {
        const Bench_Clock::time_point start = Bench_Clock::now();
        SDL_Flip(screen);
        times.push_back(microsOf(Bench_Clock::now() - start));
    }
    return percentile(times, 0.5);
}

inline void printFrameRow(const char* name, const std::vector<double>& micros, double fill) {
    const double median = percentile(micros, 0.5), p99 = percentile(micros, 0.99);
    std::printf("  %-34s median %8.1f us   p99 %8.1f us   median/fill %5.1f   p99/fill %5.1f\n", name, median,
                p99, median / fill, p99 / fill);
}
