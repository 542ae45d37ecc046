// GIF files written by the tests: the game loads GIF and JPEG files only, so every fixture picture
// is a real GIF, made here from its indices and colour tables.
#pragma once

#include <SDL/SDL.h>
#include <string>
#include <vector>

struct _Gif_Spec {
    int screenWidth, screenHeight; // the logical screen
    int width, height;             // the picture
    std::vector<SDL_Color> globalColours, localColours; // each empty or a power of two long
    std::vector<Uint8> indices;    // row by row, top to bottom
    int transparent = -1;
    bool interlaced = false;
    // How the indices are compressed. Plain: every index goes as its own code, with a clear code
    // before each run short enough that the code size never grows. Otherwise as an encoder does:
    // strings of indices go as one code, the code size grows up to 12 bits, a full table is kept
    // for `codesAfterFullTable` codes before the clear code that empties it.
    bool plain = true;
    int codesAfterFullTable = 0;
    int minimumCodeSize = 0; // 0: the smallest the colour tables allow, at least 2

};

// One code of a picture's compressed data, with the number of bits it is written in.
struct _Gif_Code {
    int code, bits;
};

// The n for a colour table of 2 << n entries.
int gifTableBits(size_t count);

// The whole file: header, tables, an optional graphic control block, one picture, the trailer.
std::vector<Uint8> gifFile(const _Gif_Spec& spec);
// The same file with `codes`, written as they stand, for the picture's compressed data in place
// of its indices' (which must still fill the picture, but are not written).
std::vector<Uint8> gifFileWithCodes(const _Gif_Spec& spec, const std::vector<_Gif_Code>& codes);

// A w x h picture of one colour, with a two-entry table.
std::vector<Uint8> solidGif(int w, int h, SDL_Color colour);

// Writes `bytes` to `path`, making its folder; false when the file cannot be written.
bool writeFileBytes(const std::string& path, const std::vector<Uint8>& bytes);
