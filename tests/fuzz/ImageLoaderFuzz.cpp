// Feeds damaged picture files to the game's image loader: it must report them and go on, never
// crash, hang or leak.
#include <SDL/SDL.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "shell/ImageLoader.h"

namespace {
std::string Picture_Path;
constexpr int Frame_Area_Limit = 1 << 22;

// Faults of the system's picture libraries (SDL_image 1.2.12, SDL 1.2.15) are reached before the
// game sees a result, so inputs that reach them are left out here and the fuzzer keeps searching
// the rest:
// - it does not check the frame surface it asks SDL for, and SDL refuses surfaces 16384 or more
//   pixels wide, so such a frame crashes it (tests/fuzz/known/gif-wide-frame.gif); a frame 0
//   pixels wide or high gets a surface without pixels, which it writes to all the same
//   (tests/fuzz/known/gif-empty-frame.gif);
// - an extension whose sub-blocks run past the end of the file is read for ever
//   (tests/fuzz/known/gif-open-extension.gif, gif-open-control-extension.gif);
// - the pixels of a frame are decoded, then converted by the game to 32 bits, and SDL works out a
//   surface's size in an int: past about 536 million pixels it overflows and SDL asks for an
//   impossible allocation, which the sanitizers stop (tests/fuzz/known/gif-huge-frame.gif).
// Frames over Frame_Area_Limit pixels are left out too: each takes seconds and gigabytes here, and
// the fuzzer would spend its time on them instead of on damaged structure.
// The decoder reads extensions and skips stray bytes until the first image; when that image's
// code size is too large it goes on reading, so such inputs are left out as well.
bool reachesSystemGifFault(const uint8_t* data, size_t size) {
    if (size < 13 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        return false;
    size_t at = 13;
    if (data[10] & 0x80) at += 3 * (size_t(2) << (data[10] & 7));
    while (at < size) {
        const uint8_t introducer = data[at++];
        if (introducer == ';') return false;
        if (introducer == ',') {
            if (at + 9 > size) return false;
            const int width = data[at + 4] | data[at + 5] << 8, height = data[at + 6] | data[at + 7] << 8;
            if (width == 0 || height == 0 || width >= 16384) return true;
            if (width * height > Frame_Area_Limit) return true;
            size_t codeSize = at + 9;
            if (data[at + 8] & 0x80) codeSize += 3 * (size_t(2) << (data[at + 8] & 7));
            return codeSize < size && data[codeSize] > 12;
        }
        if (introducer != '!') continue;
        if (at >= size) return false; // no label: the decoder stops
        // A graphic control extension's first sub-block is read even when it is the empty one.
        if (data[at++] == 0xF9) {
            if (at >= size || (at += 1 + data[at]) > size) return true;
        }
        while (at < size && data[at] != 0) at += 1 + data[at];
        if (at >= size) return true; // sub-blocks run out before their end
        ++at;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE)) std::abort();
    Picture_Path = "/dev/shm/brakmor-fuzz-picture-" + std::to_string(getpid());
    // The picture file lives in memory; a finished run takes it away.
    std::atexit([] { unlink(Picture_Path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (reachesSystemGifFault(data, size)) return 0;
    FILE* file = std::fopen(Picture_Path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    // Both colour keys and a transparency, as the game loads its pictures.
    const int transparency = size > 0 ? data[0] : 0;
    releaseImage(Image_Loader(Picture_Path.c_str()));
    releaseImage(Image_Loader(Picture_Path.c_str(), true, 255, 255, 255, transparency));
    return 0;
}
