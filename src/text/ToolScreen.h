// What the parameter editor and the key redefinition screen share: the white-framed box that grows
// out of the centre of the frozen arena, and the line of pressed flags along the top.
#pragma once

#include <SDL/SDL.h>

#include "shell/KeyState.h"
#include "text/Font.h"

// Height, in pixels, at which the opening box stops growing.
constexpr int Tool_Box_Size = 460;

// The outer box is drawn white and the inner box over it, leaving a five-pixel frame.
struct _Growing_Box {
    SDL_Rect outer;
    SDL_Rect inner;
    Sint16 step; // extra growth per frame: 0, 2, 4, ... up to 10
};

_Growing_Box startGrowingBox();

// One frame of the opening: both boxes grow by step + 20 about the screen's centre, until the
// outer one is Tool_Box_Size high (sixteen frames).
void growBox(_Growing_Box& box);

// Fills the outer box white and the inner box blue; the rest of the screen is left as it was.
void fillBox(SDL_Surface* screen, const _Growing_Box& box);

// "u:0 d:0 ..." at the top of the screen: the ten flags of `key`, the two buttons S and R last.
void drawKeyLine(SDL_Surface* screen, SDLFont* font, const _Key_State& key);
