// GIF pictures as the image library hands them to the game. The same tests hold Debian's SDL_image
// on Linux and the game's own picture reader (libs/picture-reader) to the same surfaces.
#include <SDL/SDL_image.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "shell/GifCheck.h"
#include "shell/LinkedSdl.h"
#include "support/GifWriter.h"
#include "support/TestSystem.h"

namespace {

SDL_Surface* load(const std::vector<Uint8>& file) {
    return IMG_Load_RW(SDL_RWFromMem(const_cast<Uint8*>(file.data()), int(file.size())), 1);
}

std::vector<Uint8> indicesOf(const SDL_Surface* picture) {
    std::vector<Uint8> indices;
    for (int y = 0; y < picture->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        indices.insert(indices.end(), row, row + picture->w);
    }
    return indices;
}

const std::vector<SDL_Color> Eight_Colours = {{0, 0, 0, 0},     {255, 255, 255, 0}, {255, 0, 0, 0},
                                              {0, 255, 0, 0},   {0, 0, 255, 0},     {255, 128, 0, 0},
                                              {85, 0, 85, 0},   {51, 51, 51, 0}};

bool sameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The file written from `spec` passes the game's check and comes back from the library with every
// index it was written with.
void expectCheckedAndDecodedWhole(const _Gif_Spec& spec) {
    const std::vector<Uint8> file = gifFile(spec);
    EXPECT_EQ(gifDamage(file.data(), file.size()), nullptr) << "the game's check takes it";
    SDL_Surface* picture = load(file);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(indicesOf(picture), spec.indices);
    SDL_FreeSurface(picture);
}

} // namespace

TEST(GifFile, GivesAnEightBitPictureWithTheFilesIndices) {
    testSystem();
    const std::vector<Uint8> indices = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4};
    SDL_Surface* picture = load(gifFile({4, 3, 4, 3, Eight_Colours, {}, indices}));
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->format->BitsPerPixel, 8);
    EXPECT_EQ(picture->w, 4);
    EXPECT_EQ(picture->h, 3);
    EXPECT_EQ(indicesOf(picture), indices);
    EXPECT_FALSE(picture->flags & SDL_SRCCOLORKEY);
    SDL_FreeSurface(picture);
}

// The palette keeps 256 entries, the file's own first. The entries past them differ between the
// libraries: black on the classic library and the Windows loader, white on sdl12-compat, so the colour
// nearest to black is another entry on each. The game's loader maps its key colour in the display
// format, never through this palette, so neither decides what turns transparent.
TEST(GifFile, ThePaletteHasTwoHundredFiftySixColoursTheFilesFirst) {
    testSystem();
    const std::vector<SDL_Color> noBlack = {{255, 255, 255, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {20, 20, 20, 0}};
    SDL_Surface* picture = load(gifFile({2, 2, 2, 2, noBlack, {}, {0, 1, 2, 3}}));
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    const SDL_Palette* palette = picture->format->palette;
    ASSERT_EQ(palette->ncolors, 256);
    const bool compat = linkedToSdl12Compat();
    const SDL_Color unused = compat ? SDL_Color{255, 255, 255, 0} : SDL_Color{0, 0, 0, 0};
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(sameColour(palette->colors[i], i < 4 ? noBlack[size_t(i)] : unused)) << i;
    EXPECT_EQ(SDL_MapRGB(picture->format, 255, 255, 255), 0u);
    EXPECT_EQ(SDL_MapRGB(picture->format, 0, 0, 0), compat ? 3u : 4u);
    SDL_FreeSurface(picture);
}

TEST(GifFile, ThePictureHasItsOwnSizeAndColoursNotTheScreensOrTheGlobalTable) {
    testSystem();
    const std::vector<SDL_Color> local = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}, {1, 2, 3, 0}};
    SDL_Surface* picture = load(gifFile({9, 7, 3, 2, Eight_Colours, local, {3, 2, 1, 0, 1, 2}}));
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 3);
    EXPECT_EQ(picture->h, 2);
    EXPECT_EQ(indicesOf(picture), (std::vector<Uint8>{3, 2, 1, 0, 1, 2}));
    for (size_t i = 0; i < local.size(); ++i) EXPECT_TRUE(sameColour(picture->format->palette->colors[i], local[i])) << i;
    SDL_FreeSurface(picture);
}

TEST(GifFile, TheTransparentIndexBecomesTheColourKey) {
    testSystem();
    _Gif_Spec spec{2, 2, 2, 2, Eight_Colours, {}, {1, 6, 6, 1}};
    spec.transparent = 6;
    SDL_Surface* picture = load(gifFile(spec));
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_TRUE(picture->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(picture->format->colorkey, 6u);
    SDL_FreeSurface(picture);
}

TEST(GifFile, InterlacedRowsComeBackInOrder) {
    testSystem();
    // Pictures of 2 to 4 rows are left out: SDL_image 1.2.12 stops at the second pass, which would
    // start below them, and leaves their odd rows empty; the Windows loader fills them.
    for (int height : {1, 5, 8, 10, 17}) {
        _Gif_Spec spec{2, height, 2, height, Eight_Colours, {}, {}};
        for (int row = 0; row < height; ++row) spec.indices.insert(spec.indices.end(), 2, Uint8(row % 8));
        spec.interlaced = true;
        SDL_Surface* picture = load(gifFile(spec));
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(indicesOf(picture), spec.indices) << "height " << height;
        SDL_FreeSurface(picture);
    }
}

TEST(GifFile, AFileCutBeforeThePictureGivesNoneAndSaysWhy) {
    testSystem();
    std::vector<Uint8> file = gifFile({2, 2, 2, 2, Eight_Colours, {}, {1, 2, 3, 4}});
    file.resize(13 + 3 * 8); // header and colour table only
    SDL_SetError("");
    EXPECT_EQ(load(file), nullptr);
    EXPECT_STRNE(IMG_GetError(), "");
}

// Compressed as an encoder does: a first row of one colour, whose strings are each made from the
// code read just before (the code that is not yet in the table when it comes), then noise that
// fills the table, grows the code size up to 12 bits and runs on with the table full, then a clear
// code and more noise.
TEST(GifFile, LongCompressedPicturesComeBackWhole) {
    testSystem();
    const int width = 160, height = 160;
    _Gif_Spec spec{width, height, width, height, Eight_Colours, {}, {}};
    spec.plain = false;
    spec.codesAfterFullTable = 300;
    spec.indices.assign(width, 5);
    Uint32 noise = 12345;
    while (spec.indices.size() < size_t(width) * height) {
        noise = noise * 1103515245u + 12345u;
        spec.indices.push_back(Uint8((noise >> 16) % 8));
    }
    expectCheckedAndDecodedWhole(spec);
}

// With a code size of 1 the first free entry, 4, already needs 3-bit codes: the code after the
// first entry is made is one bit wider. (The picture starts with two colours, so the second code is
// not that entry, which would not fit in its 2 bits.)
TEST(GifFile, ACodeSizeOfOneGrowsWithTheFirstEntry) {
    testSystem();
    _Gif_Spec spec{8, 8, 8, 8, {{0, 0, 0, 0}, {255, 255, 255, 0}}, {}, {}};
    spec.plain = false;
    spec.minimumCodeSize = 1;
    for (int i = 0; i < 64; ++i) spec.indices.push_back(Uint8((i + i / 3) % 2));
    expectCheckedAndDecodedWhole(spec);
}

// A code equal to the table's next free entry names the entry the decoder makes with it: the
// string read just before and that string's first colour. A code one past it names nothing yet.
// Both at the first free entry and at the first one of a wider code (minimum code size 2: clear 4,
// end 5, entries from 6; 3-bit codes until entry 7 is made, then 4-bit ones).
TEST(GifFile, ACodeUpToTheNextFreeEntryIsTakenAndOnePastItIsDamage) {
    testSystem();
    struct Case {
        const char* name;
        std::vector<_Gif_Code> before;  // from the clear code on
        int nextFree, bits;
        std::vector<Uint8> indices;     // the picture, one row, with the next free entry's code last
    };
    const Case cases[] = {
        {"the first free entry", {{4, 3}, {0, 3}}, 6, 3, {0, 0, 0}},
        {"the first entry of 4 bits", {{4, 3}, {0, 3}, {1, 3}, {0, 3}}, 8, 4, {0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = int(c.indices.size());
        const _Gif_Spec spec{width, 1, width, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}}, {}, c.indices};
        const auto endingWith = [&](int code) {
            std::vector<_Gif_Code> codes = c.before;
            codes.insert(codes.end(), {{code, c.bits}, {5, c.bits}});
            return gifFileWithCodes(spec, codes);
        };
        const std::vector<Uint8> taken = endingWith(c.nextFree), damaged = endingWith(c.nextFree + 1);
        EXPECT_EQ(gifDamage(taken.data(), taken.size()), nullptr);
        SDL_Surface* picture = load(taken);
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(indicesOf(picture), c.indices) << "the library reads the code the same way";
        SDL_FreeSurface(picture);
        EXPECT_STREQ(gifDamage(damaged.data(), damaged.size()), "damaged GIF: a code the decoder has no string for");
    }
}

// A graphic control block of one byte: its flags, with no transparent colour named.
TEST(GifFile, AShortGraphicControlBlockGivesThePictureWithoutAKey) {
    testSystem();
    SDL_Surface* picture = IMG_Load(BRAKMOR_FUZZ_KNOWN "/short-control-block.gif");
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 11);
    EXPECT_EQ(picture->h, 11);
    EXPECT_FALSE(picture->flags & SDL_SRCCOLORKEY);
    SDL_FreeSurface(picture);
}

// The layout the check walks and the tests and fuzzers read: where each block lies, up to the first
// frame's descriptor, past other extensions.
TEST(GifFile, TheLayoutFindsEachBlockUpToTheFirstFrame) {
    const std::vector<SDL_Color> local = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}, {1, 2, 3, 0}};
    _Gif_Spec spec{9, 7, 3, 2, Eight_Colours, local, {3, 2, 1, 0, 1, 2}};
    spec.transparent = 2;
    spec.interlaced = true;
    spec.minimumCodeSize = 5;
    std::vector<Uint8> file = gifFile(spec);
    const size_t blocks = 13 + 3 * 8, controlEnd = blocks + 8;
    const std::vector<Uint8> comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0};
    file.insert(file.begin() + long(controlEnd), comment.begin(), comment.end());
    const size_t frame = controlEnd + comment.size();

    const _Gif_Layout layout = gifLayout(file.data(), file.size());
    EXPECT_EQ(layout.damage, nullptr);
    EXPECT_EQ(layout.globalColours, 3u * 8);
    EXPECT_EQ(layout.blocks, blocks);
    EXPECT_EQ(layout.control, blocks);
    EXPECT_EQ(layout.controlEnd, controlEnd);
    EXPECT_EQ(layout.frame, frame);
    EXPECT_EQ(layout.width, 3);
    EXPECT_EQ(layout.height, 2);
    EXPECT_TRUE(layout.interlaced);
    EXPECT_EQ(layout.localColours, 3u * 4);
    EXPECT_EQ(layout.codeSize, frame + 10 + 3 * 4);
    EXPECT_EQ(file.at(layout.codeSize), 5);

    // Cut inside the frame's descriptor, the walk stops short of it; with the trailer first, there is
    // no frame and nothing wrong.
    const std::vector<Uint8> cut(file.begin(), file.begin() + long(frame + 5));
    EXPECT_STREQ(gifLayout(cut.data(), cut.size()).damage, "damaged GIF: the file ends before its picture does");
    std::vector<Uint8> noFrame(file.begin(), file.begin() + long(frame));
    noFrame.push_back(';');
    const _Gif_Layout empty = gifLayout(noFrame.data(), noFrame.size());
    EXPECT_EQ(empty.damage, nullptr);
    EXPECT_EQ(empty.frame, Gif_No_Block);
    EXPECT_EQ(empty.control, blocks);
}
