/* The picture-loading calls the game makes of SDL_image, for the Windows build: GIF and JPEG files
   (and Windows bitmaps, through SDL's own reader) into SDL 1.2 surfaces, laid out as SDL_image 1.2
   lays them out (a GIF as an 8-bit surface with its colour table and transparent index as the
   colour key, a JPEG as a 24-bit RGB surface). */
#ifndef BRAKMOR_SDL_IMAGE_H
#define BRAKMOR_SDL_IMAGE_H

#include "SDL.h"
#include "begin_code.h"
#ifdef __cplusplus
extern "C" {
#endif

/* Loads a picture from a file; NULL with the reason in IMG_GetError() when it cannot. */
extern DECLSPEC SDL_Surface* SDLCALL IMG_Load(const char* file);
/* Loads a picture from a stream; the stream is closed afterwards when freesrc is non-zero. */
extern DECLSPEC SDL_Surface* SDLCALL IMG_Load_RW(SDL_RWops* src, int freesrc);

extern DECLSPEC int SDLCALL IMG_isGIF(SDL_RWops* src);
extern DECLSPEC int SDLCALL IMG_isJPG(SDL_RWops* src);
extern DECLSPEC int SDLCALL IMG_isBMP(SDL_RWops* src);
extern DECLSPEC SDL_Surface* SDLCALL IMG_LoadGIF_RW(SDL_RWops* src);
extern DECLSPEC SDL_Surface* SDLCALL IMG_LoadJPG_RW(SDL_RWops* src);

#define IMG_SetError SDL_SetError
#define IMG_GetError SDL_GetError

#ifdef __cplusplus
}
#endif
#include "close_code.h"

#endif
