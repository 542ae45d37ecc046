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

// A GIF whose block structure the picture library cannot take safely, or null. Files that are
// missing, unreadable or of another kind are left to the library, which says what is wrong itself.
const char* gifDamageOf(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return nullptr;
    std::vector<uint8_t> bytes(6);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    if (looksLikeGif(bytes.data(), bytes.size())) {
        uint8_t chunk[4096];
        while (const size_t got = std::fread(chunk, 1, sizeof chunk, file)) bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    return looksLikeGif(bytes.data(), bytes.size()) ? gifDamage(bytes.data(), bytes.size()) : nullptr;
}

} // namespace

SDL_Surface* Image_Loader(const char* path, bool colorKey, int r, int g, int b, int alpha) {
    if (const char* damage = gifDamageOf(path)) {
        std::fprintf(stderr, "Missing image %s : %s\n", path, damage);
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(path);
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
