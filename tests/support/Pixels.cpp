/*
 * Reads single pixels back from a surface and makes flat pictures. pixelAt takes the raw value
 * through storedPixel while the surface is locked, then has SDL turn it into colours by the
 * surface's own format.
 */
#include "support/Pixels.h"

#include <ostream>

_Rgb pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const int bytes = surface->format->BytesPerPixel;
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    const Uint32 value = storedPixel(at, bytes);
    SDL_UnlockSurface(surface);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

Uint32 storedPixel(const Uint8* at, int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 4: return *reinterpret_cast<const Uint32*>(at);
    case 2: return *reinterpret_cast<const Uint16*>(at);
    case 1: return *at;
    // Three-byte pixels are put together low byte first; a four-byte read would take in part of
    // the next pixel.
    default: return Uint32(at[0]) | Uint32(at[1]) << 8 | Uint32(at[2]) << 16;
    }
}

SDL_Surface* solidPicture(int w, int h, _Rgb colour) {
    SDL_Surface* made = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(made, nullptr, SDL_MapRGB(made->format, Uint8(colour.r), Uint8(colour.g), Uint8(colour.b)));
    // The conversion returns a new surface and needs a video mode to be set, so start-up must come
    // first.
    SDL_Surface* converted = SDL_DisplayFormat(made);
    SDL_FreeSurface(made);
    return converted;
}
