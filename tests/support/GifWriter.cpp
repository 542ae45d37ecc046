/*
 * Builds GIF files in memory and writes byte arrays to disk. The public makers of GIFs all end in
 * writeGif, which lays out the header, colour tables and picture block, puts the rows in stored
 * order and appends the compressed data. That data starts as a list of codes with their widths,
 * from plainCodes, compressedCodes or the caller, and subBlocks packs it into bytes. The two
 * encoders must mirror the decoder's table count, because the file never states when the width
 * changes.
 */
#include "support/GifWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace {

constexpr int Largest_Code_Size = 12;
constexpr int Table_Size = 1 << Largest_Code_Size;

using Codes = std::vector<_Gif_Code>;

// The rows of a picture in the order an interlaced file stores them.
std::vector<int> interlacedOrder(int height) {
    // The four passes together name every row once: height 10 gives 0 8, then 4, then 2 6, then 1
    // 3 5 7 9.
    std::vector<int> rows;
    for (const auto& [start, step] : std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int row = start; row < height; row += step) rows.push_back(row);
    return rows;
}

Codes plainCodes(const std::vector<Uint8>& indices, int minimumSize) {
    const int clear = 1 << minimumSize, end = clear + 1, size = minimumSize + 1;
    // After k codes the decoder has added k - 1 entries from clear + 2 on. With minimumSize 2 a
    // run is 2 codes: entry 6 is made, 7 is free, still 3 bits; a third code would widen the next
    // read. minimumSize must be at least 2, or run is 0 and the modulo divides by zero.
    const size_t run = size_t(clear) - 2;
    Codes codes;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % run == 0) codes.push_back({clear, size});
        codes.push_back({indices[i], size});
    }
    codes.push_back({end, size});
    return codes;
}

// The decoder adds a table entry after every code but the first after a clear, one code behind the
// encoder, and reads the next code one bit wider once its next free entry no longer fits. So from
// the third code after a clear on, a code goes in the smallest size that holds every entry the
// encoder has made so far, less one.
Codes compressedCodes(const std::vector<Uint8>& indices, int minimumSize, int codesAfterFullTable) {
    const int clear = 1 << minimumSize, end = clear + 1;
    Codes codes;
    std::map<std::pair<int, int>, int> table;
    int next = end + 1, size = minimumSize + 1, fullFor = 0, sinceClear = 0;
    auto emit = [&](int code) {
        // With minimumSize 2, three codes after a clear take 3 bits; at the fourth, next is 9,
        // entry 8 exists and the size becomes 4.
        if (sinceClear++ >= 2)
            while (next - 1 >= (1 << size) && size < Largest_Code_Size) ++size;
        codes.push_back({code, size});
    };
    emit(clear);
    sinceClear = 0;
    int string = indices.empty() ? 0 : indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const auto found = table.find({string, indices[i]});
        if (found != table.end()) {
            string = found->second;
            continue;
        }
        emit(string);
        if (next < Table_Size) {
            table[{string, indices[i]}] = next++;
        } else if (++fullFor > codesAfterFullTable) {
            // Goes out before the size is reset, since the decoder still reads at the full table's
            // width here.
            emit(clear);
            table.clear();
            next = end + 1;
            size = minimumSize + 1;
            fullFor = 0;
            sinceClear = 0;
        }
        string = indices[i];
    }
    emit(string);
    // The last string made no entry, having no index after it, yet the decoder adds one on reading
    // it. Counting it keeps the end code's width in step.
    if (next < Table_Size) ++next;
    emit(end);
    return codes;
}

// Packed least significant bit first into sub-blocks, closed by the empty one.
std::vector<Uint8> subBlocks(const Codes& codes) {
    std::vector<Uint8> bytes;
    Uint32 bits = 0;
    int count = 0;
    // Fewer than 8 bits carry over between codes. Codes 4, 1, 5 of 3 bits each add up to 332: byte
    // 0x4C, then 0x01 from the bit left over.
    for (const auto& [code, size] : codes) {
        bits |= Uint32(code) << count;
        for (count += size; count >= 8; count -= 8, bits >>= 8) bytes.push_back(Uint8(bits & 0xFF));
    }
    if (count > 0) bytes.push_back(Uint8(bits & 0xFF));
    std::vector<Uint8> blocks;
    for (size_t at = 0; at < bytes.size(); at += 255) {
        const size_t length = std::min<size_t>(255, bytes.size() - at);
        blocks.push_back(Uint8(length));
        blocks.insert(blocks.end(), bytes.begin() + long(at), bytes.begin() + long(at + length));
    }
    blocks.push_back(0);
    return blocks;
}

} // namespace

int gifTableBits(size_t count) {
    // 2 gives 0, 3 and 4 give 1, 256 gives 7. An empty table also gives 0, so writeGif tests for
    // that itself.
    int bits = 0;
    while ((size_t(2) << bits) < count) ++bits;
    return bits;
}

namespace {

// The whole file, its picture's data made of `given` codes or, without them, of the spec's indices.
std::vector<Uint8> writeGif(const _Gif_Spec& spec, const Codes* given) {
    std::vector<Uint8> out = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&out](int value) {
        out.push_back(Uint8(value & 0xFF));
        out.push_back(Uint8(value >> 8));
    };
    auto table = [&out](const std::vector<SDL_Color>& colours) {
        for (const SDL_Color& c : colours) out.insert(out.end(), {c.r, c.g, c.b});
    };
    word(spec.screenWidth);
    word(spec.screenHeight);
    out.push_back(spec.globalColours.empty() ? 0 : Uint8(0x80 | gifTableBits(spec.globalColours.size())));
    out.insert(out.end(), {0, 0}); // background index, aspect ratio
    table(spec.globalColours);
    if (spec.transparent >= 0) out.insert(out.end(), {0x21, 0xF9, 4, 0x01, 0, 0, Uint8(spec.transparent), 0});
    out.push_back(',');
    word(0);
    word(0);
    word(spec.width);
    word(spec.height);
    Uint8 flags = spec.interlaced ? 0x40 : 0;
    if (!spec.localColours.empty()) flags |= Uint8(0x80 | gifTableBits(spec.localColours.size()));
    out.push_back(flags);
    table(spec.localColours);
    std::vector<Uint8> stored;
    const std::vector<int> rows = spec.interlaced ? interlacedOrder(spec.height) : std::vector<int>{};
    for (int i = 0; i < spec.height; ++i) {
        const int row = spec.interlaced ? rows[size_t(i)] : i;
        stored.insert(stored.end(), spec.indices.begin() + row * spec.width,
                      spec.indices.begin() + (row + 1) * spec.width);
    }
    const size_t colours = std::max(spec.globalColours.size(), spec.localColours.size());
    // 256 colours give 8; 2 colours would give 1 and are raised to 2.
    const int minimumSize = spec.minimumCodeSize ? spec.minimumCodeSize : std::max(2, gifTableBits(colours) + 1);
    out.push_back(Uint8(minimumSize));
    const std::vector<Uint8> data = subBlocks(given        ? *given
                                              : spec.plain ? plainCodes(stored, minimumSize)
                                                           : compressedCodes(stored, minimumSize, spec.codesAfterFullTable));
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(';');
    return out;
}

} // namespace

std::vector<Uint8> gifFile(const _Gif_Spec& spec) { return writeGif(spec, nullptr); }

std::vector<Uint8> gifFileWithCodes(const _Gif_Spec& spec, const std::vector<_Gif_Code>& codes) {
    return writeGif(spec, &codes);
}

std::vector<Uint8> solidGif(int w, int h, SDL_Color colour) {
    // Filled by position, so it relies on the order of _Gif_Spec's fields; those left out keep
    // their defaults.
    return gifFile({w, h, w, h, {colour, colour}, {}, std::vector<Uint8>(size_t(w) * size_t(h), 0)});
}

bool writeFileBytes(const std::string& path, const std::vector<Uint8>& bytes) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing first makes a failed write of buffered bytes show in the result, as a failed open
    // does.
    return bool(out.flush());
}
