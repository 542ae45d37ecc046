// The versus arena: two knights over the grid, one shared keyboard, one key event a frame (a key's
// release does not wait behind other keys' events). Player 1 pauses it with Select, leaves the game
// with Esc and reaches the tool screens through the hot keys.
#include "duel/Arena.h"

#include "duel/ArenaGrid.h"
#include "duel/ArenaState.h"
#include "duel/DrawPicture.h"
#include "duel/HotKeys.h"
#include "duel/Loadout.h"
#include "duel/StatusPanel.h"
#include "input/ScreenInput.h"
#include "shell/Pace.h"
#include "shell/System.h"

namespace {

_Arena_State* liveArena = nullptr;

// Clears the running arena however GL002 is left.
struct _Running_Arena_Guard {
    explicit _Running_Arena_Guard(_Arena_State& arena) { liveArena = &arena; }
    ~_Running_Arena_Guard() { liveArena = nullptr; }
    _Running_Arena_Guard(const _Running_Arena_Guard&) = delete;
    _Running_Arena_Guard& operator=(const _Running_Arena_Guard&) = delete;
};

// Horse under rider, except at the middle of a turn (Mturn), where the horse is drawn over the
// rider; then the chi while it shows, the weapon over it, and the running chi2 effects, each
// advanced right after it is drawn.
void drawKnight(_Knight& k, SDL_Surface* screen) {
    constexpr Uint16 Horse_Mid_Turn = 15;
    SDL_Surface* horse = k.horseImage[k.horseFrame];
    SDL_Surface* rider = k.knightImage[k.knightFrame];
    if (k.horseFrame == Horse_Mid_Turn) {
        drawPicture(rider, screen, k.knightRect);
        drawPicture(horse, screen, k.horseRect);
    } else {
        drawPicture(horse, screen, k.horseRect);
        drawPicture(rider, screen, k.knightRect);
    }
    if (k.chiTimer != 0) drawPicture(k.chiImage[k.chiFrame], screen, k.chiRect);
    drawPicture(k.weaponImage[k.knightFrame], screen, k.weaponRect);
    for (short s = 0; s < Chi2_Slot_Count; ++s) {
        _Chi2_Slot& slot = k.chi2Slot[s];
        if (!slot.active) continue;
        drawPicture(slot.image[slot.frame], screen, slot.rect);
        k.AttackChi2(k, s);
    }
}

// What the arena reads: both players' keys and pads into their knights, and the hot keys, which
// act once the frame is over. One event a frame, and the releases that would otherwise wait behind
// it; a burst waits in the game's queue for the frames that follow. First, controls whose release
// was lost are let go: after a pause or a tool screen this brings both players' keys in line with
// the keyboard and the pads, before either knight reads them.
_Screen_Input duelInput(_Arena_State& arena) {
    _Screen_Input input;
    input.feeds = {{&arena.knight[0].key, &arena.map[0], Player_One}, {&arena.knight[1].key, &arena.map[1], Player_Two}};
    input.alsoReads = hotKeySyms();
    return input;
}

// While player 1 holds Select only player 1's controls are read, and the hot keys. Player 2's
// presses in the meantime are lost (they change nothing here, so they take no frame's turn);
// releases are caught up with when the arena goes on.
_Screen_Input pauseInput(_Arena_State& arena) {
    _Screen_Input input = duelInput(arena);
    input.feeds.pop_back();
    return input;
}

// While player 1 holds Select nothing is drawn and nothing moves. A Select whose release was lost
// still ends the pause.
void holdWhileSelected(_System& system, _Arena_State& arena, const _Screen_Input& pause, SDLKey& hotKey) {
    while (arena.knight[0].key.select) {
        Game_Pace();
        noticeHotKeys(takeFrameInput(system, pause), hotKey);
    }
}

} // namespace

_Arena_State* runningArena() { return liveArena; }

void GL002(_System& system, _Database& database) {
    _Arena_State arena{};
    _Running_Arena_Guard running(arena);
    for (_Knight& knight : arena.knight) IniHero01(knight, database);
    IniKey_MP_P1(arena.map[0]);
    IniKey_MP_P2(arena.map[1]);
    arena.background = makeGrid(system.screen);
    Scene_Done = false;
    SDLKey hotKey = SDLK_UNKNOWN;
    const _Screen_Input duel = duelInput(arena);
    const _Screen_Input pause = pauseInput(arena);

    while (!Scene_Done) {
        drawGrid(arena.background, system.screen);
        ShowPanel(arena.knight[0], system); // under both knights
        noticeHotKeys(takeFrameInput(system, duel), hotKey);
        for (_Knight& knight : arena.knight) {
            knight.Key_Action(knight);
            drawKnight(knight, system.screen);
        }
        SDL_Flip(system.screen);
        Game_Pace();
        if (arena.knight[0].key.esc) Game_Quit = Scene_Done = true; // the game ends after this frame
        holdWhileSelected(system, arena, pause, hotKey);
        runHotKeys(system, database, arena.knight[0], arena.map[0], hotKey);
    }
}
