#include "shell/ImageLoader.h"

#include <SDL/SDL_image.h>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "shell/GifCheck.h"

_Image_Tally Image_Tally = {0, 0};

SDL_Surface* Image_Loader(const char* path) { return Image_Loader(path, true, 0, 0, 0, 0); }

SDL_Surface* Image_Loader(const char* path, bool colorKey) {
    return Image_Loader(path, colorKey, 255, 255, 255, 0);
}

namespace {

// The whole file when it is a GIF, else empty: a GIF is checked before it is decoded, and decoded
// from these same bytes, so it is read from the disk once. Files that are missing, unreadable or of
// another kind are left to the library, which says what is wrong itself.
std::vector<uint8_t> gifBytesOf(const char* path) {
    std::vector<uint8_t> bytes(6);
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return {};
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    if (looksLikeGif(bytes.data(), bytes.size())) {
        uint8_t chunk[4096];
        while (const size_t got = std::fread(chunk, 1, sizeof chunk, file)) bytes.insert(bytes.end(), chunk, chunk + got);
    } else {
        bytes.clear();
    }
    std::fclose(file);
    return bytes;
}

// Set while a picture that a scene fades is loaded (Faded_Image_Loader). One thread loads pictures.
bool Loading_Faded_Picture = false;

// The loaded picture in the display's pixel format, keyed and given its transparency; `loaded` is
// given back.
//
// The key colour is mapped in the display format, where every colour stands exactly. Mapped into a
// palette picture that lacks it, it would take the nearest palette colour instead, and that colour's
// pixels would vanish.
//
// Run-length encoding lets a keyed blit skip the key colour's runs instead of testing every pixel.
// sdl12-compat hands the request on to SDL 2 only through SDL_ConvertSurface: SDL_SetColorKey,
// SDL_SetAlpha and SDL_DisplayFormat drop it. So a picture that is never faded is converted with
// SDL_ConvertSurface and SDL_RLEACCEL in the display's format; the classic library encodes it at
// its first blit as before. A faded picture (per-surface alpha, now or later) keeps SDL_DisplayFormat
// and no run-length encoding on sdl12-compat: SDL 2 blends a run-length picture's per-surface alpha
// with another rounding, and the opening and the title would look different.
// A run-length picture's pixels can be read only while it is locked (SDL_LockSurface decodes it):
// once encoded, the classic library leaves `pixels` null, and on sdl12-compat the pointer no longer
// shows SDL 2's copy. Nothing in the game reads a loaded picture's pixels; only the library's blits
// do. Whatever comes to read them must lock the picture first.
SDL_Surface* inDisplayFormat(SDL_Surface* loaded, bool colorKey, int r, int g, int b, int alpha) {
    const bool fades = Loading_Faded_Picture || alpha != 0;
    const SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_Surface* converted = fades || !screen ? SDL_DisplayFormat(loaded)
                                              : SDL_ConvertSurface(loaded, screen->format, SDL_SWSURFACE | SDL_RLEACCEL);
    SDL_FreeSurface(loaded);
    if (!converted) return nullptr;
    if (colorKey)
        SDL_SetColorKey(converted, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(converted->format, Uint8(r), Uint8(g), Uint8(b)));
    if (alpha != 0) SDL_SetAlpha(converted, SDL_SRCALPHA | SDL_RLEACCEL, Uint8(255 - alpha));
    ++Image_Tally.loaded;
    return converted;
}

} // namespace

SDL_Surface* Faded_Image_Loader(const char* path) { return Faded_Image_Loader(path, true, 0, 0, 0); }

SDL_Surface* Faded_Image_Loader(const char* path, bool colorKey) {
    return Faded_Image_Loader(path, colorKey, 255, 255, 255);
}

SDL_Surface* Faded_Image_Loader(const char* path, bool colorKey, int r, int g, int b) {
    Loading_Faded_Picture = true;
    SDL_Surface* picture = Image_Loader(path, colorKey, r, g, b, 0);
    Loading_Faded_Picture = false;
    return picture;
}

SDL_Surface* Image_Loader(const char* path, bool colorKey, int r, int g, int b, int alpha) {
    const std::vector<uint8_t> gif = gifBytesOf(path);
    if (const char* damage = gif.empty() ? nullptr : gifDamage(gif.data(), gif.size())) {
        std::fprintf(stderr, "Missing image %s : %s\n", path, damage);
        return nullptr;
    }
    SDL_Surface* loaded = gif.empty() ? IMG_Load(path)
                                      : IMG_Load_RW(SDL_RWFromConstMem(gif.data(), int(gif.size())), 1);
    if (!loaded) {
        std::fprintf(stderr, "Missing image %s : %s\n", path, SDL_GetError());
        return nullptr;
    }
    return inDisplayFormat(loaded, colorKey, r, g, b, alpha);
}

void releaseImage(SDL_Surface* image) {
    if (!image) return;
    SDL_FreeSurface(image);
    ++Image_Tally.released;
}

int imageWidth(const SDL_Surface* image) { return image ? image->w : 0; }
int imageHeight(const SDL_Surface* image) { return image ? image->h : 0; }
