#include "input/KeyRedefine.h"

#include <cstdio>

#include "input/KeyMap.h"
#include "input/ScreenInput.h"
#include "shell/Pace.h"
#include "shell/System.h"
#include "text/MenuFonts.h"
#include "text/ToolScreen.h"

namespace {

constexpr Sint16 Done_Row = 12;
constexpr Sint16 Row_Count = 13;

enum : Sint16 { Browsing = 0, Armed = 1, Waiting_For_Key = 2 };

struct _Key_Row {
    int y;
    const char* format;
    SDLFont* _Font::*font;
    Sint16 _Key_State_MP::*field; // null on "Done & Exit"
};

// Select is listed before Start, the other way round from the map.
const _Key_Row Key_Rows[Row_Count] = {
    {20, "Up : %3d", &_Font::white, &_Key_State_MP::keyUp},
    {40, "Down : %3d", &_Font::white, &_Key_State_MP::keyDown},
    {60, "Left : %3d", &_Font::white, &_Key_State_MP::keyLeft},
    {80, "Right : %3d", &_Font::white, &_Key_State_MP::keyRight},
    {100, "Button A : %3d", &_Font::cyan, &_Key_State_MP::keyA},
    {120, "Button B : %3d", &_Font::cyan, &_Key_State_MP::keyB},
    {140, "Button C : %3d", &_Font::cyan, &_Key_State_MP::keyC},
    {160, "Button D : %3d", &_Font::cyan, &_Key_State_MP::keyD},
    {180, "Select : %3d", &_Font::green, &_Key_State_MP::keySelect},
    {200, "Start : %3d", &_Font::green, &_Key_State_MP::keyStart},
    {220, "Esc : %3d", &_Font::green, &_Key_State_MP::keyEsc},
    {240, "Menu : %3d", &_Font::green, &_Key_State_MP::keyMenu},
    {280, "Done & Exit", &_Font::red, nullptr},
};

void drawScreen(_System& system, const _Key_State_MP& map, _Font& fonts) {
    for (int row = 0; row < Row_Count; ++row) {
        const _Key_Row& line = Key_Rows[row];
        drawString(system.screen, fonts.*line.font, 110, line.y, "%s", keyRowText(map, row).c_str());
    }
    if (system.redefItem >= 0 && system.redefItem < Row_Count) {
        drawString(system.screen, fonts.cyan, 100, Key_Rows[system.redefItem].y, "o");
    }
    if (system.redefState == Waiting_For_Key) {
        drawString(system.screen, fonts.white, 140, 300, "------- Please Pick up a key -------");
    }
    drawKeyLine(system.screen, fonts.red, system.key);
}

bool freshPress(Uint8 flag, Uint16 hold) { return flag && hold == 1; }

} // namespace

std::string keyRowText(const _Key_State_MP& map, int row) {
    if (row < 0 || row >= Row_Count) return std::string();
    const _Key_Row& line = Key_Rows[row];
    if (!line.field) return line.format;
    char text[32];
    std::snprintf(text, sizeof text, line.format, int(map.*line.field));
    return text;
}

void KeyReDefine(_System& system, _Key_State_MP& map) {
    _Font fonts;
    bool running = true;
    _Growing_Box box = startGrowingBox();
    system.redefItem = 0;
    system.redefState = Browsing;
    // The edited map into the system's key state, which the screen shares with the title: a control
    // left held there, or let go while the arena ran, is let go here first. Every key counts here:
    // any release arms the capture and any press is captured. The screen is the keyboard's.
    _Screen_Input input;
    input.feeds = {{&system.key, &map, No_Pad}};
    input.everyKey = true;

    while (running) {
        growBox(box);
        fillBox(system.screen, box);
        drawScreen(system, map, fonts);
        Key_Action_ReDef(system, map, takeFrameInput(system, input));
        if (system.redefItem == Done_Row && freshPress(system.key.btnA, system.key.btnAHold)) {
            running = false;
        }
        SDL_Flip(system.screen);
        Game_Pace();
    }
}

void Key_Action_ReDef(_System& system, _Key_State_MP& map, const std::vector<_Input_Event>& events) {
    _Key_State& key = system.key;
    advanceHoldCounters(key);

    const bool browsing = system.redefState == Browsing;
    if (browsing) {
        if (freshPress(key.up, key.upHold)) --system.redefItem;
        if (freshPress(key.down, key.downHold)) ++system.redefItem;
        if (freshPress(key.left, key.leftHold)) --system.redefItem;
        if (freshPress(key.right, key.rightHold)) ++system.redefItem;
    }
    if (system.redefItem < 0) system.redefItem = Done_Row;
    if (system.redefItem > Done_Row) system.redefItem = 0;

    // Once a row is armed, a release (A's own, or any other) opens the wait, and the next key
    // pressed, whatever it is, becomes the row's key. Each event of the frame counts, in order: a
    // frame may hand on a release that waited and, after it, the new key.
    for (const _Input_Event& event : events) {
        if (event.kind != _Input_Kind::Key) continue;
        if (system.redefState == Armed && !event.down) {
            system.redefState = Waiting_For_Key;
        } else if (system.redefState == Waiting_For_Key && event.down && system.redefItem >= 0 &&
                   system.redefItem < Done_Row) {
            map.*Key_Rows[system.redefItem].field = event.sym;
            system.redefState = Browsing;
        }
    }
    // Button A arms the row only in a frame that began browsing: a key just taken, A's own key
    // too, does not arm it again, and a release handed on before A's press does not count as the
    // release the armed row waits for.
    if (browsing && system.redefItem != Done_Row && freshPress(key.btnA, key.btnAHold)) {
        system.redefState = Armed;
    }
}
