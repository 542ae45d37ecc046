// The block structure of a GIF file, checked before the picture library decodes it. The library
// trusts what it reads: a frame with no pixels or one wider than it can make a surface for crashes
// it, an extension whose sub-blocks run past the end of the file is read for ever, a file cut short
// is drawn from whatever follows in memory. The asset tree is the player's to replace, so such a
// file is refused with a reason instead.
#pragma once

#include <cstddef>
#include <cstdint>

// The largest frame taken, on either side: far above any picture the game draws.
constexpr int Gif_Frame_Side_Limit = 4096;

// Whether the bytes start like a GIF file at all.
bool looksLikeGif(const uint8_t* data, size_t size);

// Why the GIF in `data` cannot be decoded safely, or null when its structure is whole: every block
// complete up to the trailer, every frame between 1 and Gif_Frame_Side_Limit pixels a side, every
// code size one the decoder takes. Blocks are read as the library reads them.
const char* gifDamage(const uint8_t* data, size_t size);
