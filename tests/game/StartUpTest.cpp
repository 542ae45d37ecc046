#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

#include "game/GameIni.h"
#include "shell/ImageLoader.h"
#include "support/Portable.h"
#include "support/TestSystem.h"

namespace {

bool sameRect(const SDL_Rect& rect, Sint16 x, Sint16 y, Uint16 w, Uint16 h) {
    return rect.x == x && rect.y == y && rect.w == w && rect.h == h;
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

    EXPECT_TRUE(sameRect(system.panelLeft, 0, 360, 0, 0));
    EXPECT_TRUE(sameRect(system.panelRight, 320, 360, 0, 0));
    EXPECT_TRUE(sameRect(system.faceLeft, 13, 373, 0, 0));
    EXPECT_TRUE(sameRect(system.faceRight, 333, 373, 0, 0));
    EXPECT_TRUE(sameRect(system.eBarColorLeft, 136, 450, 0, 0));
    EXPECT_TRUE(sameRect(system.eBarColorRight, 456, 450, 0, 0));
    EXPECT_TRUE(sameRect(system.eBarCoverLeft, 136, 450, 0, 0));
    EXPECT_TRUE(sameRect(system.eBarCoverRight, 456, 450, 0, 0));
    EXPECT_TRUE(sameRect(system.eBarClip, 0, 0, 0, 16));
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
