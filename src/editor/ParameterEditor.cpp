#include "editor/ParameterEditor.h"

#include "duel/DrawPicture.h"
#include "duel/Knight.h"
#include "editor/EditorPages.h"
#include "input/Controls.h"
#include "input/KeyMap.h"
#include "input/ScreenInput.h"
#include "shell/Pace.h"
#include "shell/System.h"
#include "text/MenuFonts.h"
#include "text/ToolScreen.h"

namespace {

constexpr int Label_X = 110;
constexpr int Cursor_X = 100;
constexpr int Last_Page = Editor_Page_Count - 1;

// Title at y 20, line n at 20 + 20 n.
int lineY(int line) { return 20 + 20 * line; }

void blitAt(SDL_Surface* screen, SDL_Surface* image, int x, int y) {
    SDL_Rect at = {Sint16(x), Sint16(y), 0, 0};
    drawPicture(image, screen, at);
}

void drawPage(SDL_Surface* screen, const _Knight& knight, _Font& fonts) {
    for (int line = 0; line <= editorLineCount(knight.opMenu); ++line) {
        drawString(screen, editorLineFont(fonts, knight.opMenu, line), Label_X, lineY(line), "%s",
                   editorLineText(knight, knight.opMenu, line).c_str());
    }
    if (knight.opMenu == 2) blitAt(screen, knight.weaponIcon, 320, 40);
    drawString(screen, fonts.red, 360, 10, "opMenu:%2d opItem:%2d", knight.opMenu, knight.opItem);
    drawKeyLine(screen, fonts.green, knight.key);
}

// The face, the horse, and the rider with the weapon over it.
void drawLoadout(SDL_Surface* screen, const _Knight& knight) {
    blitAt(screen, knight.faceImage[0], 430, 25);
    blitAt(screen, knight.horseImage[0], 300, 310);
    blitAt(screen, knight.knightImage[0], 300, 250);
    blitAt(screen, knight.weaponImage[0], 300, 250);
}

const SDLKey Close_Key = SDLK_q;

bool closesEditor(const std::vector<_Input_Event>& events) {
    for (const _Input_Event& event : events) {
        if (event.kind == _Input_Kind::Key && event.sym == Close_Key) return true;
    }
    return false;
}

// The fixed keys and player 1's pad into the knight edited, and the close key. Nothing is let go
// here: the knight's keys were pressed through player 1's key map, which the editor does not read,
// and the arena lets go of their lost releases when it goes on. The editor's frame step counts.
_Screen_Input editorInput(_Knight& knight) {
    _Screen_Input input;
    input.feeds = {{&knight.key, &Fixed_Key_Map, Player_One}};
    input.alsoReads = {Close_Key};
    input.letGoLost = false;
    return input;
}

} // namespace

void Player_Editor(_System& system, _Knight& knight, _Database& database) {
    _Font fonts;
    bool running = true;
    _Growing_Box box = startGrowingBox();
    knight.opItem = 0;
    knight.opMenu = 0;
    const _Screen_Input input = editorInput(knight);

    while (running) {
        growBox(box);
        fillBox(system.screen, box);
        drawPage(system.screen, knight, fonts);
        const bool closing = closesEditor(takeFrameInput(system, input));
        Player_Editor_op(system, knight, database, fonts);
        drawLoadout(system.screen, knight);
        SDL_Flip(system.screen);
        Game_Pace();
        if (closing) running = false;
    }
}

void Player_Editor_op(_System& system, _Knight& knight, _Database& database, _Font& fonts) {
    _Key_State& key = knight.key;
    advanceHoldCounters(key);

    // Up and Down move the line once, on the third frame held; Left and Right act at once.
    if (key.up && key.upHold == 3) --knight.opItem;
    if (key.down && key.downHold == 3) ++knight.opItem;
    if (key.left && key.leftHold == 1) {
        if (knight.opItem != 0) --knight.opItem;
        else --knight.opMenu;
    }
    if (key.right && key.rightHold == 1) {
        if (knight.opItem != 0) ++knight.opItem;
        else ++knight.opMenu;
    }

    if (knight.opMenu < 0) knight.opMenu = Last_Page;
    if (knight.opMenu > Last_Page) knight.opMenu = 0;
    // The empty page has no lines to wrap over.
    if (knight.opMenu != Last_Page) {
        const int lines = editorLineCount(knight.opMenu);
        if (knight.opItem < 0) knight.opItem = Sint16(lines);
        if (knight.opItem > lines) knight.opItem = 0;
    }

    if (key.btnA && key.btnAHold == 1) applyEditorButton(knight, database, knight.opMenu, knight.opItem, true);
    if (key.btnB && key.btnBHold == 1) applyEditorButton(knight, database, knight.opMenu, knight.opItem, false);

    if (knight.opItem >= 1 && knight.opItem <= 9) {
        drawString(system.screen, fonts.cyan, Cursor_X, lineY(knight.opItem), "o");
    }
}
