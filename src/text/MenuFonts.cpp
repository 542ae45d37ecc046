/*
 * Loads the small font in six tints and the large one in a single tint, and frees all seven when
 * the set is destroyed.
 */
#include "text/MenuFonts.h"

#include <initializer_list>

namespace {
const char* const Small_Font = "font/size1";
const char* const Large_Font = "font/size5";
} // namespace

_Font::_Font() {
    white = initFont(Small_Font, 255, 255, 255);
    red = initFont(Small_Font, 255, 125, 125);
    yellow = initFont(Small_Font, 235, 235, 0);
    cyan = initFont(Small_Font, 25, 245, 255);
    green = initFont(Small_Font, 0, 230, 100);
    violet = initFont(Small_Font, 230, 160, 255);
    bigRed = initFont(Large_Font, 255, 125, 125);
}

_Font::~_Font() {
    // A new colour must join this list too, or its font leaks.
    for (SDLFont* font : {white, red, bigRed, yellow, green, cyan, violet}) freeFont(font);
}
