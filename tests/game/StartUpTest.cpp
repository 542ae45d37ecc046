#include <SDL/SDL_mixer.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include "content/TinyAssetTree.h"
#include "game/GameIni.h"
#include "game/SceneLoop.h"
#include "shell/ImageLoader.h"
#include "support/FrameDriver.h"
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

// A damaged window icon is refused like any damaged picture: one message naming it, a window with
// no icon, and a game that runs until Escape. One of these files crashed the picture library, the
// other kept it reading for ever.
TEST(GameIniDeathTest, ADamagedIconIsReportedAndTheGameRunsToEscape) {
    for (const char* known : {"gif-empty-frame", "gif-open-extension"}) {
        EXPECT_EXIT(
            {
                int status = 0;
                {
                    _Tiny_Asset_Tree tree;
                    std::filesystem::create_directories("Scene");
                    std::filesystem::copy_file(std::string(BRAKMOR_FUZZ_KNOWN) + "/" + known + ".gif",
                                               "Scene/wbarIcon.gif");
                    Frame_Driver driver;
                    driver.press(3, SDLK_ESCAPE);
                    status = SDL_main(0, nullptr);
                }
                std::exit(status);
            },
            testing::ExitedWithCode(0), "Missing image \\./Scene/wbarIcon\\.gif : damaged GIF: ")
            << known;
    }
}

#ifndef _WIN32
// The built game in a folder of its own, whose icon is a pipe that is opened but never written:
// start-up waits on it as on a file that never finishes arriving. Ctrl-C or a termination request
// ends it there, as at any other moment.
TEST(GameIni, AnInterruptOrATerminationEndsAStartThatWaits) {
    for (int signal : {SIGTERM, SIGINT}) {
        const std::filesystem::path folder = makeTemporaryFolder("brakmor-waiting-start");
        const std::string program = (folder / "brakmor-drosk-2").string();
        const std::string icon = (folder / "Scene" / "wbarIcon.gif").string();
        std::filesystem::copy_file(BRAKMOR_GAME_PROGRAM, program);
        std::filesystem::create_directories(folder / "Scene");
        ASSERT_EQ(mkfifo(icon.c_str(), 0600), 0) << std::strerror(errno);

        const pid_t game = fork();
        if (game == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(game, 0);
        // The pipe opens for writing once the game holds it open for reading: start-up has begun
        // and the display library is up.
        int writer = -1;
        for (int waited = 0; writer < 0 && waited < 30000; waited += 10) {
            writer = open(icon.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer < 0) usleep(10000);
        }
        EXPECT_GE(writer, 0) << "the game never opened its icon";
        kill(game, signal);
        int status = 0;
        bool ended = false;
        for (int waited = 0; !ended && waited < 10000; waited += 10) {
            ended = waitpid(game, &status, WNOHANG) == game;
            if (!ended) usleep(10000);
        }
        if (!ended) {
            kill(game, SIGKILL);
            waitpid(game, &status, 0);
        }
        if (writer >= 0) close(writer);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);

        EXPECT_TRUE(ended) << strsignal(signal) << ": the game was still waiting 10 s later";
        EXPECT_TRUE(ended && WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    }
}
#endif
