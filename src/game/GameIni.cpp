#include "game/GameIni.h"

#include <SDL/SDL_mixer.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

#include "input/EventQueue.h"
#include "input/Pads.h"
#include "shell/ImageLoader.h"
#include "shell/System.h"

const char* const Game_Caption = "Brakmor Drosk II http://brakmor-drosk.example.org";

namespace {

void initSubsystem(Uint32 flag, bool fatal) {
    if (SDL_InitSubSystem(flag) < 0) {
        std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        if (fatal) std::exit(1);
    }
}

// Ctrl-C and a termination request end the game at once, as their default actions do. The display
// library would turn them into quit events, which no scene reads (Escape is the way out), but it
// takes them over only from the default action: this stands in for that from before the library
// starts, so no moment of start-up, however long a file takes to read, holds them back.
void endBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void letSignalsEndTheGame() {
    for (int signal : {SIGINT, SIGTERM})
        if (std::signal(signal, endBySignal) == SIG_IGN) std::signal(signal, SIG_IGN); // an ignored one stays so
}

SDL_Rect at(Sint16 x, Sint16 y) { return SDL_Rect{x, y, 0, 0}; }

constexpr int Sound_Block_Frames = 512;

} // namespace

void GameIni(_System& system) {
    system.width = 640;
    system.height = 480;
    std::srand(unsigned(std::time(nullptr)));
    std::atexit(SDL_Quit);
    letSignalsEndTheGame();
    preferGameControllers(); // read as SDL starts
    initSubsystem(SDL_INIT_VIDEO, true);
    ignoreEventsThatChangeNothing(); // after the video start, which resets what SDL ignores
    initSubsystem(SDL_INIT_AUDIO, false);
    initSubsystem(SDL_INIT_TIMER, false);
    openPads();

    // The icon goes to the window manager as it is, before the first mode is set, once it has passed
    // the loader's checks like every picture; a missing one is left out without a word. The library
    // makes its own copy for the window, so ours is given back at once.
    if (SDL_Surface* icon = readPicture("./Scene/wbarIcon.gif", Quiet_When_Missing)) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
    SDL_WM_SetCaption(Game_Caption, nullptr);

    system.screen = SDL_SetVideoMode(system.width, system.height, 32,
                                     SDL_HWSURFACE | SDL_ANYFORMAT | SDL_DOUBLEBUF);
    if (!system.screen) {
        std::fprintf(stderr, "Couldn't set 640x480x32 video mode: %s\n", SDL_GetError());
        std::exit(1);
    }

    // The mixer fills the device in blocks of 512 frames (23 ms). SDL 1.2 asks for a power of two,
    // and the SDL 1.2 that most systems now ship (sdl12-compat on SDL 2) writes past its own buffer
    // with other sizes on its dummy driver, corrupting the heap; the classic library is content
    // with 512 too, so every system opens the device alike.
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, Sound_Block_Frames) < 0) {
        std::printf("Warning !  Couldn't set Audio 22050Hz 16bit 2ch \nError Code:%s", Mix_GetError());
        std::fflush(stdout);
    }

    system.panelImg = Image_Loader("./Panel/Panel.gif", true);
    system.eBarColorImg = Image_Loader("./Panel/EBarColor.gif", true);
    system.eBarCoverImg = Image_Loader("./Panel/EBarCover.gif", true);

    system.panelLeft = at(0, 360);
    system.panelRight = at(320, 360);
    system.faceLeft = at(13, 373);
    system.faceRight = at(333, 373);
    system.eBarColorLeft = at(136, 450);
    system.eBarColorRight = at(456, 450);
    system.eBarCoverLeft = at(136, 450);
    system.eBarCoverRight = at(456, 450);
    system.eBarClip = SDL_Rect{0, 0, 0, 16};
}
