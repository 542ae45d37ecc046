// Bitmap font folders: font.ini (sheet size), font.raw (coverage bytes), font.dat (widths).
// Rasterised from DejaVu Sans with FreeType; codes 32..255 are Latin-1.
#include "gen.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace ag {

namespace {

// Renders one typeface into a square sheet of 16 by 16 cells, one cell per character code, and
// writes the sheet size, the coverage bytes and the advance widths as three files of one folder.
// fontJobs only queues two such renderings, so no font is opened until a job runs. Each glyph is
// clipped to its own cell and cannot spill into a neighbour. Codes below 32 keep a blank cell and
// width 0.
void writeFont(const Ctx& ctx, const std::string& folder, int sheet, int pixelSize, const char* ttf) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType init failed");
    FT_Face face;
    if (FT_New_Face(lib, ttf, 0, &face)) throw std::runtime_error(missingFont(ttf));
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    const int cell = sheet / 16;
    // FreeType gives these metrics in 1/64 pixel, and the descender is negative below the
    // baseline, hence the sign change.
    const int asc = int(std::lround(face->size->metrics.ascender / 64.0));
    const int desc = int(std::lround(-face->size->metrics.descender / 64.0));
    // Centres the ascender-to-descender band in the cell: with cell 16, asc 11 and desc 3 the
    // baseline is row (16 - 14) / 2 + 11 = 12.
    const int baseline = (cell - (asc + desc)) / 2 + asc;

    std::vector<uint8_t> raw(size_t(sheet) * sheet, 0);
    std::vector<uint8_t> widths(256, 0);
    int spaceW = 0;
    for (int c = 32; c < 256; ++c) {
        if (c >= 127 && c < 160) continue;  // no Latin-1 glyphs there; filled in below
        FT_UInt gi = FT_Get_Char_Index(face, FT_ULong(c));
        // A glyph that fails to load or render keeps width 0 and a blank cell.
        if (FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT) || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) continue;
        FT_GlyphSlot g = face->glyph;
        int w = int(std::lround(g->advance.x / 64.0));
        w = std::max(1, std::min(w, cell - 2));
        widths[c] = uint8_t(w);
        if (c == 32) spaceW = w;
        // box left as the drawing code computes it: cell x + cell/2 - w/2
        const int cx0 = (c % 16) * cell, cy0 = (c / 16) * cell;
        // For code 65 on the 256 sheet, cx0 is 16; with w = 9 the box starts at 16 + 8 - 4 = 20.
        const int boxLeft = cx0 + cell / 2 - w / 2;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            int y = cy0 + baseline - g->bitmap_top + int(row);
            if (y < cy0 || y >= cy0 + cell) continue;
            for (unsigned col = 0; col < bm.width; ++col) {
                int x = boxLeft + g->bitmap_left + int(col);
                if (x < cx0 || x >= cx0 + cell) continue;
                uint8_t v = bm.buffer[row * bm.pitch + col];
                uint8_t& d = raw[size_t(y) * sheet + x];
                d = std::max(d, v);
            }
        }
    }
    for (int c = 127; c < 160; ++c) widths[c] = uint8_t(spaceW);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    writeFile(ctx.path(folder + "/font.ini"), std::to_string(sheet) + "\n");
    writeFile(ctx.path(folder + "/font.raw"), raw);
    writeFile(ctx.path(folder + "/font.dat"), widths);
}

}  // namespace

void fontJobs(std::vector<Job>& jobs) {
    jobs.push_back([](const Ctx& ctx) {
        writeFont(ctx, "font/size1", 256, 12, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    });
    jobs.push_back([](const Ctx& ctx) {
        writeFont(ctx, "font/size5", 512, 24, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    });
}

}  // namespace ag
