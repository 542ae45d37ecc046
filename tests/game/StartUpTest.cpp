#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

#include "game/GameIni.h"
#include "shell/ImageLoader.h"
#include "support/Portable.h"
#include "support/TestSystem.h"

namespace {

// Where a rectangle of the record stands. The eight destinations carry only a position: every
// blit at them writes the clipped size back, so their sizes depend on what has been drawn since.
std::pair<int, int> positionOf(const SDL_Rect& rect) { return {rect.x, rect.y}; }
using At = std::pair<int, int>;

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
