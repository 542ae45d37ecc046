// How long the opening's and the title's frame work takes, unpaced on the dummy drivers, against
// one full-screen fill. The title is measured with its menu closed and then open.
#include "bench/BenchTools.h"
#include "frontend/OpeningScene.h"
#include "frontend/TitleScene.h"
#include "shell/FrameSeam.h"

namespace {

constexpr int Title_Frames = 1200;
constexpr int Menu_Opens_At = 400;

struct _Scene_Run {
    _System* system;
    bool title;
    int frame = 0;
    Bench_Clock::time_point lastPaced;
    std::vector<double> frames, menuFrames;
};


// A sample runs from the end of the previous call to the start of this one, so the time spent in
// here stays out of it. The first call records nothing, as that interval also holds the scene's
// set-up.
void paced(void* context) {
    auto* run = static_cast<_Scene_Run*>(context);
    const Bench_Clock::time_point now = Bench_Clock::now();
    ++run->frame;
    if (run->frame > 1) {
        // The key pushed at frame 400 is taken during frame 401 at the earliest, so in the title
        // frames 2 to 401 count as building up and 402 onwards as menu open.
        const double work = microsOf(now - run->lastPaced);
        (run->title && run->frame > Menu_Opens_At + 1 ? run->menuFrames : run->frames).push_back(work);
    }
    if (run->title && run->frame == Menu_Opens_At) {
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.sym = SDLK_DOWN;
        SDL_PushEvent(&press);
    }
    // Escape is set for the title alone; the opening gets no input from here and runs to its own
    // end.
    if (run->title && run->frame == Title_Frames) run->system->key.esc = 1;
    run->lastPaced = Bench_Clock::now();
}

_Scene_Run runScene(_System& system, bool title) {
    _Scene_Run run;
    run.system = &system;
    run.title = title;
    const _Frame_Seam seam = unpacedSeam(paced, &run);
    setFrameSeam(&seam);
    Scene_Done = Game_Quit = false;
    run.lastPaced = Bench_Clock::now();
    if (title) GL000(system);
    else GL001(system);
    // The seam points at this call's locals, so it must be unset before they go out of scope.
    setFrameSeam(nullptr);
    // Clears the esc set above, which would otherwise stay down in the shared key state.
    std::memset(&system.key, 0, sizeof system.key);
    return run;
}

} // namespace

int main() {
    _System& system = startBenchGame();
    const _Scene_Run opening = runScene(system, false);
    const _Scene_Run title = runScene(system, true);
    const double fill = fullScreenFillMicros(system.screen);
    std::printf("front-end frame work, unpaced, dummy video %dx%dx%d\n", system.screen->w, system.screen->h,
                system.screen->format->BitsPerPixel);
    std::printf("  one full-screen fill (baseline): %.1f us\n", fill);
    printFrameRow("opening (601 frames and the wipe)", opening.frames, fill);
    printFrameRow("title, building up", title.frames, fill);
    printFrameRow("title, menu open", title.menuFrames, fill);
    return 0;
}
