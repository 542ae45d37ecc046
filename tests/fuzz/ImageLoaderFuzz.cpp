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

// The system's GIF decoder (SDL_image 1.2.12) does not check the frame surface it asks SDL for,
// and SDL refuses surfaces 16384 or more pixels wide, so such a GIF crashes inside the library
// before the game sees a result. Only the first image descriptor is decoded: extensions and
// stray bytes before it are skipped, a terminator ends the file. Those inputs are left out here
// so the fuzzer keeps searching the rest; tests/fuzz/known/gif-wide-frame.gif reproduces it.
bool crashesSystemGifDecoder(const uint8_t* data, size_t size) {
    if (size < 13 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        return false;
    size_t at = 13;
    if (data[10] & 0x80) at += 3 * (size_t(2) << (data[10] & 7));
    while (at < size) {
        const uint8_t introducer = data[at++];
        if (introducer == ';') return false;
        if (introducer == ',') return at + 9 <= size && (data[at + 4] | data[at + 5] << 8) >= 16384;
        if (introducer != '!') continue;
        ++at; // the extension's label, then its sub-blocks up to an empty one
        while (at < size && data[at] != 0) at += 1 + data[at];
        ++at;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE)) std::abort();
    Picture_Path = "/dev/shm/brakmor-fuzz-picture-" + std::to_string(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (crashesSystemGifDecoder(data, size)) return 0;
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
