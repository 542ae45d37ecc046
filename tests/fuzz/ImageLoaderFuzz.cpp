// Feeds damaged picture files to the game's image loader: it must report them and go on, never
// crash, hang or leak.
#include <SDL/SDL.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "shell/ImageLoader.h"

namespace {
std::string picturePath;
} // namespace

// The system's picture libraries trust a GIF's blocks and codes: a frame with no pixels or too wide
// for a surface crashed them, an extension running past the end of the file hung them, codes ahead
// of the table overran a decoder's stack (the inputs are kept in tests/fuzz/known). The loader
// checks blocks and codes first and refuses such files, and takes no other kind of file than GIF
// and JPEG, so every input goes to it as it comes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE)) std::abort();
    picturePath = "/dev/shm/brakmor-fuzz-picture-" + std::to_string(getpid());
    // The picture file lives in memory; a finished run takes it away.
    std::atexit([] { unlink(picturePath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(picturePath.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    // Both colour keys and a transparency, as the game loads its pictures.
    const int transparency = size > 0 ? data[0] : 0;
    releaseImage(Image_Loader(picturePath.c_str()));
    releaseImage(Image_Loader(picturePath.c_str(), true, 255, 255, 255, transparency));
    return 0;
}
