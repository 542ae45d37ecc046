// Damaged GIF files in the asset tree: each is refused with one "Missing image" line naming it
// and yields no picture, never a crash, a hang or a picture of noise; and the game plays on.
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

// One of the game's own pictures, a whole GIF: 285 x 138 pixels, a global colour table, a graphic
// control extension before its one frame.
Bytes soundGif() { return readBytes("./Horse/Blue/LNorm.gif"); }

// Where the first frame's descriptor starts, past the header, the colour table and the extensions.
size_t firstFrame(const Bytes& gif) {
    size_t at = 13 + (gif[10] & 0x80 ? 3 * (size_t(2) << (gif[10] & 7)) : 0);
    while (gif.at(at) == '!') {
        at += 2;
        while (gif.at(at) != 0) at += 1 + gif[at];
        ++at;
    }
    return at;
}

// The same picture with its frame said to be `height` pixels high.
Bytes withFrameHeight(Bytes gif, int height) {
    const size_t frame = firstFrame(gif);
    gif.at(frame + 7) = uint8_t(height);
    gif.at(frame + 8) = uint8_t(height >> 8);
    return gif;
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

} // namespace

// The damaged files, by name: made from one of the game's pictures, or kept with the fuzzers.
Bytes damagedGif(const std::string& name) {
    const Bytes whole = soundGif();
    if (name == "cut-in-its-frame") return Bytes(whole.begin(), whole.begin() + whole.size() / 2);
    if (name == "cut-before-its-trailer") return Bytes(whole.begin(), whole.end() - 1);
    if (name == "only-a-header") return Bytes(whole.begin(), whole.begin() + 10);
    if (name == "frame-20000-high") return withFrameHeight(whole, 20000);
    if (name == "frame-0-high") return withFrameHeight(whole, 0);
    return readBytes(std::string(BRAKMOR_FUZZ_KNOWN) + "/" + name + ".gif");
}

class DamagedGif : public testing::TestWithParam<const char*> {};

TEST_P(DamagedGif, IsRefusedWithOneMessageNamingIt) {
    testSystem();
    const Bytes bytes = damagedGif(GetParam());
    ASSERT_FALSE(bytes.empty());
    const std::string path = writeBytes(std::string(GetParam()) + ".gif", bytes);
    testing::internal::CaptureStderr();
    SDL_Surface* picture = Image_Loader(path.c_str(), true);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(picture, nullptr);
    releaseImage(picture);
    const std::vector<std::string> lines = linesStarting(reported, "Missing image ");
    ASSERT_EQ(lines.size(), 1u) << reported;
    EXPECT_EQ(lines[0].rfind("Missing image " + path + " : damaged GIF: ", 0), 0u) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(DamagedPictures, DamagedGif,
                         testing::Values("cut-in-its-frame", "cut-before-its-trailer", "only-a-header",
                                         "frame-20000-high", "frame-0-high", "gif-empty-frame", "gif-huge-frame",
                                         "gif-open-control-extension", "gif-open-extension", "gif-wide-frame"));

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
