// Sprites of the front-end scenes: a picture with a place, and the drifting mover of the title.
#pragma once

#include <SDL/SDL.h>

// One sprite. The scene that loaded `image` owns it; a missing picture (null) draws as nothing.
// Plain sprites use only `image` and `rect`; moving sprites keep their place in posX/posY (pixels)
// and their speed in pixels per frame, and ObjMover copies the place into `rect` before drawing.
struct _Object {
    SDL_Surface* image;
    SDL_Rect rect;   // only x and y are set by the game
    Sint16 speedX;
    Sint16 speedY;
    Sint16 posX;
    Sint16 posY;
    Sint32 timer;    // counts up once a move; the course changes in the move where it reaches 0
};

// With `move` 1: one frame of drift (course change, speed limit, wrap past the left edge, bounce
// between the top edge and the middle of `screen`), then draws. Any other `move` only draws the
// sprite at its kept place. Positions and speeds are 16-bit and wrap like 16-bit numbers.
void ObjMover(_Object& obj, SDL_Surface* screen, short move);

// Draws the sprite at its rect. The blit gets a copy: the library's clipping must not move the
// sprite's own place.
void drawSprite(const _Object& sprite, SDL_Surface* screen);

// Gives a picture a per-surface alpha (0 invisible .. 255 opaque); a missing picture is skipped.
void setSpriteAlpha(SDL_Surface* image, Uint8 alpha);
