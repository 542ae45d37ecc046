// Which SDL 1.2 the program runs on: the classic library, or sdl12-compat, the same interface on
// SDL 2 that most systems now ship. The compat layer numbers its releases from 1.2.50 on.
#pragma once

#include <SDL/SDL.h>

inline bool linkedToSdl12Compat() { return SDL_Linked_Version()->patch >= 50; }

inline const char* linkedSdlName() {
    return linkedToSdl12Compat() ? "sdl12-compat on SDL 2" : "the classic library";
}
