/*
 * Both mode switches go through one helper that differs only in flags and message, while the wipe
 * paints whichever surface it is handed, one paced frame per step.
 */
#include "shell/Display.h"

#include <cstdio>
#include <cstdlib>

#include "shell/Pace.h"
#include "shell/System.h"

namespace {

constexpr Uint32 Mode_Flags = SDL_HWSURFACE | SDL_ANYFORMAT | SDL_DOUBLEBUF;

void setMode(_System& system, Uint32 extraFlags, const char* failure) {
    // SDL frees the earlier screen surface on a switch, so pointers to it must not be kept.
    SDL_Surface* screen = SDL_SetVideoMode(system.width, system.height, 32, Mode_Flags | extraFlags);
    if (!screen) {
        std::fprintf(stderr, failure, SDL_GetError());
        std::exit(1);
    }
    system.screen = screen;
}

} // namespace

void setGameWindow(_System& system) {
    setMode(system, 0, "Couldn't set 640x480x32 video mode: %s\n");
}

void setGameFullScreen(_System& system) {
    setMode(system, SDL_FULLSCREEN, "Couldn't set 640x480x32 Full Screen mode: %s\n");
}

void EatLeft(SDL_Surface* screen) {
    SDL_Rect wiped = {0, 0, 0, Uint16(screen->h)};
    while (wiped.w < screen->w) {
        // Each fill starts again at x 0, so a flip that swaps buffers cannot bring back an older
        // strip. A width of 50 takes fills of 20, 40 and 60, the last clipped.
        wiped.w += 20;
        SDL_Rect fill = wiped; // the library clips the rectangle it is given, so keep ours whole
        SDL_FillRect(screen, &fill, 0);
        SDL_Flip(screen);
        Game_Pace();
    }
}
