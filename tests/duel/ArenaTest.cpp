// The versus arena run through the pacing seam with key scripts: its start, the background, the
// panel's one-frame lag, one event a frame, the pause, Escape, and the drawing order of a knight.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <gtest/gtest.h>

#include "DuelFixture.h"
#include "support/FrameDriver.h"
#include "support/TestSystem.h"
#include "content/Database.h"
#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "support/Pixels.h"

namespace {

// What an observer sees after a frame's pacing.
struct _Arena_Frame {
    int frame;
    _Knight knight[2];
    Uint16 barWidth;
};

class Arena : public testing::Test {
protected:
    void SetUp() override { resetGameState(testSystem()); }

    // Keeps both knights and the panel's bar width after every pacing call of `driver`.
    void watch(Frame_Driver& driver) {
        driver.onFrame([this](int frame) {
            _Arena_State* arena = runningArena();
            ASSERT_NE(arena, nullptr);
            trace.push_back({frame, {arena->knight[0], arena->knight[1]}, testSystem().eBarClip.w});
        });
    }

    // Runs the arena until it ends or the driver's frame limit stops it. The sounds each knight
    // loaded stay loaded for the game's whole run; a test gives them back once the arena is over.
    void play(Frame_Driver& driver) {
        std::vector<Mix_Chunk*> sounds;
        driver.onFrame([&sounds](int frame) {
            if (frame != 1) return;
            for (const _Knight& k : runningArena()->knight) {
                sounds.insert(sounds.end(), std::begin(k.chiSound), std::end(k.chiSound));
                sounds.push_back(k.chi2Sound);
            }
        });
        try {
            GL002(testSystem(), database());
        } catch (const Frame_Limit&) {
        }
        EXPECT_EQ(runningArena(), nullptr);
        for (Mix_Chunk* sound : sounds) Mix_FreeChunk(sound);
    }

    static _Database& database() {
        static _Database catalogue; // after the video mode, which testSystem() opened
        return catalogue;
    }

    template <typename Pick>
    std::vector<int> knightColumn(int which, Pick pick) const {
        std::vector<int> values;
        for (const _Arena_Frame& f : trace) values.push_back(int(pick(f.knight[which])));
        return values;
    }

    std::vector<_Arena_Frame> trace; // one entry per pacing call, pauses included
};

std::vector<Uint8> screenBytes(SDL_Surface* screen) {
    SDL_LockSurface(screen);
    const Uint8* pixels = static_cast<const Uint8*>(screen->pixels);
    std::vector<Uint8> bytes(pixels, pixels + screen->pitch * screen->h);
    SDL_UnlockSurface(screen);
    return bytes;
}

const _Rgb Lines = {51, 51, 51}, Cells = {85, 85, 85}, Bands = {85, 0, 85};

} // namespace

TEST_F(Arena, BothKnightsStartAlikeOnTheSameSpot) {
    Frame_Driver limited(1);
    watch(limited);
    play(limited);
    ASSERT_EQ(trace.size(), 1u);
    for (const _Knight& k : trace[0].knight) {
        EXPECT_EQ(k.posX, 320);
        EXPECT_EQ(k.posY, 360);
        EXPECT_EQ(k.facing, Facing_Right);
        EXPECT_EQ(k.knightIndex, 1);
        EXPECT_EQ(k.horseIndex, 0);
        EXPECT_EQ(k.weaponIndex, 1);
        EXPECT_EQ(k.frameCount, 1u) << "one Key_Action a frame";
        EXPECT_EQ(k.horseRect.x, 140);
        EXPECT_EQ(k.knightRect.y, 162);
    }
}

TEST_F(Arena, TheBackgroundIsAGridOfGreyCellsWithPurpleBandsEveryTenthColumnAndRow) {
    Frame_Driver limited(1);
    play(limited);
    struct Point {
        int x, y;
        _Rgb colour;
    };
    // Above the knights (their pictures start at y 162) and the panel.
    const Point points[] = {
        {0, 0, Bands},    {8, 8, Bands},    {9, 0, Lines},     {15, 15, Cells},  {19, 15, Lines},
        {15, 19, Lines},  {15, 5, Bands},   {105, 15, Bands},  {109, 15, Lines}, {115, 15, Cells},
        {15, 105, Bands}, {115, 105, Bands}, {115, 115, Cells}, {600, 55, Bands}, {635, 55, Cells},
        {639, 55, Lines}, {635, 99, Lines},  {500, 100, Bands}, {639, 0, Lines},
    };
    for (const Point& p : points) {
        EXPECT_EQ(pixelAt(testSystem().screen, p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(Arena, ThePanelShowsTheKnightAsItWasAtTheEndOfTheFrameBefore) {
    Frame_Driver limited(5);
    limited.press(0, SDLK_f); // polled in frame 1
    watch(limited);
    play(limited);
    // chiLevelRetard 20: chargeCount n gives 16 + 38n/20.
    EXPECT_EQ(knightColumn(0, [](const _Knight& k) { return k.chargeCount; }), (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<int> bars;
    for (const _Arena_Frame& f : trace) bars.push_back(f.barWidth);
    EXPECT_EQ(bars, (std::vector<int>{16, 17, 19, 21, 23}));
}

// Presses one a frame in order; each release comes the frame after its own press, not behind the
// other player's.
TEST_F(Arena, ABurstOfPressesIsTakenOnePerFrameInOrderAndEachReleaseAFrameAfterItsPress) {
    Frame_Driver limited(12);
    limited.push(0, keyEvent(SDL_KEYDOWN, SDLK_f));
    limited.push(0, keyEvent(SDL_KEYDOWN, SDLK_v));
    limited.push(0, keyEvent(SDL_KEYUP, SDLK_f));
    limited.push(0, keyEvent(SDL_KEYUP, SDLK_v));
    watch(limited);
    play(limited);
    const auto btnA = [](const _Knight& k) { return k.key.btnA; };
    EXPECT_EQ(frames(knightColumn(0, btnA), 1, 5), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(frames(knightColumn(1, btnA), 1, 5), (std::vector<int>{0, 1, 0, 0, 0}));
    // Each player's press and release is a one-frame tap: a strike each.
    const auto attacking = [](const _Knight& k) { return k.attacking; };
    EXPECT_EQ(frames(knightColumn(0, attacking), 1, 5), (std::vector<int>{0, 1, 1, 1, 1}));
    EXPECT_EQ(frames(knightColumn(1, attacking), 1, 5), (std::vector<int>{0, 0, 1, 1, 1}));
    // Each knight loaded its own sounds: one strike sound each, no chi.
    EXPECT_EQ(limited.soundCount(trace.back().knight[0].chiSound[0]), 1);
    EXPECT_EQ(limited.soundCount(trace.back().knight[1].chiSound[0]), 1);
    EXPECT_EQ(limited.sounds.size(), 2u);
}

TEST_F(Arena, SelectFreezesTheArenaAndSwallowsPlayerTwosPresses) {
    Frame_Driver limited(11);
    limited.press(0, SDLK_RIGHT); // player 1 rides right from frame 1
    limited.press(1, SDLK_l);     // player 2 rides right from frame 2
    limited.press(3, SDLK_SPACE); // polled in frame 4: the pause starts after its pacing
    limited.release(5, SDLK_l);   // polled by the pause, after pacing call 5: caught up with at 9
    limited.press(6, SDLK_v);     // lost as well
    limited.release(8, SDLK_SPACE);
    std::vector<Uint8> atPause, lastOfPause;
    watch(limited);
    limited.onFrame([&](int frame) {
        if (frame == 4) atPause = screenBytes(testSystem().screen);
        if (frame == 8) lastOfPause = screenBytes(testSystem().screen);
    });
    play(limited);

    const auto x = [](const _Knight& k) { return k.posX; };
    // Pacing calls 5 to 8 are the pause: nothing moves; the arena goes on at 9.
    EXPECT_EQ(knightColumn(0, x), (std::vector<int>{324, 328, 332, 336, 336, 336, 336, 336, 340, 344, 348}));
    EXPECT_EQ(knightColumn(1, x), (std::vector<int>{320, 324, 328, 332, 332, 332, 332, 332, 332, 332, 332}));
    EXPECT_TRUE(atPause == lastOfPause) << "the last frame stays on screen";
    EXPECT_EQ(trace.back().knight[1].key.right, 0) << "player 2's release during the pause is seen after it";
    EXPECT_EQ(trace.back().knight[1].key.btnA, 0) << "player 2's press during the pause was lost";
    EXPECT_EQ(trace.back().knight[0].frameCount, 7u);
    EXPECT_EQ(trace.back().knight[0].key.select, 0);
}

TEST_F(Arena, EscapeEndsTheGameAfterTheFrameThatReadsPlayerOnesEscKey) {
    struct Case {
        const char* name;
        SDLKey playerOneEsc;   // as the key redefinition screen may have left it
        SDLKey pressed;
        int endsAt;            // 0: the arena goes on
    };
    const Case cases[] = {
        {"Escape, from either player", SDLK_ESCAPE, SDLK_ESCAPE, 3},
        {"after redefinition, Escape no longer", SDLK_q, SDLK_ESCAPE, 0},
        {"after redefinition, the new key", SDLK_q, SDLK_q, 3},
        {"player 2's own keys cannot", SDLK_ESCAPE, SDLK_p, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState(testSystem());
        trace.clear();
        Frame_Driver limited(10);
        limited.press(2, c.pressed);
        limited.onFrame([&](int frame) {
            if (frame == 1) runningArena()->map[0].keyEsc = c.playerOneEsc;
        });
        play(limited);
        EXPECT_EQ(Game_Quit, c.endsAt != 0);
        EXPECT_EQ(Scene_Done, c.endsAt != 0);
        EXPECT_EQ(limited.frames(), c.endsAt ? c.endsAt : 10);
    }
}

TEST_F(Arena, AtTheMiddleOfATurnTheHorseIsDrawnOverTheRider) {
    const _Rgb Horse = {0, 200, 0}, Rider = {200, 0, 200};
    SDL_Surface* horse = solidPicture(100, 100, Horse);
    SDL_Surface* rider = solidPicture(100, 100, Rider);
    Frame_Driver limited(20);
    limited.press(0, SDLK_d); // B: player 1 turns to face left from frame 1
    std::vector<int> onTop, horseFrames;
    limited.onFrame([&](int frame) {
        _Arena_State* arena = runningArena();
        if (frame == 1) {
            // Player 1's knight as two overlapping squares (rider y 162..261, horse 222..321);
            // player 2's knight and both weapons draw nothing.
            _Knight& k = arena->knight[0];
            for (SDL_Surface*& p : k.horseImage) p = horse;
            for (SDL_Surface*& p : k.knightImage) p = rider;
            for (SDL_Surface*& p : k.weaponImage) p = nullptr;
            std::memset(arena->knight[1].horseImage, 0, sizeof arena->knight[1].horseImage);
            std::memset(arena->knight[1].knightImage, 0, sizeof arena->knight[1].knightImage);
            std::memset(arena->knight[1].weaponImage, 0, sizeof arena->knight[1].weaponImage);
            return;
        }
        horseFrames.push_back(arena->knight[0].horseFrame);
        onTop.push_back(pixelAt(testSystem().screen, 150, 240) == Horse ? 1 : 0);
    });
    play(limited);
    SDL_FreeSurface(horse);
    SDL_FreeSurface(rider);

    // Frames 2..20 of a turn begun in frame 1 (turnTimer 18): Rturn, Mturn, Lturn, then LNorm.
    EXPECT_EQ(horseFrames, runs({{5, 16}, {6, 15}, {5, 14}, {3, 7}}));
    EXPECT_EQ(onTop, runs({{5, 0}, {6, 1}, {5, 0}, {3, 0}}));
}

// What lies on top where all of a knight's pictures overlap: each knight is drawn horse, rider,
// chi (while its timer runs), weapon, chi2; knight 1 after knight 0.
TEST_F(Arena, AKnightsPicturesAreDrawnInOrderAndKnightOneOverKnightZero) {
    enum Part { Horse, Rider, Chi, Weapon, Chi2, Other_Rider, Part_Count };
    const _Rgb colours[Part_Count] = {{0, 200, 0},   {200, 0, 200}, {0, 0, 200},
                                      {200, 200, 0}, {0, 200, 200}, {200, 100, 0}};
    const char* const names[Part_Count] = {"horse", "rider", "chi", "weapon", "chi2", "knight 1's rider"};
    struct Case {
        const char* name;
        std::vector<Part> drawn;   // knight 0's parts that have a picture, and knight 1's rider
        bool chiRunning;           // knight 0's chi launched, so its timer runs
        Part onTop;
    };
    const Case cases[] = {
        {"the rider over the horse", {Horse, Rider}, false, Rider},
        {"the chi over the rider", {Horse, Rider, Chi}, true, Chi},
        {"no chi while its timer stands at 0", {Horse, Rider, Chi}, false, Rider},
        {"the weapon over the chi", {Horse, Rider, Chi, Weapon}, true, Weapon},
        {"the chi2 over the weapon", {Horse, Rider, Chi, Weapon, Chi2}, true, Chi2},
        {"knight 1 over all of knight 0", {Horse, Rider, Chi, Weapon, Chi2, Other_Rider}, true, Other_Rider},
    };
    // Every rectangle lies above and to the left of the probe: horse (140, 222), rider and weapon
    // (140, 162), chi (450, 188), chi2 (450, 197).
    SDL_Surface* pictures[Part_Count];
    for (int p = 0; p < Part_Count; ++p) pictures[p] = solidPicture(340, 100, colours[p]);
    const int probeX = 460, probeY = 230;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState(testSystem());
        const auto has = [&c](Part part) { return std::find(c.drawn.begin(), c.drawn.end(), part) != c.drawn.end(); };
        const auto pictureOf = [&](Part part) { return has(part) ? pictures[part] : nullptr; };
        _Rgb top{};
        Frame_Driver limited(2);
        limited.onFrame([&](int frame) {
            _Arena_State* arena = runningArena();
            if (frame == 2) {
                top = pixelAt(testSystem().screen, probeX, probeY);
                return;
            }
            // Set for frame 2: both knights at rest on the same spot, facing right.
            _Knight& k = arena->knight[0];
            for (SDL_Surface*& p : k.horseImage) p = pictureOf(Horse);
            for (SDL_Surface*& p : k.knightImage) p = pictureOf(Rider);
            for (SDL_Surface*& p : k.chiImage) p = pictureOf(Chi);
            for (SDL_Surface*& p : k.weaponImage) p = pictureOf(Weapon);
            k.chiActive = c.chiRunning; // launched at level 1: the chi starts in frame 2's Key_Action
            k.chiLevel = c.chiRunning ? 1 : 0;
            k.chiRect = {450, 188, 0, 0}; // where a chi that has run and ended was last shown
            k.chiFrame = 5;
            _Chi2_Slot& slot = k.chi2Slot[0];
            for (SDL_Surface*& p : slot.image) p = pictureOf(Chi2);
            if (has(Chi2)) {
                slot.active = 1;
                slot.timer = 1;
                slot.frame = 9;
                slot.rect = {450, 197, 0, 0};
            }
            _Knight& other = arena->knight[1];
            std::memset(other.horseImage, 0, sizeof other.horseImage);
            std::memset(other.weaponImage, 0, sizeof other.weaponImage);
            for (SDL_Surface*& p : other.knightImage) p = pictureOf(Other_Rider);
        });
        play(limited);
        EXPECT_EQ(top, colours[c.onTop]) << "expected " << names[c.onTop] << " on top";
    }
    for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
}
