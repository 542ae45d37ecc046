// GIF pictures as the image library hands them to the game. The same tests hold Debian's SDL_image
// on Linux and the Windows build's own loader (windows/sdl_image) to the same surfaces.
#include <SDL/SDL_image.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "support/TestSystem.h"

namespace {

struct _Gif_Spec {
    int screenWidth, screenHeight; // the logical screen
    int width, height;             // the picture
    std::vector<SDL_Color> globalColours, localColours; // each empty or a power of two long
    std::vector<Uint8> indices;    // row by row, top to bottom
    int transparent = -1;
    bool interlaced = false;
};

// The n for a colour table of 2 << n entries.
int tableBits(size_t count) {
    int bits = 0;
    while ((size_t(2) << bits) < count) ++bits;
    return bits;
}

// The rows of a picture in the order an interlaced file stores them.
std::vector<int> interlacedOrder(int height) {
    std::vector<int> rows;
    for (const auto& [start, step] : std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int row = start; row < height; row += step) rows.push_back(row);
    return rows;
}

// LZW data that never grows its code size: every index goes as its own code, with a clear code
// before each run short enough that the decoder's table never reaches the next size. Packed least
// significant bit first into sub-blocks, closed by the empty one.
std::vector<Uint8> lzwData(const std::vector<Uint8>& indices, int minimumSize) {
    const int clear = 1 << minimumSize, end = clear + 1, size = minimumSize + 1;
    const size_t run = size_t(clear) - 2;
    std::vector<int> codes;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % run == 0) codes.push_back(clear);
        codes.push_back(indices[i]);
    }
    codes.push_back(end);
    std::vector<Uint8> bytes;
    Uint32 bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= Uint32(code) << count;
        for (count += size; count >= 8; count -= 8, bits >>= 8) bytes.push_back(Uint8(bits & 0xFF));
    }
    if (count > 0) bytes.push_back(Uint8(bits & 0xFF));
    std::vector<Uint8> blocks;
    for (size_t at = 0; at < bytes.size(); at += 255) {
        const size_t length = std::min<size_t>(255, bytes.size() - at);
        blocks.push_back(Uint8(length));
        blocks.insert(blocks.end(), bytes.begin() + long(at), bytes.begin() + long(at + length));
    }
    blocks.push_back(0);
    return blocks;
}

std::vector<Uint8> gifFile(const _Gif_Spec& spec) {
    std::vector<Uint8> out = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&out](int value) {
        out.push_back(Uint8(value & 0xFF));
        out.push_back(Uint8(value >> 8));
    };
    auto table = [&out](const std::vector<SDL_Color>& colours) {
        for (const SDL_Color& c : colours) out.insert(out.end(), {c.r, c.g, c.b});
    };
    word(spec.screenWidth);
    word(spec.screenHeight);
    out.push_back(spec.globalColours.empty() ? 0 : Uint8(0x80 | tableBits(spec.globalColours.size())));
    out.insert(out.end(), {0, 0}); // background index, aspect ratio
    table(spec.globalColours);
    if (spec.transparent >= 0) out.insert(out.end(), {0x21, 0xF9, 4, 0x01, 0, 0, Uint8(spec.transparent), 0});
    out.push_back(',');
    word(0);
    word(0);
    word(spec.width);
    word(spec.height);
    Uint8 flags = spec.interlaced ? 0x40 : 0;
    if (!spec.localColours.empty()) flags |= Uint8(0x80 | tableBits(spec.localColours.size()));
    out.push_back(flags);
    table(spec.localColours);
    std::vector<Uint8> stored;
    const std::vector<int> rows = spec.interlaced ? interlacedOrder(spec.height) : std::vector<int>{};
    for (int i = 0; i < spec.height; ++i) {
        const int row = spec.interlaced ? rows[size_t(i)] : i;
        stored.insert(stored.end(), spec.indices.begin() + row * spec.width,
                      spec.indices.begin() + (row + 1) * spec.width);
    }
    const size_t colours = std::max(spec.globalColours.size(), spec.localColours.size());
    const int minimumSize = std::max(2, tableBits(colours) + 1);
    out.push_back(Uint8(minimumSize));
    const std::vector<Uint8> data = lzwData(stored, minimumSize);
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(';');
    return out;
}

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

// The palette keeps 256 entries, black past the file's own: a colour key of black on a picture
// without black takes one of those unused entries, so none of the picture turns transparent.
TEST(GifFile, ThePaletteHasTwoHundredFiftySixColoursTheFilesFirstThenBlack) {
    testSystem();
    const std::vector<SDL_Color> noBlack = {{255, 255, 255, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {20, 20, 20, 0}};
    SDL_Surface* picture = load(gifFile({2, 2, 2, 2, noBlack, {}, {0, 1, 2, 3}}));
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    const SDL_Palette* palette = picture->format->palette;
    ASSERT_EQ(palette->ncolors, 256);
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(sameColour(palette->colors[i], i < 4 ? noBlack[size_t(i)] : SDL_Color{0, 0, 0, 0})) << i;
    EXPECT_EQ(SDL_MapRGB(picture->format, 255, 255, 255), 0u);
    EXPECT_EQ(SDL_MapRGB(picture->format, 0, 0, 0), 4u);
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
