#include "shell/GifCheck.h"

#include <cstring>

namespace {

constexpr size_t Header_Size = 13;       // signature, screen size, flags, background, aspect
constexpr size_t Frame_Header_Size = 9;  // position, size, flags
constexpr int Largest_Code_Size = 12;    // codes are at most 12 bits long

size_t colourTableSize(uint8_t flags) { return flags & 0x80 ? 3 * (size_t(2) << (flags & 7)) : 0; }

// Steps over data sub-blocks up to their empty terminator; false when the file ends first.
bool skipSubBlocks(const uint8_t* data, size_t size, size_t& at) {
    while (at < size) {
        const uint8_t length = data[at++];
        if (length == 0) return true;
        at += length;
    }
    return false;
}

} // namespace

bool looksLikeGif(const uint8_t* data, size_t size) {
    return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

const char* gifDamage(const uint8_t* data, size_t size) {
    const char* const cutShort = "damaged GIF: the file ends before its last block";
    if (size < Header_Size) return cutShort;
    size_t at = Header_Size + colourTableSize(data[10]);
    while (at < size) {
        const uint8_t introducer = data[at++];
        if (introducer == ';') return nullptr;
        if (introducer == '!') {
            if (at >= size) return cutShort;
            // The library reads a graphic control extension's first sub-block whatever its length,
            // even the empty one that should have ended it, and then reads on to a terminator.
            if (data[at++] == 0xF9) {
                if (at >= size) return cutShort;
                at += 1 + data[at];
            }
            if (!skipSubBlocks(data, size, at)) return cutShort;
            continue;
        }
        if (introducer != ',') continue; // stray bytes between blocks are stepped over
        if (at + Frame_Header_Size > size) return cutShort;
        const int width = data[at + 4] | data[at + 5] << 8;
        const int height = data[at + 6] | data[at + 7] << 8;
        if (width == 0 || height == 0) return "damaged GIF: a frame without pixels";
        if (width > Gif_Frame_Side_Limit || height > Gif_Frame_Side_Limit)
            return "damaged GIF: a frame larger than 4096 pixels a side";
        at += Frame_Header_Size + colourTableSize(data[at + 8]);
        if (at >= size) return cutShort;
        if (data[at++] > Largest_Code_Size) return "damaged GIF: a frame's code size is too large";
        if (!skipSubBlocks(data, size, at)) return cutShort;
    }
    return cutShort;
}
