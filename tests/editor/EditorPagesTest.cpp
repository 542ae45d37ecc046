/*
 * Checks the text and the font of the editor's lines by asking for them directly, without opening
 * the editor. One table pairs each page and line with the text expected for the hand-filled knight
 * and with a font named as a member of _Font. A second table holds each page's last line number
 * and is used to probe just beyond it.
 */
#include <gtest/gtest.h>

#include "editor/EditorFixture.h"
#include "editor/EditorPages.h"
#include "text/FontFolder.h"

TEST(EditorPages, EveryLineWithItsTextAndFont) {
    testSystem();
    _Font_Tree tree;
    _Font fonts;
    const _Knight knight = handKnight();
    struct Case {
        int page, line;
        const char* text;
        SDLFont* _Font::*font;
    };
    // Values are padded to two columns, so 7 reads ": 7" while 20 reads ":20". Attack and Defence
    // have one more blank in front.
    const Case cases[] = {
        {0, 0, "Knight Tavrin Parameter", &_Font::red},
        {0, 1, "atkRetard: 7", &_Font::white},
        {0, 2, "atkChiRetard: 8", &_Font::white},
        {0, 3, "CastRetard: 9", &_Font::white},
        {0, 4, "chi2Cdt: 3", &_Font::white},
        {0, 5, "chi2CycleMax: 2", &_Font::white},
        {0, 6, "chiLevelRetard:20", &_Font::white},
        {0, 7, "Knight Index: 1", &_Font::green},
        {0, 8, "Chi Index: 0 : LanceBlue", &_Font::green},
        {0, 9, "Chi2 Index: 0 : LanceBlue", &_Font::green},
        {1, 0, "Horse Blue Horse Parameter", &_Font::red},
        {1, 1, "speed: 4", &_Font::white},
        {1, 2, "backwardRetard: 1", &_Font::white},
        {1, 3, "turnRetard: 2", &_Font::white},
        {1, 4, "yRetard: 1", &_Font::white},
        {1, 5, "turnTimer:12", &_Font::white},
        {1, 6, "brakeTimer:10", &_Font::white},
        {1, 7, "Horse Index: 0", &_Font::green},
        {2, 0, "Weapon : Blue Lance ", &_Font::red},
        {2, 1, "Description : Blue Lance", &_Font::white},
        {2, 2, "Weapon Index :  1 ", &_Font::green},
        {2, 3, "Attack:  5", &_Font::white},
        {2, 4, "Defence:  6", &_Font::white},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editorLineText(knight, c.page, c.line), c.text) << c.page << ":" << c.line;
        EXPECT_EQ(editorLineFont(fonts, c.page, c.line), fonts.*c.font) << c.page << ":" << c.line;
    }
    const int lineCounts[] = {9, 7, 4, 0};
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(editorLineCount(page), lineCounts[page]);
        EXPECT_EQ(editorLineText(knight, page, lineCounts[page] + 1), "") << "past the last line of " << page;
        EXPECT_EQ(editorLineFont(fonts, page, lineCounts[page] + 1), nullptr);
    }
    EXPECT_EQ(editorLineText(knight, 3, 0), "") << "the empty page has no title";
    EXPECT_EQ(editorLineText(knight, 0, -1), "");
}
