// The pixel guard: the scripted session played once more, with the whole screen (red, green and blue
// of every pixel) hashed after every frame, and the hash of all frames compared with the digest kept
// beside this test for the library it runs on. Drawing may be made faster in any way that leaves
// this digest as it is; a change meant to alter the picture updates it (see expected_pixels.txt).
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "game/SceneLoop.h"
#include "session/SessionScript.h"
#include "shell/LinkedSdl.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

namespace {

using Hash = unsigned long long;

// 64-bit FNV-1a, fed one pixel's colour (0xRRGGBB) at a time.
constexpr Hash Hash_Start = 0xcbf29ce484222325ull;
inline Hash mixed(Hash hash, Uint32 colour) { return (hash ^ colour) * 0x100000001b3ull; }

// What the screen shows, not how it stores it: the colour of each pixel, row by row. Bytes outside
// the colour channels (a 32-bit screen's unused byte, the padding at the end of a row) are left out.
Hash screenHash(SDL_Surface* screen) {
    SDL_LockSurface(screen);
    const SDL_PixelFormat& format = *screen->format;
    const int bytes = format.BytesPerPixel;
    Hash hash = Hash_Start;
    // The game's 32-bit screen is read by its masks directly: a library call a pixel would make the
    // guard slow under the sanitizers. Other formats go through the library.
    const bool wholeBytes = bytes == 4 && !format.palette && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
    for (int y = 0; y < screen->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
        for (int x = 0; x < screen->w; ++x) {
            const Uint32 value = storedPixel(row + x * bytes, bytes);
            Uint8 r, g, b;
            if (wholeBytes) {
                r = Uint8((value & format.Rmask) >> format.Rshift);
                g = Uint8((value & format.Gmask) >> format.Gshift);
                b = Uint8((value & format.Bmask) >> format.Bshift);
            } else {
                SDL_GetRGB(value, screen->format, &r, &g, &b);
            }
            hash = mixed(hash, Uint32(r) << 16 | Uint32(g) << 8 | b);
        }
    }
    SDL_UnlockSurface(screen);
    return hash;
}

std::string hex(Hash value) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", value);
    return text;
}

// The library the digest belongs to. The Windows and browser builds link the classic library but
// draw the title's drifting dragons where their own C library's random numbers put them.
const char* libraryName() {
#if defined(_WIN32)
    return "windows";
#elif defined(__EMSCRIPTEN__)
    return "web";
#else
    return linkedToSdl12Compat() ? "sdl12-compat" : "classic";
#endif
}

// The digest kept for `library`: the word after its name on a line of the file, or "" when the file
// has no line for it.
std::string keptDigest(const std::string& path, const std::string& library) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, digest;
        if (words >> name >> digest && name == library) return digest;
    }
    return "";
}

} // namespace

TEST(PixelGuard, EveryFrameOfTheSessionShowsWhatItShowedBefore) {
    _Session_Digest session;
    std::vector<Hash> frames;
    playSession(session, [&](int) { frames.push_back(screenHash(testSystem().screen)); });
    ASSERT_TRUE(Game_Quit) << "the session did not reach its end";
    ASSERT_EQ(frames.size(), session.lines.size());

    Hash all = Hash_Start;
    std::string perFrame;
    for (size_t i = 0; i < frames.size(); ++i) {
        all = mixed(mixed(all, Uint32(frames[i] >> 32)), Uint32(frames[i]));
        perFrame += std::to_string(i + 1) + " " + hex(frames[i]) + "\n";
    }
    // Every frame's own hash, to find the first frame that differs from a run of the earlier code.
    const std::string perFramePath = testing::TempDir() + "session_pixels.txt";
    std::ofstream(perFramePath) << perFrame;

    const std::string line = std::string(libraryName()) + " " + hex(all);
    std::printf("pixel digest: %s (%zu frames)\n", line.c_str(), frames.size());
    const std::string kept = keptDigest(BRAKMOR_PIXEL_DIGEST, libraryName());
    ASSERT_FALSE(kept.empty()) << "no digest for " << libraryName() << " in " << BRAKMOR_PIXEL_DIGEST;
    EXPECT_EQ(hex(all), kept) << "the picture changed on " << libraryName() << "; each frame's hash is in "
                              << perFramePath;
}
