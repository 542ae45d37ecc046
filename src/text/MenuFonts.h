// The palette of the tool screens: seven tinted fonts from the two font folders.
#pragma once

#include "text/Font.h"

// A screen builds its own set when it opens and the set releases its fonts when the screen
// closes. A member whose folder lacks a file is null and draws nothing.
struct _Font {
    SDLFont* white;
    SDLFont* red;
    SDLFont* bigRed;
    SDLFont* yellow;
    SDLFont* green;
    SDLFont* cyan;
    SDLFont* violet;

    _Font();
    ~_Font();
    _Font(const _Font&) = delete;
    _Font& operator=(const _Font&) = delete;
};
