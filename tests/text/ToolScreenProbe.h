// Reading the tool screens' growing box back from the screen: row 238 and the lower half of column
// 320 carry no text on either screen, so every white pixel there is the frame's.
#pragma once

#include "support/FrameDriver.h"
#include "support/Pixels.h"

struct _Box_Seen {
    int outerLeft;   // -1 when no frame is drawn
    int outerWidth;
    int outerHeight;
    int innerLeft;   // first pixel of the blue panel on row 238, -1 when none
};

inline _Box_Seen seenBox(SDL_Surface* screen) {
    const _Rgb white{255, 255, 255}, panel{102, 102, 238};
    _Box_Seen seen{-1, 0, 0, -1};
    const int row = 238;
    for (int x = 0; x < screen->w; ++x) {
        const _Rgb pixel = pixelAt(screen, x, row);
        if (pixel == white) {
            if (seen.outerLeft < 0) seen.outerLeft = x;
            seen.outerWidth = x - seen.outerLeft + 1;
        }
        if (pixel == panel && seen.innerLeft < 0) seen.innerLeft = x;
    }
    // The box is centred on (320, 240): its bottom row is 239 + height / 2 for an even height.
    for (int y = screen->h - 1; y > 240; --y) {
        if (pixelAt(screen, 320, y) == white) {
            seen.outerHeight = 2 * (y - 239);
            break;
        }
    }
    return seen;
}

// Outer heights of the opening box in the first frames: growth 20, 22, 24, 26, 28, then 30 a frame
// up to 460.
inline const int Opening_Box_Heights[] = {30,  52,  76,  102, 130, 160, 190, 220, 250, 280,
                                          310, 340, 370, 400, 430, 460, 460, 460};
