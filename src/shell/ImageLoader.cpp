#include "shell/ImageLoader.h"

#include <SDL/SDL_image.h>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "shell/GifCheck.h"

namespace {

_Image_Tally tally = {0, 0};

bool looksLikeJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

void reportMissing(const char* path, const char* why) { std::fprintf(stderr, "Missing image %s : %s\n", path, why); }

// The loaded picture in the display's pixel format, keyed and given its alpha; `loaded` is given
// back.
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
SDL_Surface* inDisplayFormat(SDL_Surface* loaded, const _Picture_Options& options) {
    const SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_Surface* converted = options.fade.fades || !screen
                                 ? SDL_DisplayFormat(loaded)
                                 : SDL_ConvertSurface(loaded, screen->format, SDL_SWSURFACE | SDL_RLEACCEL);
    SDL_FreeSurface(loaded);
    if (!converted) return nullptr;
    const _Key_Colour& key = options.key;
    if (key.keyed) SDL_SetColorKey(converted, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(converted->format, key.r, key.g, key.b));
    if (options.fade.fades && options.fade.transparency != 0)
        SDL_SetAlpha(converted, SDL_SRCALPHA | SDL_RLEACCEL, Uint8(255 - options.fade.transparency));
    ++tally.loaded;
    return converted;
}

} // namespace

SDL_Surface* loadPicture(const char* path, const _Picture_Options& options) {
    SDL_Surface* loaded = readPicture(path, options.ifMissing);
    return loaded ? inDisplayFormat(loaded, options) : nullptr;
}

SDL_Surface* Image_Loader(const char* path) { return loadPicture(path, {Black_Key}); }

SDL_Surface* Image_Loader(const char* path, bool colorKey) {
    return loadPicture(path, {colorKey ? White_Key : No_Key});
}

SDL_Surface* Image_Loader(const char* path, bool colorKey, int r, int g, int b, int alpha) {
    const _Key_Colour key = {colorKey, Uint8(r), Uint8(g), Uint8(b)};
    return loadPicture(path, {key, alpha != 0 ? startsTransparent(Uint8(alpha)) : Never_Fades});
}

// The file is read from the disk once, and its kind told from its bytes, whatever its name says: a
// GIF is checked and then decoded from these same bytes, a JPEG goes to the JPEG decoder alone, and
// anything else reaches no decoder at all.
SDL_Surface* readPicture(const char* path, _If_Missing ifMissing) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) {
        if (ifMissing == Report_Missing) reportMissing(path, SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    for (int got; (got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0;) bytes.insert(bytes.end(), chunk, chunk + got);
    SDL_RWclose(file);

    const bool gif = looksLikeGif(bytes.data(), bytes.size());
    if (!gif && !looksLikeJpeg(bytes)) {
        reportMissing(path, "neither a GIF nor a JPEG picture");
        return nullptr;
    }
    if (const char* damage = gif ? gifDamage(bytes.data(), bytes.size()) : nullptr) {
        reportMissing(path, damage);
        return nullptr;
    }
    // The stream is allocated, and allocation can fail; the classic library's close would follow the
    // null pointer.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!memory) {
        reportMissing(path, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* picture = gif ? IMG_LoadGIF_RW(memory) : IMG_LoadJPG_RW(memory);
    SDL_RWclose(memory);
    if (!picture) reportMissing(path, SDL_GetError());
    return picture;
}

void releaseImage(SDL_Surface* image) {
    if (!image) return;
    SDL_FreeSurface(image);
    ++tally.released;
}

int imageWidth(const SDL_Surface* image) { return image ? image->w : 0; }
int imageHeight(const SDL_Surface* image) { return image ? image->h : 0; }

_Image_Tally imageTally() { return tally; }
