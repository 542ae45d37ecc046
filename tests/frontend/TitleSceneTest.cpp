#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "FixtureFolder.h"
#include "frontend/OpeningScene.h"
#include "frontend/TitleScene.h"
#include "shell/Display.h"
#include "shell/ImageLoader.h"
#include "support/FrameDriver.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

namespace {

// Fixture pictures: one colour each, none of them white (the sprites' transparent colour) or
// black, so every sprite can be told apart on the screen.
const _Rgb Background{40, 40, 40};
const _Rgb First_Word{250, 250, 0};   // 200 x 40, slides in along the bottom
const _Rgb Second_Word{0, 250, 250};  // 160 x 40, right above it
const _Rgb Sign{250, 0, 250};         // 40 x 40, top-right corner: x 600
const _Rgb Scroll{150, 100, 50};      // 300 x 250: at (170, 150)
const _Rgb Pointer{255, 128, 0};      // 30 x 30: at x 260, y 245 + 48 per line

constexpr int First_Word_Row = 460;
constexpr int Second_Word_Row = 420;
constexpr int Sign_Row = 20;

void writeTitleAssets(Fixture_Folder& folder) {
    folder.picture("Scene/000Title/Title_BG.jpg", 640, 480, Background);
    folder.picture("Scene/000Title/Title_DragonL.gif", 100, 100, {200, 0, 0});
    folder.picture("Scene/000Title/Title_DragonS.gif", 30, 20, {0, 200, 0});
    folder.picture("Scene/000Title/Title_brakmor.gif", 200, 40, First_Word);
    folder.picture("Scene/000Title/Title_drosk.gif", 160, 40, Second_Word);
    folder.picture("Scene/000Title/Title_II.gif", 40, 40, Sign);
    folder.picture("Scene/000Title/Scroll.gif", 300, 250, Scroll);
    folder.picture("Scene/000Title/Options.gif", 200, 140, {90, 90, 200});
    folder.picture("Scene/000Title/Pointer.gif", 30, 30, Pointer);
    for (const char* sound : {"title1.mp3", "sealII.wav", "select.wav", "start.wav", "Mpopup.wav"})
        folder.sound(std::string("Scene/000Title/") + sound);
}

int leftmostColumn(SDL_Surface* screen, int row, _Rgb colour) {
    for (int x = 0; x < screen->w; ++x)
        if (pixelAt(screen, x, row) == colour) return x;
    return -1;
}

// What each frame left on the screen and played; indexed by frame number (0 unused).
struct Title_Frames {
    std::vector<int> firstWordX, secondWordX, signX;   // -1 when not shown
    std::vector<bool> menuShown;
    std::vector<int> pointerLine;                      // 0 when no pointer is drawn
    std::vector<bool> fullScreen;
    std::vector<std::vector<const void*>> played;      // sounds started in that frame
    std::vector<Frame_Driver::Sound_Note> soundNotes;  // which sounds started and faded, when

    int soundsAfter(int frame) const {
        int count = 0;
        for (size_t f = size_t(frame) + 1; f < played.size(); ++f) count += int(played[f].size());
        return count;
    }
};

void watchTitle(Frame_Driver& driver, _System& system, Title_Frames& seen) {
    auto blank = [&seen] {
        for (auto* column : {&seen.firstWordX, &seen.secondWordX, &seen.signX, &seen.pointerLine})
            column->push_back(-1);
        seen.menuShown.push_back(false);
        seen.fullScreen.push_back(false);
        seen.played.emplace_back();
    };
    blank();
    driver.onFrame([&driver, &system, &seen, blank](int frame) {
        blank();
        SDL_Surface* screen = system.screen;
        seen.firstWordX[frame] = leftmostColumn(screen, First_Word_Row, First_Word);
        seen.secondWordX[frame] = leftmostColumn(screen, Second_Word_Row, Second_Word);
        seen.signX[frame] = leftmostColumn(screen, Sign_Row, Sign);
        seen.menuShown[frame] = pixelAt(screen, 175, 155) == Scroll;
        seen.pointerLine[frame] = 0;
        for (int line = 1; line <= 3; ++line)
            if (pixelAt(screen, 265, 250 + 48 * (line - 1)) == Pointer) seen.pointerLine[frame] = line;
        seen.fullScreen[frame] = (screen->flags & SDL_FULLSCREEN) != 0;
        size_t earlier = 0;
        for (const auto& sounds : seen.played) earlier += sounds.size();
        seen.played[frame].assign(driver.sounds.begin() + long(earlier), driver.sounds.end());
    });
}

struct Key_Event {
    int frame;   // pushed after this pacing call; the title polls it in the next frame
    Uint8 type;
    SDLKey sym;
};

// `afterFrame`, when given, runs after each frame has been looked at.
Title_Frames runTitle(const std::vector<Key_Event>& script, std::function<void(int frame)> afterFrame = nullptr) {
    _System& system = testSystem();
    resetGameState(system);
    Scene_idx = Scene_Title;
    Frame_Driver driver(3000);
    Title_Frames seen;
    watchTitle(driver, system, seen);
    if (afterFrame) driver.onFrame(afterFrame);
    for (const Key_Event& e : script) driver.push(e.frame, keyEvent(e.type, e.sym));
    GL000(system);
    seen.soundNotes = driver.soundNotes;
    return seen;
}

Key_Event down(int frame, SDLKey sym) { return {frame, SDL_KEYDOWN, sym}; }
Key_Event up(int frame, SDLKey sym) { return {frame, SDL_KEYUP, sym}; }

// A tap: pressed after pacing call `frame`, so seen in frame + 1, and let go a frame later.
std::vector<Key_Event> tap(int frame, SDLKey sym) { return {down(frame, sym), up(frame + 1, sym)}; }

std::vector<Key_Event> join(std::initializer_list<std::vector<Key_Event>> parts) {
    std::vector<Key_Event> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The menu opens on the key seen in frame 11 and shows from frame 12; it takes keys from its 16th
// frame, frame 27.
const std::vector<Key_Event> Open_Menu = tap(10, SDLK_e);
constexpr int Menu_Shown = 12;
constexpr int Menu_Active = 27;

} // namespace

TEST(TitleScene, BuildsUpWithoutAKeyAndEscapeEndsTheGame) {
    Fixture_Folder folder;
    writeTitleAssets(folder);
    const Title_Frames seen = runTitle({down(299, SDLK_ESCAPE)});

    struct Step {
        int frame;
        int firstWordX, secondWordX, signX;
    };
    // The first word comes 7 a frame from 640 and rests at 0 from frame 92; the second goes 4 a
    // frame until it meets the right edge; the sign shows from frame 161, shaking 4 either way,
    // and is drawn 4 right of its start (600) from frame 178, after the last shake step in 177.
    const Step steps[] = {{1, 633, 4, -1},     {91, 3, 364, -1},    {92, 0, 368, -1},
                          {119, 0, 476, -1},   {120, 0, 480, -1},   {160, 0, 480, -1},
                          {161, 0, 480, 604},  {162, 0, 480, 604},  {163, 0, 480, 600},
                          {166, 0, 480, 604},  {177, 0, 480, 600},  {178, 0, 480, 604},
                          {186, 0, 480, 604},  {300, 0, 480, 604}};
    for (const Step& s : steps) {
        EXPECT_EQ(seen.firstWordX[s.frame], s.firstWordX) << "first word, frame " << s.frame;
        EXPECT_EQ(seen.secondWordX[s.frame], s.secondWordX) << "second word, frame " << s.frame;
        EXPECT_EQ(seen.signX[s.frame], s.signX) << "sign, frame " << s.frame;
    }
    ASSERT_EQ(seen.played.size(), 301u) << "Escape seen in frame 300 ends the game at its end, with no hold";
    for (size_t frame = 1; frame < seen.played.size(); ++frame) {
        const size_t expected = frame == 1 || frame == 160 ? 1 : 0;   // the tune, then the seal
        EXPECT_EQ(seen.played[frame].size(), expected) << "sounds in frame " << frame;
        EXPECT_FALSE(seen.menuShown[frame]) << "no menu without a key, frame " << frame;
    }
    EXPECT_TRUE(Game_Quit);
    EXPECT_EQ(Scene_idx, Scene_Title);
}

TEST(TitleScene, EachEventPlaysItsOwnSound) {
    Fixture_Folder folder;
    writeTitleAssets(folder);
    // The menu opens on the key seen in frame 200; Down is seen in 221, Up in 231, A in 241.
    const Title_Frames seen = runTitle(join({tap(199, SDLK_e), tap(220, SDLK_DOWN), tap(230, SDLK_UP), {down(240, SDLK_f)}}));
    using Note = Frame_Driver::Sound_Note;
    const std::vector<Note> expected = {
        {1, "./Scene/000Title/title1.mp3 loops 1"},      // the tune, once
        {160, "./Scene/000Title/sealII.wav loops 0"},    // the seal
        {201, "fade 200 ms"},                            // the menu opens: all that sounds fades out,
        {201, "./Scene/000Title/Mpopup.wav loops 0"},    // then its own sound starts
        {221, "./Scene/000Title/select.wav loops 0"},    // the pointer moves down
        {231, "./Scene/000Title/select.wav loops 0"},    // and up
        {241, "./Scene/000Title/start.wav loops 0"},     // the duel is chosen; nothing more in the hold
    };
    EXPECT_EQ(seen.soundNotes, expected);
    EXPECT_EQ(Scene_idx, Scene_Arena);
}

TEST(TitleScene, AKeyBeforeFrame160SilencesTheSeal) {
    Fixture_Folder folder;
    writeTitleAssets(folder);
    struct Case {
        int seenIn;
        bool seal;
    };
    for (const Case c : {Case{159, false}, Case{160, true}}) {
        const Title_Frames seen = runTitle({down(c.seenIn - 1, SDLK_e), down(199, SDLK_ESCAPE)});
        // The tune in frame 1, the seal in frame 160 or none, the pop-up as the menu opens.
        const size_t sealed = c.seal ? 1 : 0;
        EXPECT_EQ(seen.played[160].size(), sealed + (c.seenIn == 159 ? 1 : 0)) << "key seen in frame " << c.seenIn;
        EXPECT_EQ(seen.played[c.seenIn + 1].size(), 1u) << "the pop-up as the menu opens";
        EXPECT_EQ(size_t(seen.soundsAfter(0)), 2 + sealed) << "key seen in frame " << c.seenIn;
        EXPECT_FALSE(seen.menuShown[c.seenIn]);
        EXPECT_TRUE(seen.menuShown[c.seenIn + 1]);
    }
}

TEST(TitleScene, MenuOpensOnTheFirstKeyAndMovesThePointer) {
    Fixture_Folder folder;
    writeTitleAssets(folder);
    struct Line_At {
        int frame, line;
    };
    struct Case {
        const char* name;
        std::vector<Key_Event> keys;
        std::vector<Line_At> lines;        // pointer as drawn; a move shows in the frame after it
        std::vector<int> selectFrames;     // frames in which the select sound starts
    };
    const Case cases[] = {
        {"keys in the menu's first 15 frames do nothing", tap(Menu_Active - 2, SDLK_DOWN),
         {{Menu_Active, 1}, {60, 1}}, {}},
        {"Down three times gives 2, 3, 1", join({tap(30, SDLK_DOWN), tap(40, SDLK_DOWN), tap(50, SDLK_DOWN)}),
         {{31, 1}, {32, 2}, {42, 3}, {52, 1}}, {31, 41, 51}},
        {"Up from 1 gives 3", tap(30, SDLK_UP), {{31, 1}, {32, 3}}, {31}},
        {"Right and Left move like Down and Up", join({tap(30, SDLK_RIGHT), tap(40, SDLK_LEFT), tap(50, SDLK_LEFT)}),
         {{32, 2}, {42, 1}, {52, 3}}, {31, 41, 51}},
        {"a held Down moves on its first frame and then every 10", {down(30, SDLK_DOWN), up(55, SDLK_DOWN)},
         {{32, 2}, {41, 2}, {42, 3}, {51, 3}, {52, 1}, {70, 1}}, {31, 41, 51}},
        {"Down and Up acting in one frame cancel", {down(30, SDLK_DOWN), down(40, SDLK_UP), up(41, SDLK_DOWN), up(42, SDLK_UP)},
         {{32, 2}, {42, 2}, {70, 2}}, {31, 41, 41}},
    };
    for (const Case& c : cases) {
        const Title_Frames seen = runTitle(join({Open_Menu, c.keys, {down(79, SDLK_ESCAPE)}}));
        EXPECT_FALSE(seen.menuShown[Menu_Shown - 1]) << c.name;
        EXPECT_TRUE(seen.menuShown[Menu_Shown]) << c.name;
        EXPECT_EQ(seen.pointerLine[Menu_Shown], 1) << c.name;
        EXPECT_EQ(seen.played[Menu_Shown].size(), 1u) << c.name << ": the pop-up";
        for (const Line_At& at : c.lines) EXPECT_EQ(seen.pointerLine[at.frame], at.line) << c.name << ", frame " << at.frame;
        std::vector<int> selects;
        for (size_t frame = Menu_Shown + 1; frame < seen.played.size(); ++frame)
            for (size_t n = 0; n < seen.played[frame].size(); ++n) selects.push_back(int(frame));
        EXPECT_EQ(selects, c.selectFrames) << c.name;
        EXPECT_TRUE(Game_Quit) << c.name;
        EXPECT_EQ(Scene_idx, Scene_Title) << c.name;
    }
}

// Until its menu opens the title takes every key, one event a frame, as any press opens the menu:
// a Down pressed together with g, behind it, is seen a frame after g. Held on, it steps the pointer
// by its own count once the menu takes keys: 21 and 31 frames after it was seen.
TEST(TitleScene, BeforeTheMenuOpensEveryKeyTakesItsOwnFrame) {
    Fixture_Folder folder;
    writeTitleAssets(folder);
    const Title_Frames seen =
        runTitle({down(100, SDLK_g), down(100, SDLK_DOWN), up(140, SDLK_DOWN), down(150, SDLK_ESCAPE)});
    EXPECT_FALSE(seen.menuShown[101]);
    EXPECT_TRUE(seen.menuShown[102]) << "g, seen in frame 101, opened it";
    std::vector<int> selects;
    for (const Frame_Driver::Sound_Note& note : seen.soundNotes) {
        if (note.what == "./Scene/000Title/select.wav loops 0") selects.push_back(note.frame);
    }
    EXPECT_EQ(selects, (std::vector<int>{102 + 20, 102 + 30})) << "Down seen in frame 102";
    EXPECT_EQ(seen.pointerLine[150], 3);
}

TEST(TitleScene, ButtonAOnTheFirstLineStartsTheDuelAfterABlinkingHold) {
    Fixture_Folder folder;
    writeTitleAssets(folder);
    const _Image_Tally before = imageTally();
    const Title_Frames seen = runTitle(join({Open_Menu, {down(30, SDLK_f)}}));

    EXPECT_EQ(Scene_idx, Scene_Arena);
    EXPECT_FALSE(Game_Quit);
    EXPECT_EQ(seen.played[31].size(), 1u) << "the start sound";
    ASSERT_EQ(seen.played.size(), size_t(31 + 60 + 1)) << "60 frames of hold after the choice";
    for (int frame = 32; frame <= 91; ++frame) {
        const int countdown = 60 - (frame - 32);
        EXPECT_TRUE(seen.menuShown[frame]) << frame;
        EXPECT_EQ(seen.pointerLine[frame], countdown % 12 <= 4 ? 1 : 0) << "pointer blink, frame " << frame;
        EXPECT_TRUE(seen.played[frame].empty()) << frame;
    }
    EXPECT_EQ(imageTally().loaded - before.loaded, 13u);
    EXPECT_EQ(imageTally().released - before.released, 13u) << "every picture given back";
}

TEST(TitleScene, ButtonAOnTheOtherLinesSwitchesTheDisplayMode) {
    Fixture_Folder folder;
    writeTitleAssets(folder);
    _System& system = testSystem();
    struct Case {
        const char* name;
        bool fullScreenBefore;
        std::vector<Key_Event> toLine;
        bool fullScreenAfter;
    };
    const Case cases[] = {
        {"line 2 goes back to a window", true, tap(30, SDLK_DOWN), false},
        {"line 3 goes full screen", false, join({tap(30, SDLK_DOWN), tap(35, SDLK_DOWN)}), true},
        {"line 3, reached upwards, goes full screen", false, join({tap(30, SDLK_UP)}), true},
    };
    for (const Case& c : cases) {
        if (c.fullScreenBefore) setGameFullScreen(system);
        else setGameWindow(system);
        // F seen in frame 41 and held for five frames: the mode is set again in each of them, so
        // a switch back made behind the menu's back after frame 42 is undone in frame 43.
        const Title_Frames seen =
            runTitle(join({Open_Menu, c.toLine, {down(40, SDLK_f), up(45, SDLK_f), down(60, SDLK_ESCAPE)}}),
                     [&](int frame) {
                         if (frame != 42) return;
                         if (c.fullScreenAfter) setGameWindow(system);
                         else setGameFullScreen(system);
                     });
        EXPECT_EQ(seen.fullScreen[40], c.fullScreenBefore) << c.name;
        EXPECT_EQ(seen.fullScreen[41], c.fullScreenAfter) << c.name;
        EXPECT_EQ(seen.fullScreen[43], c.fullScreenAfter) << c.name << ": set again while A is held";
        EXPECT_EQ(seen.fullScreen[60], c.fullScreenAfter) << c.name;
        EXPECT_TRUE(seen.menuShown[60]) << c.name << ": the scene goes on drawing into the new screen";
        EXPECT_EQ(Scene_idx, Scene_Title) << c.name;
        EXPECT_TRUE(Game_Quit) << c.name;
    }
    setGameWindow(system);
}

TEST(TitleScene, ButtonAHeldFromTheOpeningStartsTheDuelInTheMenusSixteenthFrame) {
    Fixture_Folder folder;
    writeTitleAssets(folder);
    _System& system = testSystem();
    resetGameState(system);
    Frame_Driver driver(3000);
    driver.press(2, SDLK_f); // never let go
    std::vector<size_t> soundsBy(1, 0);
    driver.onFrame([&](int) { soundsBy.push_back(driver.sounds.size()); });

    GL001(system);
    ASSERT_EQ(Scene_idx, Scene_Title);
    const int opened = driver.frames();   // 2 frames and the 32-frame wipe
    GL000(system);

    // The F press polled by the opening stays the last event, so the menu opens at the end of the
    // title's first frame; in the menu's 16th frame, the title's 17th, A is still down on line 1.
    EXPECT_EQ(Scene_idx, Scene_Arena);
    EXPECT_EQ(driver.frames(), opened + 17 + 60);
    EXPECT_EQ(soundsBy[size_t(opened + 1)] - soundsBy[size_t(opened)], 1u) << "the tune";
    EXPECT_EQ(soundsBy[size_t(opened + 2)] - soundsBy[size_t(opened + 1)], 1u) << "the pop-up";
    EXPECT_EQ(soundsBy[size_t(opened + 17)] - soundsBy[size_t(opened + 16)], 1u) << "the start";
    EXPECT_EQ(driver.sounds.size(), 3u);
}

// SDL's queue holds 127 events: a burst of taps of a key the title does not use pushes the release
// of Down out of it. SDL's key table still shows Down up, so the title lets it go: the pointer moves
// once and stays, instead of stepping on every 10 frames.
TEST(TitleScene, ADownReleaseSdlDroppedDoesNotKeepThePointerMoving) {
    Fixture_Folder folder;
    writeTitleAssets(folder);
    std::vector<Key_Event> burst;
    for (int tap = 0; tap < 200; ++tap) {
        burst.push_back(down(32, SDLK_g));
        burst.push_back(up(32, SDLK_g));
    }
    burst.push_back(up(32, SDLK_DOWN));
    const Title_Frames seen = runTitle(join({Open_Menu, {down(30, SDLK_DOWN)}, burst, {down(400, SDLK_ESCAPE)}}));
    ASSERT_EQ(seen.pointerLine.size(), 402u);
    for (int frame = 32; frame <= 401; ++frame) EXPECT_EQ(seen.pointerLine[frame], 2) << "frame " << frame;
}
