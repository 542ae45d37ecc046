#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "shell/ImageLoader.h"
#include "shell/LinkedSdl.h"
#include "support/GifWriter.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

namespace {

// A 3x1 picture: black, white, orange.
std::string writePicture() {
    const std::string path = testing::TempDir() + "keyed.gif";
    const std::vector<SDL_Color> colours = {{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 128, 0, 0}, {255, 128, 0, 0}};
    writeFileBytes(path, gifFile({3, 1, 3, 1, colours, {}, {0, 1, 2}}));
    return path;
}

// A 3x1 picture holding neither pure black nor pure white: near white, near black, orange. The
// palette's entries past the file's table are left as the library makes them.
std::string writePalettedPictureWithoutKeyColours() {
    const std::string path = testing::TempDir() + "paletted.gif";
    const std::vector<SDL_Color> colours = {{250, 250, 250, 0}, {10, 10, 10, 0}, {255, 128, 0, 0}, {255, 128, 0, 0}};
    writeFileBytes(path, gifFile({3, 1, 3, 1, colours, {}, {0, 1, 2}}));
    return path;
}

// Run-length acceleration is asked for on every keyed or faded picture. The classic library encodes
// the picture at its first blit and marks it, faded or not. sdl12-compat shows no mark on any: it
// has SDL 2 encode the pictures that are never faded, which shows only as time (bench/), and leaves
// the faded ones plain, since SDL 2 would blend them with another rounding.
bool runLengthMarked(const SDL_Surface* picture) { return (picture->flags & SDL_RLEACCEL) != 0; }
const bool Run_Length_Shown = !linkedToSdl12Compat();

// What each pixel of `picture` shows when drawn over green.
std::vector<_Rgb> drawnOverGreen(SDL_Surface* picture) {
    SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 255, 0));
    SDL_BlitSurface(picture, nullptr, canvas, nullptr);
    std::vector<_Rgb> shown = {pixelAt(canvas, 0, 0), pixelAt(canvas, 1, 0), pixelAt(canvas, 2, 0)};
    SDL_FreeSurface(canvas);
    return shown;
}

} // namespace

TEST(ImageLoader, KeysBlackOrWhiteAndConvertsToTheDisplayFormat) {
    _System& system = testSystem();
    const std::string path = writePicture();
    const _Rgb green{0, 255, 0}, black{0, 0, 0}, white{255, 255, 255}, orange{255, 128, 0};

    SDL_Surface* blackKeyed = Image_Loader(path.c_str());
    ASSERT_NE(blackKeyed, nullptr);
    EXPECT_EQ(blackKeyed->format->BitsPerPixel, system.screen->format->BitsPerPixel);
    EXPECT_EQ(drawnOverGreen(blackKeyed), (std::vector<_Rgb>{green, white, orange}));

    SDL_Surface* whiteKeyed = Image_Loader(path.c_str(), true);
    ASSERT_NE(whiteKeyed, nullptr);
    EXPECT_EQ(drawnOverGreen(whiteKeyed), (std::vector<_Rgb>{black, green, orange}));

    SDL_Surface* unkeyed = Image_Loader(path.c_str(), false, 0, 0, 0, 0);
    EXPECT_EQ(drawnOverGreen(unkeyed), (std::vector<_Rgb>{black, white, orange}));
    EXPECT_FALSE(unkeyed->flags & SDL_SRCALPHA) << "transparency 0 leaves the picture opaque";

    EXPECT_EQ(runLengthMarked(blackKeyed), Run_Length_Shown);
    EXPECT_EQ(runLengthMarked(whiteKeyed), Run_Length_Shown);
    EXPECT_FALSE(runLengthMarked(unkeyed));

    for (SDL_Surface* image : {blackKeyed, whiteKeyed, unkeyed}) releaseImage(image);
}

// Only pixels of exactly the key colour turn transparent. A palette picture without that colour keeps
// every pixel, whatever its unused palette entries hold (black on the classic library, otherwise on
// sdl12-compat): the nearest colour must not be taken for the key.
TEST(ImageLoader, APictureWithoutTheKeyColourKeepsEveryPixel) {
    testSystem();
    const std::string path = writePalettedPictureWithoutKeyColours();
    const std::vector<_Rgb> asDrawn = {{250, 250, 250}, {10, 10, 10}, {255, 128, 0}};
    SDL_Surface* whiteKeyed = Image_Loader(path.c_str(), true);
    SDL_Surface* blackKeyed = Image_Loader(path.c_str());
    ASSERT_NE(whiteKeyed, nullptr);
    ASSERT_NE(blackKeyed, nullptr);
    EXPECT_EQ(drawnOverGreen(whiteKeyed), asDrawn);
    EXPECT_EQ(drawnOverGreen(blackKeyed), asDrawn);
    releaseImage(whiteKeyed);
    releaseImage(blackKeyed);
}

// The pictures that the opening and the title fade load with the same keys, without per-surface
// alpha until the scene gives them theirs.
TEST(ImageLoader, PicturesForFadingAreKeyedAlike) {
    testSystem();
    const std::string path = writePicture();
    const _Rgb green{0, 255, 0}, black{0, 0, 0}, white{255, 255, 255}, orange{255, 128, 0};
    SDL_Surface* blackKeyed = loadPicture(path.c_str(), {Black_Key, Fades});
    SDL_Surface* whiteKeyed = loadPicture(path.c_str(), {White_Key, Fades});
    ASSERT_NE(blackKeyed, nullptr);
    ASSERT_NE(whiteKeyed, nullptr);
    EXPECT_EQ(drawnOverGreen(blackKeyed), (std::vector<_Rgb>{green, white, orange}));
    EXPECT_EQ(drawnOverGreen(whiteKeyed), (std::vector<_Rgb>{black, green, orange}));
    for (SDL_Surface* image : {blackKeyed, whiteKeyed}) {
        EXPECT_FALSE(image->flags & SDL_SRCALPHA);
        EXPECT_EQ(runLengthMarked(image), Run_Length_Shown);
    }
    for (SDL_Surface* image : {blackKeyed, whiteKeyed}) releaseImage(image);
}

TEST(ImageLoader, TransparencyIsAPerSurfaceAlpha) {
    testSystem();
    const std::string path = writePicture();
    SDL_Surface* faded = Image_Loader(path.c_str(), true, 255, 255, 255, 55);
    ASSERT_NE(faded, nullptr);
    EXPECT_TRUE(faded->flags & SDL_SRCALPHA);
    EXPECT_EQ(faded->format->alpha, 200);
    EXPECT_TRUE(faded->flags & SDL_SRCCOLORKEY);
    drawnOverGreen(faded);
    EXPECT_EQ(runLengthMarked(faded), Run_Length_Shown) << "after its first blit";
    releaseImage(faded);
}

TEST(ImageLoader, MissingFileIsReportedOnOneLineAndYieldsNoImage) {
    testSystem();
    const unsigned long loadedBefore = imageTally().loaded;
    testing::internal::CaptureStderr();
    SDL_Surface* image = Image_Loader("./No/Such/Picture.gif", true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(said, "Missing image ./No/Such/Picture.gif : " + std::string(SDL_GetError()) + "\n");
    EXPECT_GT(said.size(), std::string("Missing image ./No/Such/Picture.gif : \n").size())
        << "the image library's reason follows the path";
    EXPECT_EQ(imageTally().loaded, loadedBefore);
    EXPECT_EQ(imageWidth(image), 0);
    EXPECT_EQ(imageHeight(image), 0);
    releaseImage(image); // giving back a missing picture is harmless
}

// Asked to stay quiet, the loader says nothing of a file that is not there, and still names a file
// that is there but is no picture: the asset tree holds it, so someone put it there.
TEST(ImageLoader, QuietWhenMissingSaysNothingOfAMissingFileOnly) {
    testSystem();
    const std::string notAPicture = testing::TempDir() + "not-a-picture.gif";
    writeFileBytes(notAPicture, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    const struct {
        const char* path;
        std::string said;
    } cases[] = {{"./No/Such/Picture.gif", ""},
                 {notAPicture.c_str(), "Missing image " + notAPicture + " : neither a GIF nor a JPEG picture\n"}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        SDL_Surface* loaded = loadPicture(c.path, {White_Key, Never_Fades, Quiet_When_Missing});
        SDL_Surface* read = readPicture(c.path, Quiet_When_Missing);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded, nullptr) << c.path;
        EXPECT_EQ(read, nullptr) << c.path;
        EXPECT_EQ(said, c.said + c.said) << c.path;
    }
}

#ifdef BRAKMOR_WRAPPED_SDL_STREAM
// The library's stream over memory, replaced through the linker (--wrap) so that it fails on
// demand: it allocates the stream, and allocation can fail.
namespace {
bool streamsFail = false;
} // namespace

extern "C" SDL_RWops* __real_SDL_RWFromConstMem(const void* memory, int size);

extern "C" SDL_RWops* __wrap_SDL_RWFromConstMem(const void* memory, int size) {
    if (!streamsFail) return __real_SDL_RWFromConstMem(memory, size);
    SDL_SetError("Out of memory");
    return nullptr;
}

// The loader reads a picture's file once and decodes it from a stream over those bytes; a stream
// that cannot be opened reports the picture missing, and the game goes on.
TEST(ImageLoader, AStreamThatCannotBeOpenedReportsThePictureMissing) {
    testSystem();
    const std::string path = testing::TempDir() + "stream.gif";
    const std::vector<SDL_Color> colours = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    ASSERT_TRUE(writeFileBytes(path, gifFile({2, 1, 2, 1, colours, {}, {0, 1}})));

    streamsFail = true;
    testing::internal::CaptureStderr();
    SDL_Surface* picture = loadPicture(path.c_str(), {});
    const std::string said = testing::internal::GetCapturedStderr();
    streamsFail = false;
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(said, "Missing image " + path + " : Out of memory\n");

    picture = loadPicture(path.c_str(), {});
    EXPECT_NE(picture, nullptr) << "the same file loads once the library can open streams again";
    releaseImage(picture);
}
#endif
