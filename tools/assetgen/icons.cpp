// The game's icon: the art of the window icon (a helm and a lance on a gold-rimmed shield), drawn
// as vectors, so every size a desktop, a software centre or Windows asks for is the same picture.
#include "gen.h"

#include <cairo-svg.h>

#include <cmath>
#include <stdexcept>

namespace ag {

namespace {

const char* const kName = "brakmor-drosk-2";

// The sizes of the PNG icon theme and of the Windows icon. Windows draws 16 and 32 in menus and
// title bars, 48 in Explorer's lists and 256 in its large views.
const int kThemeSizes[] = {16, 32, 48, 64, 128, 256};
const int kIcoSizes[] = {16, 32, 48, 256};

Rgba iconAt(int size) {
    Canvas c(size, size);
    cairo_scale(c.cr, size / 32.0, size / 32.0);
    drawIcon(c.cr);
    return c.toRgba();
}

void put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// One entry of a Windows icon in the classic form: a bitmap header of twice the height (picture and
// mask), the picture bottom-up in BGRA with straight alpha, then the 1-bit mask, set where the
// picture is transparent, each row padded to 4 bytes.
std::vector<uint8_t> icoBitmap(const Rgba& img) {
    const int maskRow = ((img.w + 31) / 32) * 4;
    std::vector<uint8_t> out;
    put32(out, 40);
    put32(out, unsigned(img.w));
    put32(out, unsigned(img.h * 2));
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    put32(out, 0);   // no compression
    put32(out, unsigned(img.w * img.h * 4 + maskRow * img.h));
    for (int i = 0; i < 4; ++i) put32(out, 0);  // resolution and palette: unused
    for (int y = img.h - 1; y >= 0; --y)
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = img.at(x, y);
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    for (int y = img.h - 1; y >= 0; --y) {
        const size_t row = out.size();
        out.resize(row + size_t(maskRow), 0);
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y)[3] == 0) out[row + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
    return out;
}

// A Windows icon holding every size of kIcoSizes. The 256-pixel entry is stored as a PNG, as
// Windows expects of that size; the small ones as bitmaps, which every version reads.
std::vector<uint8_t> icoFile() {
    std::vector<std::vector<uint8_t>> entries;
    for (int size : kIcoSizes) entries.push_back(size >= 256 ? pngBytes(iconAt(size)) : icoBitmap(iconAt(size)));
    const size_t count = entries.size();
    std::vector<uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, unsigned(count));
    size_t offset = 6 + 16 * count;
    for (size_t i = 0; i < count; ++i) {
        const int size = kIcoSizes[i];
        out.push_back(uint8_t(size >= 256 ? 0 : size));  // 0 stands for 256
        out.push_back(uint8_t(size >= 256 ? 0 : size));
        out.push_back(0);  // no palette
        out.push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, unsigned(entries[i].size()));
        put32(out, unsigned(offset));
        offset += entries[i].size();
    }
    for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

// The scalable icon: the same drawing calls on cairo's SVG surface, 256 pixels to a side.
void writeSvg(const std::string& path) {
    makeDirs(path);
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), 256, 256);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 8, 8);
    drawIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void drawIcon(cairo_t* cr) {
    // The shield: a blue disc, lit from the top left, in a gold rim.
    ellipsePath(cr, 16, 16, 15, 15);
    radialFillStroke(cr, 11, 10, 2, 16, 16, 16, {0.25, 0.34, 0.62}, {0.13, 0.18, 0.40}, rgb(0xd0a040), 2);

    // The lance, couched behind the helm from the lower left to a point past the rim at the upper
    // right: a tapering gold shaft and, before the hand, the steel funnel (vamplate) that guards it.
    cairo_save(cr);
    cairo_translate(cr, 3, 29);
    cairo_rotate(cr, -M_PI / 4);
    const double length = 37.5;  // along the lance, from the butt to the point
    cairo_move_to(cr, 0, -1.1);
    cairo_line_to(cr, 9, -1.5);
    cairo_line_to(cr, length, 0);
    cairo_line_to(cr, 9, 1.5);
    cairo_line_to(cr, 0, 1.1);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0xf0d060), rgb(0x6a4a18), 0.6);
    cairo_move_to(cr, 5, -1.4);
    cairo_curve_to(cr, 7, -1.8, 9.2, -2.6, 10.6, -3.6);
    cairo_curve_to(cr, 11.2, -1.2, 11.2, 1.2, 10.6, 3.6);
    cairo_curve_to(cr, 9.2, 2.6, 7, 1.8, 5, 1.4);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0xb8c0cc), rgb(0x303848), 0.6);
    cairo_restore(cr);

    // The helm over it: a steel great helm with a dark visor slit and a red plume.
    cairo_move_to(cr, 16, 7.5);
    cairo_curve_to(cr, 17, 3.5, 21, 2.5, 24, 4.5);
    cairo_curve_to(cr, 21.5, 4.5, 19.5, 6, 18.5, 8.5);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0xc03028), rgb(0x501010), 0.6);
    cairo_move_to(cr, 9, 24);
    cairo_curve_to(cr, 8, 10, 12, 7, 16, 7);
    cairo_curve_to(cr, 20, 7, 24, 10, 23, 24);
    cairo_close_path(cr);
    gradFillStroke(cr, 9, 0, 23, 0, rgb(0xe4e8f0), rgb(0x98a0b0), rgb(0x303848), 1.2);
    cairo_rectangle(cr, 11, 14, 10, 2);
    setCol(cr, rgb(0x101018));
    cairo_fill(cr);
    setCol(cr, rgb(0x303848));
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, 16, 16.5);
    cairo_line_to(cr, 16, 23.5);
    cairo_stroke(cr);
}

void writeIcons(const std::string& dir) {
    for (int size : kThemeSizes) {
        const std::string n = std::to_string(size);
        writePng(dir + "/hicolor/" + n + "x" + n + "/apps/" + kName + ".png", iconAt(size));
    }
    writeSvg(dir + "/" + kName + ".svg");
    writeFile(dir + "/" + kName + ".ico", icoFile());
}

}  // namespace ag
