/* Chooses the reader by the file's first bytes, as the file name may say anything. */
#include "SDL_image.h"

int IMG_isBMP(SDL_RWops* src) {
    if (!src) return 0;
    const int start = SDL_RWtell(src);
    char magic[2];
    const int is = SDL_RWread(src, magic, 2, 1) == 1 && magic[0] == 'B' && magic[1] == 'M';
    SDL_RWseek(src, start, RW_SEEK_SET);
    return is;
}

SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    if (!src) return NULL; /* the error was set by whoever failed to open it */
    SDL_Surface* image = NULL;
    if (IMG_isGIF(src)) {
        image = IMG_LoadGIF_RW(src);
    } else if (IMG_isJPG(src)) {
        image = IMG_LoadJPG_RW(src);
    } else if (IMG_isBMP(src)) {
        image = SDL_LoadBMP_RW(src, 0); /* SDL's own reader */
    } else {
        IMG_SetError("Unsupported image format");
    }
    if (freesrc) SDL_RWclose(src);
    return image;
}

SDL_Surface* IMG_Load(const char* file) { return IMG_Load_RW(SDL_RWFromFile(file, "rb"), 1); }
