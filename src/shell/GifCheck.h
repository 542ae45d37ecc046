// The block structure and compressed codes of a GIF file, checked before the picture library
// decodes it. The library trusts what it reads: a frame with no pixels or one wider than it can make
// a surface for crashes it, an extension whose sub-blocks run past the end of the file is read for
// ever, a file cut short is drawn from whatever follows in memory, a code that runs ahead of the
// code table can tie the table into a loop that the decoder follows past the end of its stack. The
// asset tree is the player's to replace, so such a file is refused with a reason instead.
#pragma once

#include <cstddef>
#include <cstdint>

// The largest frame taken, on either side: far above any picture the game draws.
constexpr int Gif_Frame_Side_Limit = 4096;

// Whether the bytes start like a GIF file at all.
bool looksLikeGif(const uint8_t* data, size_t size);

// Where the blocks of a GIF file lie, from its header up to its first frame's descriptor: the
// layout the check walks, and what tests and the fuzzers read to change or tell apart a file.
// Offsets count from the start of the file; Gif_No_Block stands for a block the file lacks.
constexpr size_t Gif_No_Block = ~size_t(0);

struct _Gif_Layout {
    // Why the file cannot be walked up to its first frame's descriptor; null when it can, or when
    // its trailer comes before any frame (`frame` is then Gif_No_Block).
    const char* damage;
    size_t globalColours;       // bytes of the global colour table, 0 without one
    size_t blocks;              // where the first block after the header and that table starts
    size_t control, controlEnd; // the graphic control block, from its '!' to past its terminator
    size_t frame;               // the first frame's descriptor, at its ','
    int width, height;          // of the first frame
    bool interlaced;
    size_t localColours;        // bytes of the first frame's own colour table, 0 without one
    // Where the first frame's code size byte is, past that table: past the end of a file cut there.
    size_t codeSize;
};

// Walks the file's blocks up to its first frame's descriptor, checking each on the way: every block
// whole and where a block may start, at most one graphic control block, which names a transparent
// colour only when it holds one.
_Gif_Layout gifLayout(const uint8_t* data, size_t size);

// Why the GIF in `data` cannot be decoded safely, or alike by every decoder the game runs on; null
// when it can. The decoders read the first picture only, so the check ends with that picture's
// data: its layout as gifLayout checks it, a colour table, a frame between 1 and
// Gif_Frame_Side_Limit pixels a side, a code size the decoders take, and codes that each name a
// colour or a string already in the table (or the one being made), each read whole, up to the
// last pixel.
const char* gifDamage(const uint8_t* data, size_t size);
