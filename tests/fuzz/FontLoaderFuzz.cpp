// Feeds random font folders to the font loader and draws with what it accepts: a broken font.ini,
// font.raw or font.dat must be refused or read safely, never crash, hang or leak, and an accepted
// font must measure text by the widths its folder gave it.
//
// Input layout (every field optional; missing bytes read as 0):
//   0      flags: bits 0-1 how font.ini is written, bit 2 no font.ini, bit 3 no font.raw,
//          bit 4 no font.dat, bit 5 repeat the text past the formatting buffer
//   1-2    font.ini value (see writeIni)
//   3-5    tint red, green, blue; 6 alpha factor in 255ths
//   7-8    drawing position x, y as signed bytes
//   9      font.dat length in pairs of bytes (0 to 510, so short, whole and overlong tables occur)
//   10     text length
//   then   font.dat bytes, text bytes, and the rest is font.raw
#include <SDL/SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "text/Font.h"

namespace {

std::string Font_Folder;
SDL_Surface* Canvas = nullptr;

// Reads the input front to back; past its end every byte is 0 and every span empty.
struct InputReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    std::string span(size_t length) {
        const size_t taken = at < size ? std::min(length, size - at) : 0;
        std::string bytes(reinterpret_cast<const char*>(data + at), taken);
        at += taken;
        return bytes;
    }
    std::string rest() { return span(size); }
};

// Writes or removes "<folder>/<name>"; the folder is reused, so a file left from an earlier input
// must go when this input has none.
void putFile(const char* name, bool present, const std::string& bytes) {
    const std::string path = Font_Folder + "/" + name;
    if (!present) {
        unlink(path.c_str());
        return;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The font.ini text for the input's style, and the sheet size the loader must accept (0: refuse,
// -1: not predicted). Two of the four styles are valid sheets of 16 to 256 pixels, small ones most
// often; the others are any number, or raw bytes (up to 23). Under the sanitizers a sheet costs about 6 ms at
// 256 pixels and over a second at 4096, all in the same loops, so a number that would be a valid
// sheet above 256 is written one more than it is: the fuzzer keeps its pace, and refusals of
// sizes that are not multiples of 16 or lie past the limit are still checked.
std::string writeIni(int style, uint8_t low, uint8_t high, const std::string& raw, int& expected) {
    if (style <= 1) {
        static const int Sheet_Sizes[8] = {16, 16, 16, 16, 32, 64, 128, 256};
        expected = Sheet_Sizes[low % 8];
        return std::to_string(expected) + (style == 0 ? "\n" : " trailing words\n");
    }
    if (style == 2) {
        int value = int(int16_t(low | high << 8));
        if (value > 256 && value % 16 == 0 && value <= Font_Sheet_Limit) ++value;
        expected = value > 0 && value % 16 == 0 && value <= Font_Sheet_Limit ? value : 0;
        return std::to_string(value);
    }
    // Raw bytes may spell a large valid size too; an odd last digit keeps it out.
    expected = -1;
    std::string text = raw.substr(0, low % 24);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (value > 256 && value % 16 == 0 && value <= Font_Sheet_Limit) text.insert(end - text.c_str(), "1");
    return text;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "font fuzz: %s\n", what);
    std::abort();
}

// What the loader must hold for a font it accepted from this folder.
void checkFont(const SDLFont* font, int expectedSize, bool withWidths, const std::string& widths) {
    if (expectedSize >= 0 && font->sheetSize != expectedSize) fail("sheet size differs from font.ini");
    if (font->sheetSize % 16 != 0 || font->sheetSize > Font_Sheet_Limit || font->sheetSize <= 0)
        fail("sheet size out of range");
    if (font->cellSize * 16 != font->sheetSize) fail("cell size is not a sixteenth of the sheet");
    if (!font->sheet || font->sheet->w != font->sheetSize || font->sheet->h != font->sheetSize)
        fail("sheet surface missing or of the wrong size");
    for (int code = 0; code < 256; ++code) {
        // A short width table reads as 255 past its end; no table means a whole cell each.
        const int expected = !withWidths ? font->cellSize
                             : size_t(code) < widths.size() ? uint8_t(widths[code])
                                                            : 255;
        if (font->glyphWidths[code] != expected) fail("glyph width differs from font.dat");
    }
}

// Draws and measures the text; the measure is the sum of the advances of the part that fits the
// formatting buffer.
void useFont(SDLFont* font, int x, int y, const std::string& text) {
    drawString(Canvas, font, x, y, "%s", text.c_str());
    const int width = stringWidth(font, "%s", text.c_str());
    if (!font) {
        if (width != 0) fail("a missing font measured text");
        return;
    }
    int expected = 0;
    for (size_t i = 0; i < text.size() && i < size_t(Font_Text_Size - 1) && text[i]; ++i)
        expected += font->glyphWidths[uint8_t(text[i])];
    if (width != expected) fail("stringWidth differs from the sum of the advances");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE)) std::abort();
    // Small, so glyphs are clipped at every edge as often as they land inside.
    Canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 96, 40, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Font_Folder = "/dev/shm/brakmor-fuzz-font-" + std::to_string(getpid());
    mkdir(Font_Folder.c_str(), 0700);
    if (!Canvas) std::abort();
    // The folder lives in memory; a finished run takes it away.
    std::atexit([] {
        for (const char* name : {"font.ini", "font.raw", "font.dat"}) putFile(name, false, "");
        rmdir(Font_Folder.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader input{data, size};
    const uint8_t flags = input.byte();
    const uint8_t iniLow = input.byte(), iniHigh = input.byte();
    const float red = input.byte(), green = input.byte(), blue = input.byte();
    const float alphaFactor = input.byte() / 255.0f;
    const int x = int8_t(input.byte()), y = int8_t(input.byte());
    const size_t widthsLength = size_t(input.byte()) * 2;
    const size_t textLength = input.byte();
    const std::string widths = input.span(widthsLength);
    std::string text = input.span(textLength);
    const std::string raw = input.rest();
    if (flags & 32)
        while (!text.empty() && text.size() < 1500) text += text;

    int expectedSize = 0;
    const std::string ini = writeIni(flags & 3, iniLow, iniHigh, raw, expectedSize);
    const bool withIni = !(flags & 4), withRaw = !(flags & 8), withWidths = !(flags & 16);
    putFile("font.ini", withIni, ini);
    putFile("font.raw", withRaw, raw);
    putFile("font.dat", withWidths, widths);
    if (!withIni || !withRaw) expectedSize = 0;

    const _Font_Tally before = fontTally;
    SDLFont* tinted = initFont(Font_Folder.c_str(), red, green, blue, alphaFactor);
    SDLFont* plain = initFont(Font_Folder.c_str(), red, green, blue);
    for (SDLFont* font : {tinted, plain}) {
        if (expectedSize == 0 && font) fail("a font the folder does not allow was accepted");
        if (expectedSize > 0 && !font) fail("a valid font folder was refused");
        if (font) checkFont(font, expectedSize, withWidths, widths);
        useFont(font, x, y, text);
    }
    freeFont(tinted);
    freeFont(plain);
    if (fontTally.loaded - before.loaded != fontTally.released - before.released)
        fail("fonts loaded and released do not match");
    return 0;
}
