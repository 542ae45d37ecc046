/*
 * Tests the bitmap font from its files to the drawn pixels. Each test writes a small font folder
 * of its own, loads it with initFont and checks glyph rectangles, drawn blocks, text widths or the
 * bytes of the sheet. The glyph data is chosen so that a wrong cut, tint or rounding changes a
 * checked value. testSystem comes first in each test, because the fonts and surfaces need SDL
 * running.
 */
#include <gtest/gtest.h>
#include <string>

#include "support/Pixels.h"
#include "support/TestSystem.h"
#include "text/Font.h"
#include "text/FontFolder.h"

namespace {

// A 256-pixel sheet, all glyphs 9 wide: grey (alpha 128) everywhere except columns 20..30 of the
// cell of 'A' (x 16..31, y 64..79), which are opaque, so any other cut of the sheet shows grey.
_Font_Files letterAFont() {
    _Font_Files files;
    files.ini = "256";
    files.raw.assign(256 * 256, 128);
    for (int y = 64; y < 80; ++y) {
        // Columns 20..30 are 11 pixels, two more than the width of 9, and are exactly the cut
        // expected for 'A' in the tests below.
        for (int x = 20; x <= 30; ++x) files.raw[y * 256 + x] = 255;
    }
    files.widths.assign(256, 9);
    return files;
}

// The alpha mask is 0, so the surface is opaque and shows what blending made of the glyph. The
// caller frees it.
SDL_Surface* blackSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(surface, nullptr, 0);
    return surface;
}

// Every pixel of `surface` lit (white) inside the columns [left, right] of rows [top, bottom], black
// elsewhere; returns the number of pixels that differ.
int pixelsOutsideBlock(SDL_Surface* surface, int left, int right, int top, int bottom) {
    int wrong = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // Bounds are inclusive. With left past right, as in (1, 0, 1, 0), no pixel is inside
            // and the whole surface has to be black.
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            const _Rgb expected = inside ? _Rgb{255, 255, 255} : _Rgb{0, 0, 0};
            if (!(pixelAt(surface, x, y) == expected)) ++wrong;
        }
    }
    return wrong;
}

} // namespace

TEST(BitmapFont, CellsAndGlyphRectanglesOfTheSheet) {
    testSystem();
    _Temp_Folder temp;
    SDLFont* font = initFont(writeFontFolder(temp.path / "f", letterAFont()).c_str(), 255, 255, 255);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->sheetSize, 256);
    EXPECT_EQ(font->cellSize, 16);
    ASSERT_NE(font->sheet, nullptr);
    EXPECT_EQ(font->sheet->w, 256);

    struct Case {
        unsigned char code;
        int width;
        SDL_Rect expected;
    };
    // Code 65 lies in column 65 % 16 = 1 and row 65 / 16 = 4, so its cell starts at (16, 64). The
    // expected rectangles are centred in the cell and 2 wider than the glyph: for width 9, x is 16
    // + 8 - 9 / 2 = 20 and w is 11.
    const Case cases[] = {
        {65, 16, {16, 64, 18, 16}}, // a full-cell glyph starts at its cell's corner
        {65, 9, {20, 64, 11, 16}},
        {65, 0, {24, 64, 2, 16}},
        {0, 9, {4, 0, 11, 16}},
        {255, 9, {244, 240, 11, 16}},
    };
    for (const Case& c : cases) {
        // Overwriting the width in the loaded font lets one font serve every case.
        font->glyphWidths[c.code] = c.width;
        const SDL_Rect rect = glyphSourceRect(*font, c.code);
        EXPECT_EQ(rect.x, c.expected.x) << int(c.code) << " width " << c.width;
        EXPECT_EQ(rect.y, c.expected.y) << int(c.code);
        EXPECT_EQ(rect.w, c.expected.w) << int(c.code);
        EXPECT_EQ(rect.h, c.expected.h) << int(c.code);
    }
    freeFont(font);
}

TEST(BitmapFont, DrawsGlyphsFromTheirRectanglesAndAdvancesThePen) {
    testSystem();
    _Temp_Folder temp;
    SDLFont* font = initFont(writeFontFolder(temp.path / "f", letterAFont()).c_str(), 255, 255, 255);
    ASSERT_NE(font, nullptr);
    SDL_Surface* target = blackSurface(160, 60);

    // White tint at alpha 255 gives pure white. A cut shifted by one column would bring in alpha
    // 128, which on black is neither white nor black and is counted as wrong.
    drawString(target, font, 100, 20, "A");
    EXPECT_EQ(pixelsOutsideBlock(target, 100, 110, 20, 35), 0) << "x 20 y 64 w 11 h 16 blitted to (100, 20)";
    EXPECT_EQ(stringWidth(font, "A"), 9);

    SDL_FillRect(target, nullptr, 0);
    drawString(target, font, 100, 20, "%c%s", 'A', "A");
    // The pen moves by 9 while the cut is 11 wide, so the second A covers 109..119 and overlaps
    // the first by two columns.
    EXPECT_EQ(pixelsOutsideBlock(target, 100, 119, 20, 35), 0) << "the second A starts at 109";
    EXPECT_EQ(stringWidth(font, "%s", "AA"), 18);

    SDL_FillRect(target, nullptr, 0);
    drawString(target, font, 100, 20, "%s", "");
    EXPECT_EQ(pixelsOutsideBlock(target, 1, 0, 1, 0), 0) << "an empty text draws nothing";
    EXPECT_EQ(stringWidth(font, "%s", ""), 0);

    // The surface is still black from the empty text, so the same check shows that nothing was
    // drawn.
    drawString(target, nullptr, 100, 20, "A");
    EXPECT_EQ(pixelsOutsideBlock(target, 1, 0, 1, 0), 0) << "a font that failed to load draws nothing";
    EXPECT_EQ(stringWidth(nullptr, "AAA"), 0);
    freeFont(nullptr);

    const std::string tooLong(3000, 'A');
    EXPECT_EQ(stringWidth(font, "%s", tooLong.c_str()), (Font_Text_Size - 1) * 9) << "cut at 1023 characters";
    // Most of this text lies beyond the right edge of the surface; the test asks only that the
    // call returns.
    drawString(target, font, 0, 0, "%s", tooLong.c_str());

    SDL_FreeSurface(target);
    freeFont(font);
}

TEST(BitmapFont, TintAndAlphaAreBakedIntoTheSheet) {
    testSystem();
    _Temp_Folder temp;
    _Font_Files files;
    // A 16-pixel sheet has cells of one pixel, so the first bytes of font.raw are easy to follow
    // into the sheet.
    files.ini = "16";
    files.raw.assign(16 * 16, 200);
    files.raw[0] = 255;
    files.raw[1] = 1;
    files.raw[2] = 0;
    files.widths.assign(256, 1);
    const std::string folder = writeFontFolder(temp.path / "f", files);

    SDLFont* half = initFont(folder.c_str(), 255, 255, 255, 0.5f);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->cellSize, 1);
    // Each pixel takes four bytes with alpha last, so 3, 7, 11 and 15 are the alphas of the first
    // four pixels. At factor 0.5, 255 becomes 127 and 1 becomes 0, as fractions are dropped; 200
    // becomes 100.
    EXPECT_EQ(half->pixels[3], 127);
    EXPECT_EQ(half->pixels[7], 0);
    EXPECT_EQ(half->pixels[11], 0);
    EXPECT_EQ(half->pixels[15], 100);
    freeFont(half);

    // Rounding would turn 235.9 into 236, so two equal channels of 235 prove that the fraction is
    // cut off.
    SDLFont* yellow = initFont(folder.c_str(), 235.9f, 235.2f, 0.0f);
    ASSERT_NE(yellow, nullptr);
    int untinted = 0;
    for (int i = 0; i < 16 * 16; ++i) {
        const unsigned char* pixel = yellow->pixels + i * 4;
        if (pixel[0] != 235 || pixel[1] != 235 || pixel[2] != 0) ++untinted;
    }
    EXPECT_EQ(untinted, 0) << "every pixel takes the tint, fractions dropped";
    EXPECT_EQ(yellow->pixels[3], 255) << "at factor 1 the alpha is the file's byte";
    // Blue is summed over the SDL surface, not just the font's own bytes, so one pixel with any
    // blue left in it fails the test.
    int blueInSheet = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Rows are found by pitch, since a surface may pad them.
            const Uint8* row = static_cast<const Uint8*>(yellow->sheet->pixels) + y * yellow->sheet->pitch;
            Uint8 r, g, b, a;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], yellow->sheet->format, &r, &g, &b, &a);
            blueInSheet += b;
        }
    }
    EXPECT_EQ(blueInSheet, 0);
    freeFont(yellow);
}

TEST(BitmapFont, MissingAndShortFiles) {
    testSystem();
    _Temp_Folder temp;
    _Font_Files noIni = letterAFont();
    noIni.withIni = false;
    _Font_Files noRaw = letterAFont();
    noRaw.withRaw = false;
    // Every variant gets a folder of its own: writeFontFolder skips a file that is left out but
    // does not delete one written there before.
    EXPECT_EQ(initFont(writeFontFolder(temp.path / "noIni", noIni).c_str(), 1, 2, 3), nullptr);
    EXPECT_EQ(initFont(writeFontFolder(temp.path / "noRaw", noRaw).c_str(), 1, 2, 3), nullptr);
    EXPECT_EQ(initFont((temp.path / "absent").string().c_str(), 1, 2, 3), nullptr);

    _Font_Files noWidths = letterAFont();
    noWidths.withWidths = false;
    SDLFont* cells = initFont(writeFontFolder(temp.path / "noDat", noWidths).c_str(), 1, 2, 3);
    ASSERT_NE(cells, nullptr);
    for (int code : {0, 65, 255}) EXPECT_EQ(cells->glyphWidths[code], 16) << "without widths a glyph is a cell";
    EXPECT_EQ(stringWidth(cells, "AB"), 32);
    freeFont(cells);

    _Font_Files shortFiles;
    shortFiles.ini = "16";
    // Ten bytes of alpha and three widths, so index 9 and index 2 are the last ones read from the
    // files, and the next ones show the filler.
    shortFiles.raw.assign(10, 7);
    shortFiles.widths.assign(3, 4);
    SDLFont* padded = initFont(writeFontFolder(temp.path / "short", shortFiles).c_str(), 1, 2, 3);
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->pixels[9 * 4 + 3], 7);
    EXPECT_EQ(padded->pixels[10 * 4 + 3], 255) << "bytes past the end of font.raw read as 255";
    EXPECT_EQ(padded->glyphWidths[2], 4);
    EXPECT_EQ(padded->glyphWidths[3], 255) << "widths past the end of font.dat read as 255";
    // Both characters have the filler width of 255, far wider than the 16-pixel sheet. Drawing
    // them only has to return.
    drawString(testSystem().screen, padded, 0, 0, "\x03\xff");
    freeFont(padded);
}

TEST(BitmapFont, RefusesSheetSizesThatAreNotWholeGridsWithinTheLimit) {
    testSystem();
    _Temp_Folder temp;
    struct Case {
        const char* ini;
        bool loads;
    };
    // 8, 17 and 255 are not multiples of 16. 4112 is 257 * 16 and 8192 is 512 * 16, whole grids
    // but past the limit, and the negative ones are multiples of 16 too. Leading blanks, a plus
    // sign and trailing text are accepted, and of two numbers the first counts.
    const Case cases[] = {
        {"", false},       {"   \n", false},  {"size 256", false}, {"0", false},
        {"-16", false},    {"-4096", false},  {"8", false},        {"17", false},
        {"255", false},    {"4112", false},   {"8192", false},     {"99999999999999999999", false},
        {"16", true},      {"  +32 trailing", true}, {"\n48\n64", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        _Font_Files files;
        files.ini = c.ini;
        files.withRaw = true;
        // 4096 bytes cover the largest sheet that loads here, 48 * 48 = 2304, so no accepted case
        // depends on filler.
        files.raw.assign(64 * 64, 9);
        files.widths.assign(256, 3);
        SDLFont* font = initFont(writeFontFolder(temp.path / std::to_string(n++), files).c_str(), 1, 2, 3);
        EXPECT_EQ(font != nullptr, c.loads) << "font.ini \"" << c.ini << "\"";
        if (font) {
            EXPECT_EQ(font->cellSize * 16, font->sheetSize) << c.ini;
        }
        // A refused font is null, which freeFont accepts.
        freeFont(font);
    }
}

TEST(BitmapFont, AFolderNameTooLongForThePathIsNotOpened) {
    testSystem();
    _Temp_Folder temp;
    // The real folder exists; only its name is longer than the path buffer holds.
    std::filesystem::path deep = temp.path;
    while (deep.string().size() < Font_Path_Size + 10) deep /= "deeper";
    // The folder gets a complete font, so a missing file cannot be the reason for the null below.
    const std::string folder = writeFontFolder(deep, letterAFont());
    EXPECT_EQ(initFont(folder.c_str(), 1, 2, 3), nullptr);
}

TEST(BitmapFont, EveryLoadedFontIsCountedBackOnRelease) {
    testSystem();
    _Temp_Folder temp;
    const std::string folder = writeFontFolder(temp.path / "f", letterAFont());
    // The tally runs on across the tests of a program, so only the difference from this point is
    // compared.
    const _Font_Tally before = fontTally;
    SDLFont* first = initFont(folder.c_str(), 1, 2, 3);
    SDLFont* second = initFont(folder.c_str(), 4, 5, 6);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each colour is a font of its own: loading the second leaves the first in its own colour.
    const auto colourOf = [](const SDLFont* font) {
        Uint8 r, g, b;
        // One pixel is enough, because the tint is the same all over the sheet and SDL_GetRGB
        // leaves the alpha out.
        SDL_GetRGB(*static_cast<const Uint32*>(font->sheet->pixels), font->sheet->format, &r, &g, &b);
        return _Rgb{r, g, b};
    };
    EXPECT_EQ(colourOf(first), (_Rgb{1, 2, 3}));
    EXPECT_EQ(colourOf(second), (_Rgb{4, 5, 6}));
    freeFont(first);
    freeFont(second);
    EXPECT_EQ(fontTally.loaded - before.loaded, 2u);
    EXPECT_EQ(fontTally.released - before.released, 2u);
}
