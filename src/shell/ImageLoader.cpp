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

} // namespace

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
    // The key colour is mapped in the display format, where every colour stands exactly. Mapped into
    // a palette picture that lacks it, it would take the nearest palette colour instead, and that
    // colour's pixels would vanish. Run-length acceleration goes on the converted copy alone, too.
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (converted && colorKey)
        SDL_SetColorKey(converted, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(converted->format, Uint8(r), Uint8(g), Uint8(b)));
    if (converted && alpha != 0) SDL_SetAlpha(converted, SDL_SRCALPHA | SDL_RLEACCEL, Uint8(255 - alpha));
    if (converted) ++Image_Tally.loaded;
    return converted;
}

void releaseImage(SDL_Surface* image) {
    if (!image) return;
    SDL_FreeSurface(image);
    ++Image_Tally.released;
}

int imageWidth(const SDL_Surface* image) { return image ? image->w : 0; }
int imageHeight(const SDL_Surface* image) { return image ? image->h : 0; }
