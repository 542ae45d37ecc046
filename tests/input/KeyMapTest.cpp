#include <cstring>
#include <gtest/gtest.h>

#include "input/KeyMap.h"
#include "support/FrameDriver.h"

namespace {

struct Players {
    _Key_State_MP map[2];
    _Key_State key[2];

    Players() {
        std::memset(this, 0, sizeof *this);
        IniKey_MP_P1(map[0]);
        IniKey_MP_P2(map[1]);
    }
    void send(Uint8 type, SDLKey sym) {
        SDL_Event event = keyEvent(type, sym);
        for (int p = 0; p < 2; ++p) Check_Key_MP(event, map[p], key[p]);
    }
};

} // namespace

TEST(PlayerKeyMaps, DefaultsOfBothPlayers) {
    Players players;
    const Sint16 p1[] = {273, 274, 276, 275, 102, 100, 115, 97, 13, 32, 27, 0};
    const Sint16 p2[] = {105, 107, 106, 108, 118, 99, 120, 122, 111, 112, 27, 0};
    EXPECT_EQ(std::memcmp(&players.map[0], p1, sizeof p1), 0);
    EXPECT_EQ(std::memcmp(&players.map[1], p2, sizeof p2), 0);

    _Key_State_MP kept;
    std::memset(&kept, 0, sizeof kept);
    kept.keyMenu = SDLK_m;
    IniKey_MP_P1(kept);
    EXPECT_EQ(kept.keyMenu, SDLK_m) << "the defaults leave Menu as it was";
}

TEST(PlayerKeyMaps, EventsReachTheRightPlayers) {
    struct Case {
        const char* name;
        SDLKey sym;
        bool firstPressed, secondPressed;
        Uint8 _Key_State::*flag;
    };
    const Case cases[] = {
        {"Escape is both players' Esc", SDLK_ESCAPE, true, true, &_Key_State::esc},
        {"f is player 1's A only", SDLK_f, true, false, &_Key_State::btnA},
        {"v is player 2's A only", SDLK_v, false, true, &_Key_State::btnA},
        {"Space is player 1's Select", SDLK_SPACE, true, false, &_Key_State::select},
        {"p is player 2's Select", SDLK_p, false, true, &_Key_State::select},
        {"the unknown key is both players' undefined Menu", SDLK_UNKNOWN, true, true,
         &_Key_State::menu},
    };
    for (const Case& c : cases) {
        Players players;
        players.send(SDL_KEYDOWN, c.sym);
        EXPECT_EQ(players.key[0].*c.flag, c.firstPressed) << c.name;
        EXPECT_EQ(players.key[1].*c.flag, c.secondPressed) << c.name;
        players.send(SDL_KEYUP, c.sym);
        EXPECT_EQ(players.key[0].*c.flag, 0) << c.name;
        EXPECT_EQ(players.key[1].*c.flag, 0) << c.name;
    }
}

TEST(PlayerKeyMaps, UnusedKeysAndOtherEventsChangeNothing) {
    Players players;
    players.send(SDL_KEYDOWN, SDLK_F5);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    Check_Key_MP(mouse, players.map[0], players.key[0]); // a Menu key of 0 must not match it
    _Key_State zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&players.key[0], &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(&players.key[1], &zero, sizeof zero), 0);
}

TEST(PlayerKeyMaps, OneKeyMayDriveTwoControls) {
    Players players;
    players.map[0].keyA = SDLK_UP;
    players.send(SDL_KEYDOWN, SDLK_UP);
    EXPECT_TRUE(players.key[0].up && players.key[0].btnA);
    players.key[0].upHold = 4;
    players.key[0].btnAHold = 4;
    players.send(SDL_KEYUP, SDLK_UP);
    EXPECT_EQ(players.key[0].up + players.key[0].btnA + players.key[0].upHold + players.key[0].btnAHold, 0);
}
