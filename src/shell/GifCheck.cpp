#include "shell/GifCheck.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t Header_Size = 13;       // signature, screen size, flags, background, aspect
constexpr size_t Frame_Header_Size = 9;  // position, size, flags
constexpr int Largest_Code_Size = 12;    // codes are at most 12 bits long
constexpr int Table_Size = 1 << Largest_Code_Size;
constexpr uint8_t Graphic_Control = 0xF9;
constexpr size_t Graphic_Control_Size = 4; // flags, delay (2 bytes), transparent index

const char* const Cut_Short = "damaged GIF: the file ends before its picture does";

size_t colourTableSize(uint8_t flags) { return flags & 0x80 ? 3 * (size_t(2) << (flags & 7)) : 0; }

// Steps over data sub-blocks up to their empty terminator, handing each one's bytes to `take`;
// false when the file ends first.
template <typename Take>
bool readSubBlocks(const uint8_t* data, size_t size, size_t& at, Take take) {
    while (at < size) {
        const uint8_t length = data[at++];
        if (length == 0) return true;
        if (length > size - at) return false;
        take(data + at, length);
        at += length;
    }
    return false;
}

bool skipSubBlocks(const uint8_t* data, size_t size, size_t& at) {
    return readSubBlocks(data, size, at, [](const uint8_t*, size_t) {});
}

// A picture's compressed data: its sub-blocks' bytes one after another, and each sub-block's length
// (the last one 0: the terminator).
struct _Code_Data {
    std::vector<uint8_t> bytes;
    std::vector<size_t> blockLengths;
};

// Codes of a growing size, least significant bit first, from a picture's data sub-blocks, taken as
// the library takes them: it holds the bits left of one sub-block and reads the next whenever no
// more than one code's worth is left, and only one. A code that needs bits beyond those is read
// from what the buffer held before, which differs from file to file.
class _Code_Reader {
public:
    static constexpr int Ended = -1, Unread = -2;
    explicit _Code_Reader(const _Code_Data& data) : data(data) {}
    // The next code; Ended when the data has ended, Unread for a code the library would read
    // from stale bits.
    int next(int size) {
        if (left <= size) {
            if (block == data.blockLengths.size()) return Ended;
            left += 8 * int(data.blockLengths[block++]);
            if (left < size) return Unread;
        }
        int code = 0;
        for (int i = 0; i < size; ++i, ++bit) code |= ((data.bytes[bit / 8] >> (bit % 8)) & 1) << i;
        left -= size;
        return code;
    }

private:
    const _Code_Data& data;
    size_t block = 0;
    size_t bit = 0;
    int left = 0; // bits taken in and not yet read
};

// Replays the codes of a picture of `pixels` pixels as the decoders take them, without decoding:
// only the table's growth and the length of each string are followed. The decoders part ways, or
// lose their footing, on a code that names a string not yet made; on anything but a colour straight
// after a clear code (at the very start, clear codes may repeat); on a code split over more data
// than the library holds at once, or cut by the end of the data. They agree that an end code, or
// data that ends with a whole code, before the last pixel leaves the rest of the picture blank.
const char* codeDamage(const _Code_Data& data, int minimumSize, uint64_t pixels) {
    const char* const badCode = "damaged GIF: a code the decoder has no string for";
    const int clear = 1 << minimumSize, end = clear + 1;
    std::vector<uint32_t> length(Table_Size, 1);
    _Code_Reader codes(data);
    int size = minimumSize + 1, nextFree = end + 1, previous = -1;
    bool atStart = true;
    uint64_t written = 0;
    while (written < pixels) {
        const int code = codes.next(size);
        if (code == _Code_Reader::Ended) return nullptr;
        if (code == _Code_Reader::Unread) return "damaged GIF: a code split over more data than the decoder holds";
        if (code == clear) {
            if (previous < 0 && !atStart) return badCode;
            size = minimumSize + 1;
            nextFree = end + 1;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            if (code >= clear) return badCode;
            atStart = false;
            previous = code;
            ++written;
            continue;
        }
        if (code == end) return nullptr;
        if (code > nextFree) return badCode;
        const uint32_t made = length[size_t(previous)] + 1;
        written += code == nextFree ? made : length[size_t(code)];
        if (nextFree < Table_Size) {
            length[size_t(nextFree++)] = made;
            if (nextFree >= 1 << size && size < Largest_Code_Size) ++size; // at once for a code size of 1
        }
        previous = code;
    }
    return nullptr;
}

} // namespace

bool looksLikeGif(const uint8_t* data, size_t size) {
    return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

_Gif_Layout gifLayout(const uint8_t* data, size_t size) {
    _Gif_Layout layout{};
    layout.control = layout.controlEnd = layout.frame = layout.codeSize = Gif_No_Block;
    const auto damaged = [&layout](const char* why) {
        layout.damage = why;
        return layout;
    };
    if (size < Header_Size) return damaged(Cut_Short);
    layout.globalColours = colourTableSize(data[10]);
    layout.blocks = Header_Size + layout.globalColours;
    size_t at = layout.blocks;
    while (at < size) {
        const size_t block = at;
        const uint8_t introducer = data[at++];
        if (introducer == ';') return layout; // no picture: the library says so itself
        if (introducer == '!') {
            if (at >= size) return damaged(Cut_Short);
            const bool control = data[at++] == Graphic_Control;
            if (control) {
                // The library reads the block's first sub-block as its fields whatever its length, and
                // fields it does not find are left from whatever it read before.
                if (at >= size) return damaged(Cut_Short);
                if (layout.control != Gif_No_Block)
                    return damaged("damaged GIF: two graphic control blocks before the picture");
                layout.control = block;
                const uint8_t length = data[at++];
                if (length == 0) return damaged("damaged GIF: a graphic control block without its fields");
                if (length > size - at) return damaged(Cut_Short);
                if (length < Graphic_Control_Size && (data[at] & 1))
                    return damaged("damaged GIF: a transparent colour the graphic control block does not hold");
                at += length;
            }
            if (!skipSubBlocks(data, size, at)) return damaged(Cut_Short);
            if (control) layout.controlEnd = at;
            continue;
        }
        if (introducer != ',') return damaged("damaged GIF: a byte that starts no block");
        if (at + Frame_Header_Size > size) return damaged(Cut_Short);
        layout.frame = block;
        layout.width = data[at + 4] | data[at + 5] << 8;
        layout.height = data[at + 6] | data[at + 7] << 8;
        layout.interlaced = data[at + 8] & 0x40;
        layout.localColours = colourTableSize(data[at + 8]);
        layout.codeSize = at + Frame_Header_Size + layout.localColours;
        return layout;
    }
    return damaged(Cut_Short);
}

const char* gifDamage(const uint8_t* data, size_t size) {
    const _Gif_Layout layout = gifLayout(data, size);
    if (layout.damage || layout.frame == Gif_No_Block) return layout.damage;
    if (layout.width == 0 || layout.height == 0) return "damaged GIF: a frame without pixels";
    if (layout.width > Gif_Frame_Side_Limit || layout.height > Gif_Frame_Side_Limit)
        return "damaged GIF: a frame larger than 4096 pixels a side";
    if (layout.globalColours == 0 && layout.localColours == 0) return "damaged GIF: a picture without a colour table";
    size_t at = layout.codeSize;
    if (at >= size) return Cut_Short;
    const int minimumSize = data[at++];
    if (minimumSize < 1 || minimumSize >= Largest_Code_Size) return "damaged GIF: a frame's code size is out of range";
    _Code_Data codes;
    if (!readSubBlocks(data, size, at, [&codes](const uint8_t* block, size_t length) {
            codes.bytes.insert(codes.bytes.end(), block, block + length);
            codes.blockLengths.push_back(length);
        }))
        return Cut_Short;
    codes.blockLengths.push_back(0); // the terminator
    return codeDamage(codes, minimumSize, uint64_t(layout.width) * uint64_t(layout.height));
}
