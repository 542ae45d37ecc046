#include <gtest/gtest.h>

#include "shell/Pace.h"
#include "shell/System.h"
#include "support/FrameDriver.h"

TEST(GamePace, FirstCallDoesNotSleepAndSetsTheNextDeadline) {
    Frame_Driver driver;
    driver.advance(1000);
    Game_Pace();
    EXPECT_TRUE(driver.delays.empty());
    EXPECT_EQ(Next_tick, 1025u);
}

TEST(GamePace, SleepsOnlyForWhatIsLeftOfThePeriod) {
    struct Case {
        Uint32 work;
        std::vector<Uint32> sleeps;
        Uint32 nextDeadline; // measured from the start of the frame
    };
    const Case cases[] = {
        {0, {25}, 50},   // an idle frame waits the whole period
        {10, {15}, 50},  // the sleep never exceeds the time left
        {25, {}, 50},    // reaching the deadline exactly sleeps not at all
        {40, {}, 65},    // a slow frame is not made up: the next deadline is 25 ms after it
    };
    for (const Case& c : cases) {
        Frame_Driver driver;
        Game_Pace(); // start a period at virtual time 0
        const Uint32 frameStart = driver.now();
        driver.delays.clear();
        driver.advance(c.work);
        Game_Pace();
        EXPECT_EQ(driver.delays, c.sleeps) << "work " << c.work;
        EXPECT_EQ(Next_tick - frameStart, c.nextDeadline) << "work " << c.work;
    }
}

TEST(GamePace, KeepsFortyFramesASecondOnTheRealClock) {
    // Checks the unseamed path: real sleeps, no frame-work, deadline kept against SDL's ticks.
    Next_tick = 0;
    Game_Pace();
    const Uint32 start = SDL_GetTicks();
    for (int i = 0; i < 4; ++i) Game_Pace();
    EXPECT_GE(SDL_GetTicks() - start, 4u * Ctl_Gspd - 1);
}
