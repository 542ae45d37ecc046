#include <SDL/SDL_mixer.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "game/GameIni.h"
#include "shell/ImageLoader.h"
#include "support/Portable.h"
#include "support/TestSystem.h"

namespace {

// Where a rectangle of the record stands. The eight destinations carry only a position: every
// blit at them writes the clipped size back, so their sizes depend on what has been drawn since.
std::pair<int, int> positionOf(const SDL_Rect& rect) { return {rect.x, rect.y}; }
using At = std::pair<int, int>;

// The mixer hands the device one block a call on its own thread; these note what it handed over.
std::atomic<int> mixedBlocks{0};
std::atomic<int> lastBlockBytes{0};
void noteBlock(void*, Uint8*, int bytes) {
    lastBlockBytes = bytes;
    ++mixedBlocks;
}

bool waitForBlocks(int count) {
    for (int waited = 0; waited < 2000 && mixedBlocks < count; waited += 10) SDL_Delay(10);
    return mixedBlocks >= count;
}

} // namespace

TEST(GameIni, OpensTheWindowAndFillsTheSystemRecord) {
    _System& system = testSystem();
    EXPECT_EQ(system.width, 640);
    EXPECT_EQ(system.height, 480);
    ASSERT_NE(system.screen, nullptr);
    EXPECT_EQ(system.screen->w, 640);
    EXPECT_EQ(system.screen->h, 480);
    EXPECT_EQ(system.screen->format->BitsPerPixel, 32);
    EXPECT_FALSE(system.screen->flags & SDL_FULLSCREEN);

    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::strncmp(title, "Brakmor Drosk II ", 17), 0) << title;
    EXPECT_GT(std::strlen(title), 17u) << "the studio's address follows the title";

    EXPECT_EQ(positionOf(system.panelLeft), At(0, 360));
    EXPECT_EQ(positionOf(system.panelRight), At(320, 360));
    EXPECT_EQ(positionOf(system.faceLeft), At(13, 373));
    EXPECT_EQ(positionOf(system.faceRight), At(333, 373));
    EXPECT_EQ(positionOf(system.eBarColorLeft), At(136, 450));
    EXPECT_EQ(positionOf(system.eBarColorRight), At(456, 450));
    EXPECT_EQ(positionOf(system.eBarCoverLeft), At(136, 450));
    EXPECT_EQ(positionOf(system.eBarCoverRight), At(456, 450));
    // The bar's cut: 16 rows from the picture's corner; the status panel sets its width each frame.
    EXPECT_EQ(positionOf(system.eBarClip), At(0, 0));
    EXPECT_EQ(system.eBarClip.h, 16);
}

TEST(GameIni, LoadsThePanelPicturesWithTheWhiteKey) {
    _System& system = testSystem();
    if (access("./Panel/Panel.gif", R_OK) != 0) GTEST_SKIP() << "no asset tree in the working folder";
    for (SDL_Surface* image : {system.panelImg, system.eBarColorImg, system.eBarCoverImg}) {
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->flags & SDL_SRCCOLORKEY);
        EXPECT_EQ(image->format->colorkey, SDL_MapRGB(image->format, 255, 255, 255));
    }
}

TEST(GameIniDeathTest, NoDisplayEndsTheProcessWithStatusOne) {
    EXPECT_EXIT(
        {
            setEnvironment("SDL_VIDEODRIVER", "no-such-display");
            static _System system;
            GameIni(system);
        },
        testing::ExitedWithCode(1), "^Couldn't initialize SDL: ");
}

TEST(GameIniDeathTest, NoSoundLeavesASilentGameThatGoesOn) {
    // The warning goes to standard output; it is sent to standard error here so it can be read.
    EXPECT_EXIT(
        {
            setEnvironment("SDL_AUDIODRIVER", "no-such-sound");
            dup2(2, 1);
            static _System system;
            GameIni(system);
            std::fflush(stdout);
            std::exit(system.screen ? 7 : 1);
        },
        testing::ExitedWithCode(7),
        "Warning !  Couldn't set Audio 22050Hz 16bit 2ch \nError Code:");
}

TEST(GameIni, OpensTheSoundDeviceAt22050HzSixteenBitStereoInBlocksOf512Frames) {
    testSystem();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the sound device is open";
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);

    // The chunk size shows as the length of every block mixed for the device: 512 frames of two
    // 16-bit samples.
    mixedBlocks = 0;
    Mix_SetPostMix(noteBlock, nullptr);
    const bool mixed = waitForBlocks(4);
    Mix_SetPostMix(nullptr, nullptr);
    ASSERT_TRUE(mixed) << "the mixer runs on the dummy sound device";
    EXPECT_EQ(lastBlockBytes, 512 * 2 * 2);
}

TEST(GameIniDeathTest, SoundsPlayForSecondsOnTheDummyDeviceAndTheGameEndsCleanly) {
    // Every channel busy with a short tone, over and over, while the device mixes in real time:
    // a block size the library mishandles shows here as a corrupted heap or a crash.
    EXPECT_EXIT(
        {
            testSystem();
            std::vector<Sint16> tone(2 * 2205);
            for (size_t i = 0; i < tone.size(); ++i) tone[i] = Sint16((i / 2) % 50 < 25 ? 8000 : -8000);
            Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(tone.data()), Uint32(tone.size() * 2));
            for (int tick = 0; tick < 60; ++tick) {
                Mix_PlayChannel(-1, chunk, 0);
                SDL_Delay(50);
            }
            Mix_HaltChannel(-1);
            Mix_FreeChunk(chunk);
            Mix_CloseAudio();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
