// Reading what a frame left on a surface, and plain pictures to draw.
#pragma once

#include <SDL/SDL.h>

struct _Rgb {
    int r, g, b;
    bool operator==(const _Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};

_Rgb pixelAt(SDL_Surface* surface, int x, int y);

// The stored value of the pixel at `at`, of 1 to 4 bytes; the surface must be locked.
Uint32 storedPixel(const Uint8* at, int bytesPerPixel);

// A picture of one colour in the display's format, as the game's pictures are; the caller frees it.
SDL_Surface* solidPicture(int w, int h, _Rgb colour);

#include <ostream>
inline std::ostream& operator<<(std::ostream& out, const _Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
