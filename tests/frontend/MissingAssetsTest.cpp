#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "FixtureFolder.h"
#include "frontend/OpeningScene.h"
#include "frontend/TitleScene.h"
#include "support/FrameDriver.h"
#include "support/Portable.h"
#include "support/TestSystem.h"

namespace {

// The opening left with F after 3 frames, then the title: menu opened by a key seen in frame 11,
// the duel started with F seen in frame 31. Returns the frames run, or -1 when a scene went
// elsewhere than it should.
int playOpeningAndTitle(_System& system) {
    resetGameState(system);
    Frame_Driver driver(2000);
    driver.press(3, SDLK_f);
    GL001(system);
    if (Scene_idx != Scene_Title || Game_Quit) return -1;
    const int opened = driver.frames();
    driver.release(opened, SDLK_f);
    driver.press(opened + 10, SDLK_e);
    driver.press(opened + 30, SDLK_f);
    GL000(system);
    if (Scene_idx != Scene_Arena || Game_Quit) return -1;
    return driver.frames();
}

constexpr int Both_Scenes_Frames = 3 + 32 + 31 + 60;

} // namespace

TEST(FrontEnd, MissingPicturesAndSoundsDrawAndPlayAsNothing) {
    _System& system = testSystem();
    Fixture_Folder empty;
    testing::internal::CaptureStderr();
    const int frames = playOpeningAndTitle(system);
    const std::string reported = testing::internal::GetCapturedStderr();

    EXPECT_EQ(frames, Both_Scenes_Frames);
    for (const char* picture : {"./Scene/001Open/poem.gif", "./Scene/000Title/Title_brakmor.gif",
                                "./Scene/000Title/Title_II.gif", "./Scene/000Title/Scroll.gif"})
        EXPECT_NE(reported.find(std::string("Missing image ") + picture + " : "), std::string::npos) << picture;
    for (const char* sound : {".wav", ".mp3"}) EXPECT_EQ(reported.find(sound), std::string::npos) << "sounds stay silent";
}

// Without a sound device the game starts with a warning and both scenes run as usual, silent.
// Run in a fresh process so that the device is really missing from the start.
TEST(FrontEndDeathTest, WithoutASoundDeviceBothScenesRunSilently) {
    EXPECT_EXIT(
        {
            setEnvironment("SDL_AUDIODRIVER", "no-such-sound-driver");
            _System& system = testSystem();
            Fixture_Folder folder;
            for (const char* sound : {"title1.mp3", "sealII.wav", "select.wav", "start.wav", "Mpopup.wav"})
                folder.sound(std::string("Scene/000Title/") + sound);
            const int frames = playOpeningAndTitle(system);
            std::fprintf(stderr, "front end ran %d frames\n", frames);
            std::exit(frames == Both_Scenes_Frames ? 0 : 1);
        },
        testing::ExitedWithCode(0), "front end ran 126 frames");
}
