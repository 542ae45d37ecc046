// Reading what a frame left on a surface.
#pragma once

#include <SDL/SDL.h>

struct _Rgb {
    int r, g, b;
    bool operator==(const _Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};

_Rgb pixelAt(SDL_Surface* surface, int x, int y);

#include <ostream>
inline std::ostream& operator<<(std::ostream& out, const _Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
