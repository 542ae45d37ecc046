// Damaged GIF files in the asset tree: each is refused with one "Missing image" line naming it
// and yields no picture, never a crash, a hang or a picture of noise; and the game plays on.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "content/Database.h"
#include "content/TinyAssetTree.h"
#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "shell/GifCheck.h"
#include "shell/ImageLoader.h"
#include "support/FrameDriver.h"
#include "support/GifWriter.h"
#include "support/TestSystem.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string writeBytes(const std::string& name, const Bytes& bytes) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// The picture the game's loader gives for the file at `path`, and what the loader printed meanwhile.
struct _Loaded {
    SDL_Surface* picture;
    std::string reported;
};

_Loaded loadReporting(const std::string& path) {
    testing::internal::CaptureStderr();
    SDL_Surface* picture = Image_Loader(path.c_str(), true);
    return {picture, testing::internal::GetCapturedStderr()};
}

// One of the game's own pictures, a whole GIF: 285 x 138 pixels, a global colour table, a graphic
// control extension before its one frame.
Bytes soundGif() { return readBytes("./Horse/Blue/LNorm.gif"); }

// The same picture with its frame said to be `height` pixels high.
Bytes withFrameHeight(Bytes gif, int height) {
    const size_t frame = gifLayout(gif.data(), gif.size()).frame;
    gif.at(frame + 7) = uint8_t(height);
    gif.at(frame + 8) = uint8_t(height >> 8);
    return gif;
}

// The same picture with its graphic control block (the first block after the colour table)
// replaced by `block`.
Bytes withControlBlock(const Bytes& gif, const Bytes& block) {
    const _Gif_Layout layout = gifLayout(gif.data(), gif.size());
    if (layout.damage || layout.control != layout.blocks) return {};
    Bytes changed(gif.begin(), gif.begin() + long(layout.control));
    changed.insert(changed.end(), block.begin(), block.end());
    changed.insert(changed.end(), gif.begin() + long(layout.controlEnd), gif.end());
    return changed;
}

// Lines of `text` that start with `start`.
std::vector<std::string> linesStarting(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.compare(0, start.size(), start) == 0) found.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return found;
}

// Whether two pictures of the display format show the same pixels.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel) return false;
    for (int y = 0; y < a->h; ++y) {
        const Uint8* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const Uint8* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        if (!std::equal(rowA, rowA + a->w * a->format->BytesPerPixel, rowB)) return false;
    }
    return true;
}

Bytes knownInput(const std::string& name) { return readBytes(std::string(BRAKMOR_FUZZ_KNOWN) + "/" + name); }

} // namespace

// The damaged files, by name: made from one of the game's pictures, or kept with the fuzzers.
Bytes damagedGif(const std::string& name) {
    const Bytes whole = soundGif();
    if (name == "cut-in-its-frame") return Bytes(whole.begin(), whole.begin() + whole.size() / 2);
    if (name == "only-a-header") return Bytes(whole.begin(), whole.begin() + 10);
    if (name == "frame-20000-high") return withFrameHeight(whole, 20000);
    if (name == "frame-0-high") return withFrameHeight(whole, 0);
    // The library takes the fields a control block lacks, or the transparent colour of an earlier
    // block, from whatever it read before, even in another file: no two platforms need agree.
    const Bytes keyed = {0x21, 0xF9, 4, 0x01, 0, 0, 3, 0}, unkeyed = {0x21, 0xF9, 4, 0, 0, 0, 0, 0};
    if (name == "empty-control-block") return withControlBlock(whole, {0x21, 0xF9, 0, 0x01, 0, 0, 3, 0});
    if (name == "short-control-block-naming-a-key") return withControlBlock(whole, {0x21, 0xF9, 1, 0x01, 0});
    if (name == "two-control-blocks") {
        Bytes both = keyed;
        both.insert(both.end(), unkeyed.begin(), unkeyed.end());
        return withControlBlock(whole, both);
    }
    // Without a colour table the library colours the picture with whatever table it read last.
    if (name == "no-colour-table") return gifFile({2, 2, 2, 2, {}, {}, {0, 1, 1, 0}});
    // 2 by 2 pixels: a clear code and one colour, then a byte's last 2 bits where a 3-bit code is
    // due and the data ends; the library fills the code in from stale bits.
    if (name == "code-cut-by-the-end-of-its-data")
        return {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                ',', 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 1, 0x04, 0, ';'};
    return knownInput(name + ".gif");
}

class DamagedGif : public testing::TestWithParam<const char*> {};

TEST_P(DamagedGif, IsRefusedWithOneMessageNamingIt) {
    testSystem();
    const Bytes bytes = damagedGif(GetParam());
    ASSERT_FALSE(bytes.empty());
    const std::string path = writeBytes(std::string(GetParam()) + ".gif", bytes);
    const _Loaded loaded = loadReporting(path);
    EXPECT_EQ(loaded.picture, nullptr);
    releaseImage(loaded.picture);
    const std::vector<std::string> lines = linesStarting(loaded.reported, "Missing image ");
    ASSERT_EQ(lines.size(), 1u) << loaded.reported;
    EXPECT_EQ(lines[0].rfind("Missing image " + path + " : damaged GIF: ", 0), 0u) << lines[0];
}

// lzw-cycle: compressed data whose codes run ahead of the table, which ties two entries into a loop
// in the system library's decoder. code-past-table: one such code in a long picture, which the
// decoders read three different ways. stray-byte: a byte that starts no block, before the picture.
// The control blocks: see damagedGif.
INSTANTIATE_TEST_SUITE_P(DamagedPictures, DamagedGif,
                         testing::Values("cut-in-its-frame", "only-a-header", "frame-20000-high", "frame-0-high",
                                         "gif-empty-frame", "gif-huge-frame", "gif-open-control-extension",
                                         "gif-open-extension", "gif-wide-frame", "lzw-cycle", "code-past-table",
                                         "stray-byte", "empty-control-block", "short-control-block-naming-a-key",
                                         "two-control-blocks", "no-colour-table", "code-cut-by-the-end-of-its-data"));

// Files of other kinds under a picture's name go to no decoder: the game's pictures are GIF and
// JPEG files, and the library's other readers are never exposed to the asset tree.
class NotAPicture : public testing::TestWithParam<const char*> {};

Bytes otherContent(const std::string& kind) {
    if (kind == "xpm") {
        const std::string xpm = "/* XPM */\nstatic char* p[] = {\"2 1 1 1\", \"a c #FF0000\", \"aa\"};\n";
        return Bytes(xpm.begin(), xpm.end());
    }
    if (kind == "bmp") {
        SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 24, 0xFF0000, 0xFF00, 0xFF, 0);
        const std::string path = testing::TempDir() + "other.bmp";
        SDL_SaveBMP(picture, path.c_str());
        SDL_FreeSurface(picture);
        return readBytes(path);
    }
    return {};
}

TEST_P(NotAPicture, IsRefusedWithOneMessageNamingIt) {
    testSystem();
    const Bytes bytes = otherContent(GetParam());
    ASSERT_FALSE(bytes.empty());
    const std::string path = writeBytes(std::string(GetParam()) + "-content.jpg", bytes);
    const _Loaded loaded = loadReporting(path);
    EXPECT_EQ(loaded.picture, nullptr);
    releaseImage(loaded.picture);
    EXPECT_EQ(loaded.reported, "Missing image " + path + " : neither a GIF nor a JPEG picture\n");
}

INSTANTIATE_TEST_SUITE_P(DamagedPictures, NotAPicture, testing::Values("xpm", "bmp"));

// Files with a flaw that every decoder reads past alike: each gives its picture, with no message.
// The cut ones show the same pixels as the whole file.
struct _Taken_Case {
    const char* name;
    int w, h;
    bool sameAsTheWhole;
};

void PrintTo(const _Taken_Case& taken, std::ostream* out) { *out << taken.name; }

Bytes takenGif(const std::string& name) {
    const Bytes whole = soundGif();
    const Bytes noTrailer(whole.begin(), whole.end() - 1);
    if (name == "without-its-trailer") return noTrailer;
    if (name == "cut-in-its-second-frame") {
        Bytes cut = noTrailer;
        cut.insert(cut.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0, ',', 0, 0, 0, 0, 5});
        return cut;
    }
    if (name == "stray-byte-after-its-frame") {
        Bytes stray = noTrailer;
        stray.insert(stray.end(), {0x00, ';'});
        return stray;
    }
    return knownInput(name + ".gif");
}

class TakenGif : public testing::TestWithParam<_Taken_Case> {};

TEST_P(TakenGif, GivesItsPictureWithoutAMessage) {
    testSystem();
    const _Taken_Case& taken = GetParam();
    const std::string path = writeBytes(std::string(taken.name) + ".gif", takenGif(taken.name));
    const auto [picture, reported] = loadReporting(path);
    ASSERT_NE(picture, nullptr) << reported;
    EXPECT_EQ(reported, "");
    EXPECT_EQ(picture->w, taken.w);
    EXPECT_EQ(picture->h, taken.h);
    if (taken.sameAsTheWhole) {
        SDL_Surface* whole = Image_Loader("./Horse/Blue/LNorm.gif", true);
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(samePixels(picture, whole));
        releaseImage(whole);
    }
    releaseImage(picture);
}

// short-control-block: a graphic control block of one byte, its flags, which name no transparent
// colour.
INSTANTIATE_TEST_SUITE_P(DamagedPictures, TakenGif,
                         testing::Values(_Taken_Case{"without-its-trailer", 285, 138, true},
                                         _Taken_Case{"cut-in-its-second-frame", 285, 138, true},
                                         _Taken_Case{"stray-byte-after-its-frame", 285, 138, true},
                                         _Taken_Case{"short-control-block", 11, 11, false}),
                         [](const testing::TestParamInfo<_Taken_Case>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) if (c == '-') c = '_';
                             return name;
                         });

TEST(DamagedPictures, TheGamesOwnPicturesAreWhole) {
    testSystem();
    const Bytes whole = soundGif();
    ASSERT_GT(whole.size(), 1000u);
    EXPECT_EQ(gifDamage(whole.data(), whole.size()), nullptr);
}

// A damaged picture in place of one of the knight's: the catalogue reports it once, the knight
// shows nothing in that place, and the duel plays on.
TEST(DamagedPictures, TheDuelPlaysOnWithADamagedPictureInTheCatalogue) {
    _System& system = testSystem(); // started in the game folder, before the tree is entered
    _Tiny_Asset_Tree tree(true, {}, true);
    const std::string damaged = catalogueLoadOrder().front(); // the first horse's first picture
    writeBytes("empty-frame.gif", readBytes(std::string(BRAKMOR_FUZZ_KNOWN) + "/gif-empty-frame.gif"));
    // Removed first: MinGW's library refuses to copy over an existing file, whatever the options.
    std::filesystem::remove(damaged);
    std::filesystem::copy_file(testing::TempDir() + "empty-frame.gif", damaged);

    testing::internal::CaptureStderr();
    {
        _Database database;
        resetGameState(system);
        Frame_Driver driver(60);
        driver.press(2, SDLK_RIGHT);
        driver.release(20, SDLK_RIGHT);
        driver.press(25, SDLK_f);
        driver.release(40, SDLK_f);
        std::vector<Mix_Chunk*> sounds;
        driver.onFrame([&](int frame) {
            if (frame != 1) return;
            for (const _Knight& k : runningArena()->knight) {
                sounds.insert(sounds.end(), std::begin(k.chiSound), std::end(k.chiSound));
                sounds.push_back(k.chi2Sound);
            }
        });
        try {
            GL002(system, database);
        } catch (const Frame_Limit&) {
        }
        for (Mix_Chunk* sound : sounds) Mix_FreeChunk(sound);
        EXPECT_EQ(driver.frames(), 60);
        EXPECT_EQ(database.horse[0].img[0], nullptr);
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    const std::vector<std::string> lines = linesStarting(reported, "Missing image ");
    ASSERT_EQ(lines.size(), 1u) << reported;
    EXPECT_EQ(lines[0].rfind("Missing image " + damaged + " : damaged GIF: ", 0), 0u) << lines[0];
}
