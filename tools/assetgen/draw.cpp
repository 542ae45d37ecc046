// Drawing helpers shared by all pictures: colours, outlined fills, limbs and text.
#include "gen.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>
#include <stdexcept>

namespace ag {

// Takes 0xRRGGBB and ignores higher bits; 0xFF8000 gives r 1.0, g about 0.502 and b 0.
Col rgb(int hex) { return Col{((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0}; }

Col mix(Col a, Col b, double t) { return Col{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Col shade(Col c, double f) {
    if (f <= 1) return Col{c.r * f, c.g * f, c.b * f};
    return mix(c, Col{1, 1, 1}, std::min(1.0, f - 1));
}

void setCol(cairo_t* cr, Col c, double a) {
    if (a >= 1)
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    else
        cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void fillStroke(cairo_t* cr, Col fill, Col line, double lw) {
    setCol(cr, fill);
    // Preserving keeps the path for the outline; the final stroke consumes it. The stroke is
    // centred on the edge, so half of lw covers the fill.
    cairo_fill_preserve(cr);
    setCol(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void gradFillStroke(cairo_t* cr, double x0, double y0, double x1, double y1, Col c0, Col c1, Col line,
                    double lw) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, c0.r, c0.g, c0.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c1.r, c1.g, c1.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Drops only the local reference; the context holds its own until another source is set.
    cairo_pattern_destroy(p);
    setCol(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void radialFillStroke(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1, Col c0, Col c1,
                      Col line, double lw) {
    // c0 lies on the first circle and c1 on the second, so offsetting the centres moves the
    // highlight off the middle.
    cairo_pattern_t* p = cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1);
    cairo_pattern_add_color_stop_rgb(p, 0, c0.r, c0.g, c0.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c1.r, c1.g, c1.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setCol(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Draws the outline as a wider stroke underneath: width 10 with lw 2 strokes 14 in line colour,
// then 10 in fill colour, leaving a 2-unit rim on each side.
void limb(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double width, Col fill, Col line,
          double lw) {
    if (pts.empty()) return;
    auto path = [&] {
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
        // A lone point gets a tiny segment, so the round caps paint a dot.
        if (pts.size() == 1) cairo_line_to(cr, pts[0].first + 0.01, pts[0].second);
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    setCol(cr, line);
    cairo_set_line_width(cr, width + 2 * lw);
    cairo_stroke(cr);
    // The first stroke cleared the path, so it has to be built again.
    path();
    setCol(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double rot) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    cairo_scale(cr, rx, ry);
    // Prevents a joining line from any current point to the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, but the scaling does not, so a later stroke has even width.
    // rx and ry must be nonzero, or the matrix cannot be inverted.
    cairo_restore(cr);
}

// ---------------------------------------------------------------- text

namespace {
FT_Library ftLib = nullptr;
cairo_font_face_t* faces[5] = {};
// setFace indexes by the numeric value of Face, so this order must match that enum.
const char* const faceFiles[5] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf",
};
}  // namespace

std::string missingFont(const char* path) {
    return std::string("missing font ") + path + " (the DejaVu faces: Debian packages fonts-dejavu-core and fonts-dejavu-extra)";
}

void initFonts() {
    if (ftLib) return;
    if (FT_Init_FreeType(&ftLib)) throw std::runtime_error("FreeType init failed");
    for (int i = 0; i < 5; ++i) {
        FT_Face f;
        if (FT_New_Face(ftLib, faceFiles[i], 0, &f)) throw std::runtime_error(missingFont(faceFiles[i]));
        // The cairo face keeps using f without owning it, so f must stay open as long as the face
        // is in use.
        faces[i] = cairo_ft_font_face_create_for_ft_face(f, 0);
    }
}

// Call initFonts first; until then the entries are null, which cairo takes as its default font.
void setFace(cairo_t* cr, Face f, double size) {
    cairo_set_font_face(cr, faces[int(f)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let advances scale smoothly with size.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// Appends glyph outlines with the baseline starting at (x, y), leaving painting to the caller. The
// returned advance, added to x, places the next run.
double textPath(cairo_t* cr, const std::string& text, double x, double y) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    return e.x_advance;
}

// Measures with the font currently set on cr, so call setFace first. The advance includes trailing
// spaces, unlike the inked width.
double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

}  // namespace ag
