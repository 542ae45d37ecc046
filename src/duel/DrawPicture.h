// Drawing a borrowed picture at a rectangle's position; a missing picture draws as nothing.
#pragma once

#include <SDL/SDL.h>

// The whole picture, or the part `cut` cuts out of it from its top-left corner. The blit writes
// the clipped size back into `at`, which nothing reads.
inline void drawPicture(SDL_Surface* picture, SDL_Surface* screen, SDL_Rect& at, SDL_Rect* cut = nullptr) {
    if (picture) SDL_BlitSurface(picture, cut, screen, &at);
}
