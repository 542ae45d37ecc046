// Loading pictures from the asset tree, keyed and converted to the display format once, at load.
#pragma once

#include <SDL/SDL.h>

// Black colour key: the scene backgrounds.
SDL_Surface* Image_Loader(const char* path);
// White colour key: every sprite. `colorKey` is true at every call site.
SDL_Surface* Image_Loader(const char* path, bool colorKey);
// The general form: key colour (r, g, b) when `colorKey` is set; a non-zero `alpha` is a
// transparency, giving the picture a per-surface alpha of 255 - alpha.
// A file that fails to load prints "Missing image <path> : <error>" and yields null, which draws
// as nothing. The caller owns the result and gives it back with releaseImage.
SDL_Surface* Image_Loader(const char* path, bool colorKey, int r, int g, int b, int alpha);

// Like Image_Loader, for a picture that a scene fades in and out with per-surface alpha: black key
// or white key. Such a picture is converted without run-length encoding, whose blend sdl12-compat
// rounds otherwise; every other picture is run-length encoded.
SDL_Surface* Faded_Image_Loader(const char* path);
SDL_Surface* Faded_Image_Loader(const char* path, bool colorKey);

// The picture in a file as the library decodes it, with no key and no conversion; the caller frees
// it with SDL_FreeSurface. GIF and JPEG files are taken, told by their contents; a file of another
// kind, a damaged GIF or one the library cannot read prints "Missing image <path> : <reason>" and
// yields null, as does a file that cannot be opened, which is passed over in silence when
// `quietWhenMissing` is set.
SDL_Surface* readPicture(const char* path, bool quietWhenMissing);

// Frees a loaded picture; null is allowed and ignored.
void releaseImage(SDL_Surface* image);

// Width and height of a picture that may be missing: a missing picture is placed as 0 by 0.
int imageWidth(const SDL_Surface* image);
int imageHeight(const SDL_Surface* image);

// Pictures given out by Image_Loader and given back by releaseImage since start-up.
struct _Image_Tally {
    unsigned long loaded;
    unsigned long released;
};
extern _Image_Tally Image_Tally;
