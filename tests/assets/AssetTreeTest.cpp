// The generated asset tree: every path the game loads exists and decodes at its size, GIFs
// keep pure white for the transparent entry only, the black-keyed JPEGs have no pure black, the fonts
// follow the font folder format, the sounds load with SDL_mixer, and the generator is deterministic.
// Runs in the game folder, where the build wrote the tree.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/SlotFiles.h"
#include "support/TestSystem.h"

namespace {

struct Pic {
    std::string path;
    int w, h;
};

const _Slot_Group Groups[] = {_Slot_Group::Horse, _Slot_Group::Knight, _Slot_Group::Weapon, _Slot_Group::Chi,
                              _Slot_Group::Chi2};

// The size every catalogue slot's picture must have (see tools/assetgen/catalogue.cpp).
void slotSize(_Slot_Group g, int slot, int& w, int& h) {
    switch (g) {
    case _Slot_Group::Horse: w = 360, h = 138; return;
    case _Slot_Group::Knight:
        if (slot < 4) w = 100, h = 100;
        else w = 360, h = 150;
        return;
    case _Slot_Group::Weapon: w = 360, h = 150; return;
    case _Slot_Group::Chi: w = 320, h = 112; return;
    case _Slot_Group::Chi2: w = 180, h = 100; return;
    }
}

std::vector<Pic> cataloguePictures() {
    std::vector<Pic> out;
    for (_Slot_Group g : Groups)
        for (int e = 0; e < entryCount(g); ++e)
            for (int s = 0; s < slotCount(g); ++s) {
                Pic p{slotFilePath(g, e, s), 0, 0};
                slotSize(g, s, p.w, p.h);
                out.push_back(p);
            }
    for (int e = 0; e < Weapon_Count; ++e) out.push_back({weaponIconPath(e), 96, 96});
    return out;
}

std::vector<Pic> sceneGifs() {
    return {
        {"./Panel/Panel.gif", 320, 120},
        {"./Panel/EBarColor.gif", 168, 16},
        {"./Panel/EBarCover.gif", 168, 16},
        {"./Scene/wbarIcon.gif", 32, 32},
        {"./Scene/001Open/poem.gif", 640, 112},
        {"./Scene/000Title/Title_DragonL.gif", 300, 220},
        {"./Scene/000Title/Title_brakmor.gif", 420, 110},
        {"./Scene/000Title/Title_drosk.gif", 320, 110},
        {"./Scene/000Title/Title_II.gif", 128, 128},
        {"./Scene/000Title/Pointer.gif", 52, 40},
        {"./Scene/000Title/Options.gif", 220, 128},
        {"./Scene/000Title/Scroll.gif", 420, 270},
        {"./Scene/000Title/Title_DragonS.gif", 90, 66},
    };
}

const char* const BlackKeyedJpegs[] = {"./Scene/001Open/YangtzeRiver.jpg", "./Scene/001Open/Sunset.jpg",
                                       "./Scene/000Title/Title_BG.jpg"};

const char* const Wavs[] = {"./Chi/chiLv0.wav", "./Chi/chiLv1.wav", "./Chi/chiLv2.wav",
                            "./Chi/chiLv3.wav", "./Chi/chiLv4.wav", "./Chi2/chi2.wav",
                            "./Scene/000Title/sealII.wav", "./Scene/000Title/select.wav",
                            "./Scene/000Title/start.wav", "./Scene/000Title/Mpopup.wav"};

const char* const Mp3 = "./Scene/000Title/title1.mp3";

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Uint8 indexAt(SDL_Surface* s, int x, int y) { return static_cast<Uint8*>(s->pixels)[y * s->pitch + x]; }

// Counts the pixels of a loaded GIF: visible ones (not the transparent index) and visible pure white.
void gifPixels(SDL_Surface* s, long& visible, long& visibleWhite) {
    visible = visibleWhite = 0;
    SDL_LockSurface(s);
    const SDL_Palette* pal = s->format->palette;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 i = indexAt(s, x, y);
            if ((s->flags & SDL_SRCCOLORKEY) && i == s->format->colorkey) continue;
            ++visible;
            const SDL_Color& c = pal->colors[i];
            if (c.r == 255 && c.g == 255 && c.b == 255) ++visibleWhite;
        }
    SDL_UnlockSurface(s);
}

// The lowest row (exclusive) that holds a visible pixel; 0 for an empty picture.
int visibleBottom(SDL_Surface* s) {
    int bottom = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (!((s->flags & SDL_SRCCOLORKEY) && indexAt(s, x, y) == s->format->colorkey)) bottom = y + 1;
    SDL_UnlockSurface(s);
    return bottom;
}

}  // namespace

TEST(AssetTree, EveryPathThatThePartsLoadExists) {
    std::vector<std::string> paths;
    for (auto& p : cataloguePictures()) paths.push_back(p.path);
    for (auto& p : sceneGifs()) paths.push_back(p.path);
    for (auto* p : BlackKeyedJpegs) paths.push_back(p);
    for (auto* p : Wavs) paths.push_back(p);
    paths.push_back(Mp3);
    for (const char* f : {"font/size1", "font/size5"})
        for (const char* n : {"font.ini", "font.raw", "font.dat"}) paths.push_back(std::string(f) + "/" + n);
    EXPECT_EQ(cataloguePictures().size(), size_t(Catalogue_Pictures));
    for (auto& p : paths) EXPECT_TRUE(exists(p)) << p;
}

// A catalogue sprite is drawn from its top-left corner, so the generator cuts off the transparent
// margins at its right and bottom: each slot's picture fits its frame and is cut tight to what it
// shows. The weapon icons keep their whole square.
TEST(AssetTree, CataloguePicturesFitTheirFramesCutTight) {
    for (auto& p : cataloguePictures()) {
        SDL_Surface* s = IMG_Load(p.path.c_str());
        ASSERT_NE(s, nullptr) << p.path << ": " << IMG_GetError();
        EXPECT_LE(s->w, p.w) << p.path;
        EXPECT_LE(s->h, p.h) << p.path;
        long visible, white;
        gifPixels(s, visible, white);
        const bool icon = p.path.size() > 8 && p.path.compare(p.path.size() - 8, 8, "icon.gif") == 0;
        if (icon) {
            EXPECT_EQ(s->w, p.w) << p.path;
            EXPECT_EQ(s->h, p.h) << p.path;
        } else if (visible > 0) {
            EXPECT_EQ(visibleBottom(s), s->h) << p.path << ": transparent rows left at the bottom";
            bool rightColumnShows = false; // the rightmost column must show something too
            SDL_LockSurface(s);
            for (int y = 0; y < s->h && !rightColumnShows; ++y)
                rightColumnShows = indexAt(s, s->w - 1, y) != s->format->colorkey;
            SDL_UnlockSurface(s);
            EXPECT_TRUE(rightColumnShows) << p.path << ": transparent columns left at the right";
        }
        SDL_FreeSurface(s);
    }
}

TEST(AssetTree, SceneAndPanelPicturesDecodeAtTheirSizes) {
    for (auto& p : sceneGifs()) {
        SDL_Surface* s = IMG_Load(p.path.c_str());
        ASSERT_NE(s, nullptr) << p.path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, p.w) << p.path;
        EXPECT_EQ(s->h, p.h) << p.path;
        SDL_FreeSurface(s);
    }
    for (auto* p : BlackKeyedJpegs) {
        SDL_Surface* s = IMG_Load(p);
        ASSERT_NE(s, nullptr) << p << ": " << IMG_GetError();
        EXPECT_EQ(s->w, 640) << p;
        EXPECT_EQ(s->h, 480) << p;
        SDL_FreeSurface(s);
    }
}

// Pure white is the key of every GIF: it may only stand in the transparent entry, which the white
// key of the loader must find, and every other picture must show something.
TEST(AssetTree, NoGifHasAVisiblePureWhitePixel) {
    std::vector<Pic> all = cataloguePictures();
    for (auto& p : sceneGifs()) all.push_back(p);
    std::set<std::string> seen;
    for (auto& p : all) {
        if (!seen.insert(p.path).second) continue;
        SDL_Surface* s = IMG_Load(p.path.c_str());
        ASSERT_NE(s, nullptr) << p.path;
        ASSERT_EQ(s->format->BitsPerPixel, 8) << p.path;
        ASSERT_TRUE(s->flags & SDL_SRCCOLORKEY) << p.path << " has no transparent index";
        const SDL_Color& key = s->format->palette->colors[s->format->colorkey];
        EXPECT_TRUE(key.r == 255 && key.g == 255 && key.b == 255) << p.path << ": transparent entry is not white";
        EXPECT_EQ(SDL_MapRGB(s->format, 255, 255, 255), s->format->colorkey)
            << p.path << ": the loader's white key would miss the transparent entry";
        long visible, white;
        gifPixels(s, visible, white);
        EXPECT_EQ(white, 0) << p.path;
        if (p.path != "./Weapon/Null/Null.gif") {
            EXPECT_GT(visible, 0) << p.path << " shows nothing";
        }
        SDL_FreeSurface(s);
    }
}

TEST(AssetTree, BlackKeyedJpegsHaveNoPureBlackPixel) {
    for (auto* p : BlackKeyedJpegs) {
        SDL_Surface* raw = IMG_Load(p);
        ASSERT_NE(raw, nullptr) << p;
        SDL_PixelFormat fmt{};
        fmt.BitsPerPixel = 32;
        fmt.BytesPerPixel = 4;
        fmt.Rmask = 0x00FF0000, fmt.Gmask = 0x0000FF00, fmt.Bmask = 0x000000FF;
        fmt.Rshift = 16, fmt.Gshift = 8, fmt.Bshift = 0;
        fmt.alpha = 255;
        SDL_Surface* s = SDL_ConvertSurface(raw, &fmt, SDL_SWSURFACE);
        ASSERT_NE(s, nullptr);
        long black = 0;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint32 v = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
                if ((v & 0xFFFFFF) == 0) ++black;
            }
        SDL_UnlockSurface(s);
        EXPECT_EQ(black, 0) << p;
        SDL_FreeSurface(s);
        SDL_FreeSurface(raw);
    }
}

// Knight geometry: at the start position (posY 360) every picture of a knight lies above the panel
// at screen y 360: horse at 582 - 360 = 222, rider and weapon at 522 - 360 = 162.
TEST(AssetTree, KnightPicturesStayAboveTheStatusPanelAtTheStart) {
    for (_Slot_Group g : {_Slot_Group::Horse, _Slot_Group::Knight, _Slot_Group::Weapon})
        for (int e = 0; e < entryCount(g); ++e)
            for (int slot = g == _Slot_Group::Knight ? 4 : 0; slot < slotCount(g); ++slot) {
                std::string path = slotFilePath(g, e, slot);
                SDL_Surface* s = IMG_Load(path.c_str());
                ASSERT_NE(s, nullptr) << path;
                const int top = g == _Slot_Group::Horse ? 222 : 162;
                EXPECT_LE(top + visibleBottom(s), 360) << path;
                SDL_FreeSurface(s);
            }
}

TEST(AssetTree, FontsFollowTheFontFolderFormat) {
    struct F {
        const char* folder;
        int size;
    } fonts[] = {{"font/size1", 256}, {"font/size5", 512}};
    for (auto& f : fonts) {
        std::string dir = f.folder;
        FILE* ini = std::fopen((dir + "/font.ini").c_str(), "rb");
        ASSERT_NE(ini, nullptr) << dir;
        int n = 0;
        ASSERT_EQ(std::fscanf(ini, "%d", &n), 1) << dir;
        std::fclose(ini);
        EXPECT_EQ(n, f.size) << dir;
        std::vector<unsigned char> raw = readAll(dir + "/font.raw");
        EXPECT_EQ(raw.size(), size_t(n) * n) << dir;
        std::vector<unsigned char> dat = readAll(dir + "/font.dat");
        ASSERT_EQ(dat.size(), 256u) << dir;
        const int cell = n / 16;
        EXPECT_GT(dat[' '], 0) << dir;
        EXPECT_LT(dat['i'], dat['W']) << dir;
        EXPECT_LT(dat['.'], dat['M']) << dir;
        for (int c = 33; c < 127; ++c) {
            EXPECT_GT(dat[c], 0) << dir << " code " << c;
            EXPECT_LE(dat[c] + 2, cell) << dir << " code " << c;
            // the glyph has ink within its cell
            long ink = 0;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) ink += raw[size_t((c / 16) * cell + y) * n + (c % 16) * cell + x];
            EXPECT_GT(ink, 0) << dir << " code " << c;
        }
        for (int c = 192; c < 256; ++c) EXPECT_GT(dat[c], 0) << dir << " Latin-1 code " << c;
    }
}

TEST(AssetTree, EveryWavOpensWithSdlMixerAt22050Hz16BitStereo) {
    testSystem();  // opens the sound device as the game does
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels)) << "no audio device";
    for (auto* p : Wavs) {
        std::vector<unsigned char> b = readAll(p);
        ASSERT_GT(b.size(), 44u) << p;
        // RIFF header: fmt chunk right after "WAVE"
        ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << p;
        ASSERT_EQ(std::string(b.begin() + 12, b.begin() + 16), "fmt ") << p;
        int ch = b[22] | b[23] << 8;
        int rate = b[24] | b[25] << 8 | b[26] << 16 | b[27] << 24;
        int bits = b[34] | b[35] << 8;
        EXPECT_EQ(ch, 2) << p;
        EXPECT_EQ(rate, 22050) << p;
        EXPECT_EQ(bits, 16) << p;
        // clean ends: the last sample frame is silent
        const short* last = reinterpret_cast<const short*>(&b[b.size() - 4]);
        EXPECT_LT(std::abs(last[0]), 64) << p;
        EXPECT_LT(std::abs(last[1]), 64) << p;
        Mix_Chunk* chunk = Mix_LoadWAV(p);
        ASSERT_NE(chunk, nullptr) << p << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u) << p;
        Mix_FreeChunk(chunk);
    }
}

TEST(AssetTree, TitleTuneLoadsAsMusicAndLasts30To60Seconds) {
    testSystem();
    Mix_Music* music = Mix_LoadMUS(Mp3);
    ASSERT_NE(music, nullptr) << Mix_GetError();
    Mix_FreeMusic(music);
    // 96 kbit/s constant bit rate, 22050 Hz (MPEG-2 layer III): the length follows from the size.
    std::vector<unsigned char> b = readAll(Mp3);
    ASSERT_GT(b.size(), 4u);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1] & 0xF0, 0xF0);
    const double seconds = b.size() * 8.0 / 96000.0;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
}

#ifdef ASSETGEN_EXE
// Two runs of the generator, with different thread counts, write the same files with the same bytes.
TEST(AssetTree, TheGeneratorWritesIdenticalBytesOnEveryRun) {
    char tmpl[] = "/tmp/brakmor-assets-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl, a = root + "/a", b = root + "/b";
    ASSERT_EQ(std::system((std::string(ASSETGEN_EXE) + " " + a + " --threads 2 > /dev/null").c_str()), 0);
    ASSERT_EQ(std::system((std::string(ASSETGEN_EXE) + " " + b + " --threads 1 > /dev/null").c_str()), 0);
    ASSERT_EQ(std::system(("diff -r -q " + a + " " + b).c_str()), 0) << "the two runs differ";
    std::system(("rm -rf " + root).c_str());
}
#endif
