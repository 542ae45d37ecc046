/* Chooses the reader by the file's first bytes, as the file name may say anything. */
#include "SDL_image.h"

SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    if (!src) return NULL; /* the error was set by whoever failed to open it */
    SDL_Surface* image = NULL;
    if (IMG_isGIF(src)) {
        image = IMG_LoadGIF_RW(src);
    } else if (IMG_isJPG(src)) {
        image = IMG_LoadJPG_RW(src);
    } else {
        IMG_SetError("Unsupported image format");
    }
    if (freesrc) SDL_RWclose(src);
    return image;
}

SDL_Surface* IMG_Load(const char* file) { return IMG_Load_RW(SDL_RWFromFile(file, "rb"), 1); }
