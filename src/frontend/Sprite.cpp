/*
 * Moves and draws sprites: a moving one has its place updated in posX and posY, copied into rect,
 * and then drawn by the same routine that still sprites use.
 */
#include "frontend/Sprite.h"

#include <cstdlib>

void ObjMover(_Object& obj, SDL_Surface* screen, short move) {
    if (move == 1) {
        // The timer runs on through its whole range, so the change comes back only after 2^32 moves.
        obj.timer = Sint32(Uint32(obj.timer) + 1u);
        if (obj.timer == 0) {
            obj.speedX = Sint16(obj.speedX - 1);
            obj.speedY = Sint16(obj.speedY + std::rand() % 3 - 1);
        }
        // A course change at -10 gives -11, which restarts the drift at -1 instead of letting it
        // grow faster.
        if (obj.speedX < -10) obj.speedX = -1;
        obj.posX = Sint16(obj.posX + obj.speedX);
        obj.posY = Sint16(obj.posY + obj.speedY);

        const int width = screen->w;
        const int middle = screen->h / 2;
        if (obj.posX > width) obj.posX = Sint16(width);
        // The 500 pixels of slack let a picture up to that width leave the view entirely before it
        // re-enters at the right.
        if (obj.posX < -500) obj.posX = Sint16(width);
        if (obj.posY < 0) {
            obj.posY = 0;
            obj.speedY = Sint16(-obj.speedY);
        }
        if (obj.posY > middle) {
            obj.posY = Sint16(middle);
            obj.speedY = Sint16(-obj.speedY);
        }
    }
    obj.rect.x = obj.posX;
    obj.rect.y = obj.posY;
    drawSprite(obj, screen);
}

void drawSprite(const _Object& sprite, SDL_Surface* screen) {
    if (!sprite.image) return;
    SDL_Rect at = sprite.rect;
    SDL_BlitSurface(sprite.image, nullptr, screen, &at);
}

void setSpriteAlpha(SDL_Surface* image, Uint8 alpha) {
    if (image) SDL_SetAlpha(image, SDL_SRCALPHA | SDL_RLEACCEL, alpha);
}
