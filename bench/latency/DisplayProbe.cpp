// The display path alone: a window that shows every key press at once. It is black while no key is
// down and white while one is, flipped as soon as the library hands the event on, so the latency
// the reader measures here is the X server's and the library's share without any game frame.
// Escape closes it. A pad's button counts as a key, with every joystick opened as the game opens
// them, so a pad press is measured against the same display path.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int, char**) {
    // The game's way to pads: on sdl12-compat through SDL 2's game controllers, unless the player
    // chose otherwise (read as SDL starts); where the joysticks do not start, keys alone.
    if (!std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS")) SDL_putenv(const_cast<char*>("SDL12COMPAT_USE_GAME_CONTROLLERS=1"));
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "display_probe: %s\n", SDL_GetError());
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) SDL_JoystickOpen(index);
        SDL_JoystickEventState(SDL_ENABLE);
    }
    SDL_WM_SetCaption("Display probe", nullptr);
    // The game's own mode, so the flip takes the same way to the screen.
    SDL_Surface* screen = SDL_SetVideoMode(640, 480, 32, SDL_HWSURFACE | SDL_ANYFORMAT | SDL_DOUBLEBUF);
    if (!screen) {
        std::fprintf(stderr, "display_probe: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0), white = SDL_MapRGB(screen->format, 255, 255, 255);
    auto show = [&](Uint32 colour) {
        SDL_FillRect(screen, nullptr, colour);
        SDL_Flip(screen);
    };
    show(black);
    int down = 0;
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) running = false;
            const bool pressed = event.type == SDL_KEYDOWN || event.type == SDL_JOYBUTTONDOWN;
            const bool released = event.type == SDL_KEYUP || event.type == SDL_JOYBUTTONUP;
            if (pressed && ++down == 1) show(white);
            if (released && down > 0 && --down == 0) show(black);
        }
        SDL_Delay(1); // a millisecond's sleep between looks keeps the probe off the processor
    }
    SDL_Quit();
    return 0;
}
