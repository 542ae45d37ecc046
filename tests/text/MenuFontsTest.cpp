/*
 * Tests the set of menu fonts as a whole: which tint and sheet size each member gets, that the set
 * frees what it loaded, and that missing folders leave it usable. The set looks for its folders
 * from the working folder, so each test changes that before building a _Font, and an inner block
 * ends the set's life before the final steps.
 */
#include <gtest/gtest.h>

#include "support/TestSystem.h"
#include "text/FontFolder.h"
#include "text/MenuFonts.h"

namespace {

struct Tint {
    int r, g, b;
};

// The tint of a font, read from its first pixel; -1 when any pixel of the sheet differs.
Tint tintOf(const SDLFont* font) {
    const unsigned char* pixels = font->pixels;
    // Alpha is left out of the comparison, as it carries the glyph shapes and differs from pixel
    // to pixel.
    for (int i = 1; i < font->sheetSize * font->sheetSize; ++i) {
        const unsigned char* pixel = pixels + i * 4;
        if (pixel[0] != pixels[0] || pixel[1] != pixels[1] || pixel[2] != pixels[2]) return {-1, -1, -1};
    }
    return {pixels[0], pixels[1], pixels[2]};
}

} // namespace

TEST(MenuFonts, SevenTintedFontsFromTheTwoFolders) {
    testSystem();
    _Font_Tree tree;
    const _Font_Tally before = fontTally;
    {
        // Built only after _Font_Tree has moved the working folder, or the block fonts would not
        // be found.
        _Font fonts;
        struct Case {
            const char* name;
            SDLFont* font;
            Tint tint;
            int sheetSize;
        };
        const Case cases[] = {
            {"white", fonts.white, {255, 255, 255}, 256},  {"red", fonts.red, {255, 125, 125}, 256},
            {"bigRed", fonts.bigRed, {255, 125, 125}, 512}, {"yellow", fonts.yellow, {235, 235, 0}, 256},
            {"green", fonts.green, {0, 230, 100}, 256},    {"cyan", fonts.cyan, {25, 245, 255}, 256},
            {"violet", fonts.violet, {230, 160, 255}, 256},
        };
        for (const Case& c : cases) {
            ASSERT_NE(c.font, nullptr) << c.name;
            const Tint tint = tintOf(c.font);
            EXPECT_EQ(tint.r, c.tint.r) << c.name;
            EXPECT_EQ(tint.g, c.tint.g) << c.name;
            EXPECT_EQ(tint.b, c.tint.b) << c.name << " (yellow has blue 0 in every pixel)";
            // The sheet size tells the folders apart: 256 comes from size1, 512 from size5.
            EXPECT_EQ(c.font->sheetSize, c.sheetSize) << c.name << ": size5 holds the big font";
        }
        EXPECT_EQ(fontTally.loaded - before.loaded, 7u);
    }
    // The block above has ended, so the set's destructor has already run.
    EXPECT_EQ(fontTally.released - before.released, 7u) << "the set releases its fonts";
}

TEST(MenuFonts, MissingFoldersLeaveNullMembersThatDrawNothing) {
    testSystem();
    _Temp_Folder empty;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(empty.path);
    {
        _Font fonts;
        for (SDLFont* font : {fonts.white, fonts.red, fonts.bigRed, fonts.yellow, fonts.green, fonts.cyan,
                              fonts.violet}) {
            EXPECT_EQ(font, nullptr);
        }
        drawString(testSystem().screen, fonts.white, 0, 0, "still safe");
        EXPECT_EQ(stringWidth(fonts.red, "x"), 0);
    }
    // Restored before `empty` is destroyed, since some systems refuse to remove a folder that is
    // still the working one.
    std::filesystem::current_path(previous);
}
