// The shell's sound calls on the real mixer: a fade reaches the tune and every channel that plays.
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "shell/Sound.h"
#include "support/TestSystem.h"

TEST(SoundCalls, AFadeReachesTheTuneAndEveryPlayingChannel) {
    testSystem();
    if (access("./Scene/000Title/title1.mp3", R_OK) != 0) GTEST_SKIP() << "no asset tree in the working folder";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) GTEST_SKIP() << "no sound device";
    Mix_Music* tune = loadMusic("./Scene/000Title/title1.mp3");
    Mix_Chunk* first = loadChunk("./Scene/000Title/select.wav");
    Mix_Chunk* second = loadChunk("./Scene/000Title/start.wav");
    ASSERT_NE(tune, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    playMusic(tune, 1);
    playChunk(first);
    playChunk(second);

    fadeOutSounds(60000); // long enough that nothing ends while it is looked at
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    int playing = 0;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (!Mix_Playing(channel)) continue;
        ++playing;
        EXPECT_EQ(Mix_FadingChannel(channel), MIX_FADING_OUT) << "channel " << channel;
    }
    EXPECT_EQ(playing, 2);

    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_FreeChunk(first);
    Mix_FreeChunk(second);
    Mix_FreeMusic(tune);
}
