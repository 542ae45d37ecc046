// The line of pressed flags along the top of both tool screens.
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "support/TestSystem.h"
#include "text/FontFolder.h"
#include "text/ToolScreen.h"

namespace {

// A font in which every character is a block of its own shade (alpha = its code), so two texts
// draw alike only when they are the same text.
_Font_Files shadeFont() {
    // The sheet holds one byte a pixel in 16 by 16 cells, sixteen to a row, and the formula gives
    // each cell its own number. '0' is code 48, so x 0 to 15, y 48 to 63 holds 48, and '1' next to
    // it holds 49.
    _Font_Files files;
    files.ini = "256";
    files.raw.assign(256 * 256, 0);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) files.raw[size_t(y) * 256 + size_t(x)] = Uint8((y / 16) * 16 + x / 16);
    }
    files.widths.assign(256, 8);
    return files;
}

// An off-screen strip that frees its surface when it goes out of scope. Each one starts black, so
// two strips differ only where their text differs.
struct Drawn {
    SDL_Surface* surface;
    Drawn() : surface(SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 20, 32, 0xFF0000, 0xFF00, 0xFF, 0)) {
        SDL_FillRect(surface, nullptr, 0);
    }
    ~Drawn() { SDL_FreeSurface(surface); }
    // The copy takes in the black around the text too, so a line drawn at the wrong position fails
    // just as a wrong character does.
    std::vector<Uint8> bytes() const {
        const Uint8* pixels = static_cast<const Uint8*>(surface->pixels);
        return std::vector<Uint8>(pixels, pixels + surface->pitch * surface->h);
    }
};

} // namespace

TEST(ToolScreenKeyLine, ShowsTenFlagsInTheirOrderAtTheTopOfTheScreen) {
    testSystem();
    _Temp_Folder temp;
    SDLFont* font = initFont(writeFontFolder(temp.path / "shades", shadeFont()).c_str(), 255, 255, 255);
    ASSERT_NE(font, nullptr);
    Drawn zero, one;
    drawString(zero.surface, font, 0, 0, "0");
    drawString(one.surface, font, 0, 0, "1");
    // The cases below differ only in their digits, so with a font that drew 0 and 1 alike they
    // would prove nothing.
    ASSERT_FALSE(zero.bytes() == one.bytes()) << "the font tells a set flag from a clear one";
    struct Case {
        Uint8 _Key_State::*flag;  // the one flag set; null for none
        const char* shown;
    };
    // esc and menu expect the same text as no flag at all, because the line has no place for them.
    const Case cases[] = {
        {nullptr, "u:0 d:0 l:0 r:0 a:0 b:0 c:0 d:0 S:0 R:0 "},
        {&_Key_State::up, "u:1 d:0 l:0 r:0 a:0 b:0 c:0 d:0 S:0 R:0 "},
        {&_Key_State::down, "u:0 d:1 l:0 r:0 a:0 b:0 c:0 d:0 S:0 R:0 "},
        {&_Key_State::left, "u:0 d:0 l:1 r:0 a:0 b:0 c:0 d:0 S:0 R:0 "},
        {&_Key_State::right, "u:0 d:0 l:0 r:1 a:0 b:0 c:0 d:0 S:0 R:0 "},
        {&_Key_State::btnA, "u:0 d:0 l:0 r:0 a:1 b:0 c:0 d:0 S:0 R:0 "},
        {&_Key_State::btnB, "u:0 d:0 l:0 r:0 a:0 b:1 c:0 d:0 S:0 R:0 "},
        {&_Key_State::btnC, "u:0 d:0 l:0 r:0 a:0 b:0 c:1 d:0 S:0 R:0 "},
        {&_Key_State::btnD, "u:0 d:0 l:0 r:0 a:0 b:0 c:0 d:1 S:0 R:0 "},
        {&_Key_State::select, "u:0 d:0 l:0 r:0 a:0 b:0 c:0 d:0 S:1 R:0 "},
        {&_Key_State::start, "u:0 d:0 l:0 r:0 a:0 b:0 c:0 d:0 S:0 R:1 "},
        {&_Key_State::esc, "u:0 d:0 l:0 r:0 a:0 b:0 c:0 d:0 S:0 R:0 "},
        {&_Key_State::menu, "u:0 d:0 l:0 r:0 a:0 b:0 c:0 d:0 S:0 R:0 "},
    };
    for (const Case& c : cases) {
        _Key_State key;
        std::memset(&key, 0, sizeof key);
        // Set in each case, so a line that read the counters would not match the expected text.
        key.upHold = key.btnAHold = 7; // counters are not shown
        if (c.flag) key.*c.flag = 1;
        Drawn keyLine, text;
        drawKeyLine(keyLine.surface, font, key);
        drawString(text.surface, font, 200, 0, "%s", c.shown);
        EXPECT_TRUE(keyLine.bytes() == text.bytes()) << "expected \"" << c.shown << "\" at (200, 0)";
    }
    freeFont(font);
}
