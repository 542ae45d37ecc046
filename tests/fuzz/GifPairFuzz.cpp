// The pair run: every input that passes the game's GIF check is decoded by both readers the game
// ships with, Debian's SDL_image and the game's own picture reader (libs/picture-reader, built here
// for the host), and the two surfaces are compared: size, colour key, palette, pixels. A difference is
// counted, said on the standard error stream and its input kept in ./gif-pair-differences/; the
// totals are printed when the run ends. One difference is known and counted apart: SDL_image 1.2.12
// leaves every row but the first blank in an interlaced picture of 2 to 4 rows.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "shell/GifCheck.h"

extern "C" SDL_Surface* Windows_IMG_LoadGIF_RW(SDL_RWops* src);

namespace {

struct _Pair_Tally {
    unsigned long inputs, checked, bothRefused, same, knownDifferent, different;
} tally;

void printTally() {
    std::printf("gif pair run: %lu inputs, %lu passed the check; of those %lu decoded alike, %lu refused by "
                "both, %lu different as known (interlaced, 2 to 4 rows), %lu different\n",
                tally.inputs, tally.checked, tally.same, tally.bothRefused, tally.knownDifferent, tally.different);
}

SDL_Surface* decode(SDL_Surface* (*reader)(SDL_RWops*), const uint8_t* data, size_t size) {
    SDL_RWops* memory = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* picture = reader(memory);
    SDL_RWclose(memory);
    return picture;
}

// Why the two pictures differ, or null when they are the same.
const char* difference(const SDL_Surface* debian, const SDL_Surface* windows) {
    if (!debian || !windows) return debian ? "only SDL_image decodes it" : "only the Windows reader decodes it";
    if (debian->w != windows->w || debian->h != windows->h) return "sizes";
    if (debian->format->BitsPerPixel != 8 || windows->format->BitsPerPixel != 8) return "pixel formats";
    const bool keyedDebian = debian->flags & SDL_SRCCOLORKEY, keyedWindows = windows->flags & SDL_SRCCOLORKEY;
    if (keyedDebian != keyedWindows || (keyedDebian && debian->format->colorkey != windows->format->colorkey))
        return "colour keys";
    const SDL_Palette* a = debian->format->palette;
    const SDL_Palette* b = windows->format->palette;
    if (a->ncolors != b->ncolors) return "palette sizes";
    for (int i = 0; i < a->ncolors; ++i)
        if (a->colors[i].r != b->colors[i].r || a->colors[i].g != b->colors[i].g || a->colors[i].b != b->colors[i].b)
            return "palettes";
    for (int y = 0; y < debian->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(debian->pixels) + y * debian->pitch,
                        static_cast<const Uint8*>(windows->pixels) + y * windows->pitch, size_t(debian->w)) != 0)
            return "pixels";
    return nullptr;
}

// Whether the first picture is interlaced and 2 to 4 rows high. Only called on inputs the check
// passed, whose blocks are whole up to that picture.
bool shortInterlaced(const uint8_t* data, size_t size) {
    const _Gif_Layout layout = gifLayout(data, size);
    return layout.frame != Gif_No_Block && layout.interlaced && layout.height >= 2 && layout.height <= 4;
}

void keep(const uint8_t* data, size_t size, const char* why) {
    std::filesystem::create_directories("gif-pair-differences");
    const std::string path = "gif-pair-differences/" + std::to_string(tally.inputs) + ".gif";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    std::fprintf(stderr, "gif pair run: %s differ: %s\n", why, path.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (SDL_Init(0) < 0) std::abort();
    std::atexit(printTally);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ++tally.inputs;
    if (!looksLikeGif(data, size) || gifDamage(data, size)) return 0;
    ++tally.checked;
    SDL_Surface* debian = decode(IMG_LoadGIF_RW, data, size);
    SDL_Surface* windows = decode(Windows_IMG_LoadGIF_RW, data, size);
    const char* why = difference(debian, windows);
    if (!debian && !windows) {
        ++tally.bothRefused;
    } else if (!why) {
        ++tally.same;
    } else if (std::strcmp(why, "pixels") == 0 && shortInterlaced(data, size)) {
        ++tally.knownDifferent;
    } else {
        ++tally.different;
        keep(data, size, why);
    }
    SDL_FreeSurface(debian);
    SDL_FreeSurface(windows);
    return 0;
}
