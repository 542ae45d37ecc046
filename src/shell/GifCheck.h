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

// Why the GIF in `data` cannot be decoded safely, or alike by every decoder the game runs on; null
// when it can. The decoders read the first picture only, so the check ends with that picture's
// data: every block up to there complete and where a block may start, at most one graphic control
// block, naming a transparent colour only when it holds one, a colour table, a frame between 1 and
// Gif_Frame_Side_Limit pixels a side, a code size the decoders take, and codes that each name a
// colour or a string already in the table (or the one being made), each read whole, up to the
// last pixel.
const char* gifDamage(const uint8_t* data, size_t size);
