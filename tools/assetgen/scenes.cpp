// Status panel, window icon, opening scene and title scene pictures.
#include "gen.h"

#include <algorithm>
#include <cmath>

namespace ag {

namespace {

// Size of the full-screen scenes, which sky and ridge also use to span the picture. Many shapes in
// those scenes use literal 640 and 480 for the right and bottom edges, so changing these constants
// alone would leave gaps.
constexpr int W = 640, H = 480;

// ---------------------------------------------------------------- status panel

// Panel.gif 320x120: a bronze-framed plate with a face window at (13,13) 100x100 and a bar slot at
// (136,90) 168x16.
Rgba panel() {
    Canvas c(320, 120);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 320, 120);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 120);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.26, 0.22, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.10, 0.08, 0.13);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context took its own reference when the pattern became its source, so this releases only
    // the creating reference. Without it each gradient would leak.
    cairo_pattern_destroy(p);
    // engraved pattern
    Rng rng(3);
    setCol(cr, rgb(0x3a3244));
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 14; ++i) {
        double x = 130 + i * 14;
        cairo_move_to(cr, x, 14);
        cairo_curve_to(cr, x + 6, 24, x - 6, 34, x, 44);
        cairo_stroke(cr);
    }
    // outer frame
    cairo_rectangle(cr, 2, 2, 316, 116);
    // Cairo centres a stroke on its path, so a 4-pixel line on a rectangle inset by 2 covers
    // pixels 0 to 4 and reaches the plate's edge without being cut off.
    setCol(cr, rgb(0xb08a3a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The half-pixel inset puts a 1-pixel line on whole pixels (5.5 covers 5 to 6). A whole-number
    // inset would smear it over two half-tinted columns.
    cairo_rectangle(cr, 5.5, 5.5, 309, 109);
    setCol(cr, rgb(0x5a4018));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // corner studs
    for (int i = 0; i < 4; ++i) {
        // The remainder picks left or right and the integer quotient picks top or bottom: i = 1
        // gives (312, 8) and i = 2 gives (8, 112).
        double x = i % 2 ? 312 : 8, y = i / 2 ? 112 : 8;
        ellipsePath(cr, x, y, 4, 4);
        fillStroke(cr, rgb(0xe0c070), rgb(0x5a4018), 1);
    }
    // face window frame
    cairo_rectangle(cr, 10, 10, 106, 106);
    setCol(cr, rgb(0x0c0a10));
    cairo_fill(cr);
    // With width 2 this line reaches inward to 11.5 on the left and 114.5 on the right, so the
    // face window from 13 to 113 stays clear of the gold.
    cairo_rectangle(cr, 10.5, 10.5, 105, 105);
    setCol(cr, rgb(0xd0a850));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // title plaque
    cairo_rectangle(cr, 130, 18, 176, 30);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 18, 0, 48);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.42, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.22, 0.08);
    cairo_set_source(cr, g);
    // Filling with preserve keeps the plaque's rectangle as the current path, and the stroke below
    // reuses it. A plain fill would clear the path and leave nothing to outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setCol(cr, rgb(0xe8c870));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    setFace(cr, Face::SerifBold, 15);
    // The width is measured after the face is chosen, because it depends on the font. The text
    // then starts half that width left of 218, the plaque's middle (130 + 176 / 2).
    double tw = textWidth(cr, "CHI  ENERGY");
    textPath(cr, "CHI  ENERGY", 218 - tw / 2, 39);
    fillStroke(cr, rgb(0xf4e0a0), rgb(0x2a1a08), 0.6);
    // level marks above the bar
    setFace(cr, Face::SansBold, 9);
    for (int lv = 0; lv <= 4; ++lv) {
        // The bar starts at x 136, and 16 + lv * 38 is the same tick position that eBarCover uses,
        // giving 152, 190, 228, 266 and 304. Change both places together, or the marks above the
        // bar drift away from the ticks on it.
        double x = 136 + 16 + lv * 38;
        cairo_move_to(cr, x, 62);
        cairo_line_to(cr, x, 84);
        setCol(cr, rgb(0x8a7040));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        std::string s = std::to_string(lv);
        textPath(cr, s, x - 3 - (lv == 4 ? 6 : 0), 72);
        setCol(cr, rgb(0xe0c880));
        cairo_fill(cr);
    }
    // bar slot
    cairo_rectangle(cr, 133, 87, 174, 22);
    // The black slot runs from 133 to 307 and from 87 to 109, which leaves a 3-pixel margin on all
    // sides of the 168x16 bar placed at (136, 90).
    setCol(cr, rgb(0x060508));
    cairo_fill(cr);
    cairo_rectangle(cr, 132.5, 86.5, 175, 23);
    setCol(cr, rgb(0xb08a3a));
    // No line width is set for this outline: it uses the 1 pixel left over from the level marks
    // loop.
    cairo_stroke(cr);
    (void)rng;
    return c.toRgba();
}

Rgba eBarColor() {  // 168x16: cool blue to hot red
    Canvas c(168, 16);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 168, 16);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 168, 0);
    // Stop offsets are fractions of the bar's length, so 0.35 falls near x 59 and 0.6 near x 101.
    // The colour at a given column therefore depends on its distance from the left end alone,
    // until the highlight and shade bands go on top.
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.10, 0.35, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.15, 0.85, 0.80);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.95, 0.90, 0.20);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.95, 0.15, 0.10);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // glossy highlight
    cairo_rectangle(cr, 0, 2, 168, 4);
    // The light and dark bands are translucent and go over the finished gradient, so its hues
    // still show through. Painted before it, they would be covered.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 11, 168, 5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    return c.toRgba();
}

Rgba eBarCover() {  // 168x16 frame, inside transparent, level ticks
    Canvas c(168, 16);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 1, 1, 166, 14);
    setCol(cr, rgb(0xc8a048));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 0, 168, 16);
    cairo_rectangle(cr, 2, 2, 164, 12);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setCol(cr, rgb(0x6a4a18));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int lv = 0; lv <= 4; ++lv) {
        // Must match the level marks in panel. The last tick is centred on 168, the picture's
        // right edge, so only its left half falls inside the canvas.
        double x = 16 + lv * 38;
        cairo_rectangle(cr, x - 1, 2, 2, 12);
        setCol(cr, rgb(0x2a1e10));
        cairo_fill(cr);
    }
    return c.toRgba();
}

Rgba icon() {  // the window icon, 32x32
    Canvas c(32, 32);
    drawIcon(c.cr);
    return c.toRgba();
}

// ---------------------------------------------------------------- landscapes

// Mountain ridge as a filled path across the width.
void ridge(cairo_t* cr, double base, double amp, double seed, Col c0, Col c1, double top = 0) {
    // The seed does two jobs: scaled by 1000 and cut to an integer it starts the jitter, and
    // unscaled it shifts the phase of the sine waves below. For example, 1.3 becomes 1300. It must
    // not be negative, because converting such a value to an unsigned integer is undefined.
    Rng rng(uint64_t(seed * 1000));
    cairo_move_to(cr, 0, H);
    double y = base;
    // The step of 8 divides W exactly, so the last point lands on the right edge. With a step that
    // did not, the line down to the corner would slant and leave a sliver uncovered.
    for (int x = 0; x <= W; x += 8) {
        double t = x / double(W);
        // The first wave factor runs from 0 to 1 and the second from 0.2 to 1, so their product
        // lifts the crest by 0 to amp, and the jitter adds up to 12 percent of amp. The crest thus
        // stays at or above base on screen: base 230 with amp 120 gives y between about 96 and
        // 230.
        y = base - amp * (0.5 + 0.5 * std::sin(t * 7 + seed)) * (0.6 + 0.4 * std::sin(t * 17 + seed * 3)) -
            rng.range(0, amp * 0.12);
        cairo_line_to(cr, x, std::max(top, y));
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    // The gradient spans only the mountains themselves. Cairo extends the end colours of a
    // gradient by default, so everything lower than base + 60 is plain c1, down to the bottom of
    // the picture.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base - amp, 0, base + 60);
    cairo_pattern_add_color_stop_rgb(p, 0, c0.r, c0.g, c0.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c1.r, c1.g, c1.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Covers the whole canvas with opaque colour, so it has to be the first thing drawn in a scene.
// Below the horizon the bottom colour simply continues.
void sky(cairo_t* cr, Col top, Col mid, Col bottom, double horizon) {
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Draws the tree as one closed outline: from the tip down the right side, across the foot of the
// trunk at (x, y), and back up the left side. The second loop repeats the first one's formulas in
// reverse order, and both must change together to keep the tree symmetrical.
void pine(cairo_t* cr, double x, double y, double h, Col c) {
    cairo_move_to(cr, x, y - h);
    for (int i = 0; i < 3; ++i) {
        // Dividing by 3.2 instead of 3 leaves a short trunk under the lowest tier. For h = 40 the
        // tiers end 12.5, 25 and 37.5 below the tip, with half-widths 7.2, 11.2 and 15.2, and the
        // trunk gets the last 2.5.
        double yy = y - h + (i + 1) * h / 3.2;
        double w = h * (0.18 + 0.1 * i);
        cairo_line_to(cr, x + w, yy);
        cairo_line_to(cr, x + w * 0.4, yy);
    }
    cairo_line_to(cr, x + 2, y);
    cairo_line_to(cr, x - 2, y);
    for (int i = 2; i >= 0; --i) {
        double yy = y - h + (i + 1) * h / 3.2;
        double w = h * (0.18 + 0.1 * i);
        cairo_line_to(cr, x - w * 0.4, yy);
        cairo_line_to(cr, x - w, yy);
    }
    cairo_close_path(cr);
    setCol(cr, c);
    cairo_fill(cr);
}

// Painted back to front, since later shapes cover earlier ones: sky, sun, far ridges, mist, near
// ridge, water, banks, then the small details. Moving a layer changes what it hides.
Rgba river() {  // YangtzeRiver.jpg: misty gorges with a winding river at dawn
    Canvas c(W, H);
    cairo_t* cr = c.cr;
    sky(cr, rgb(0x3a5a8a), rgb(0x8aa8c8), rgb(0xd8dcd0), 260);
    // soft sun
    ellipsePath(cr, 470, 120, 34, 34);
    setCol(cr, rgb(0xf4ecd0));
    cairo_fill(cr);
    ridge(cr, 230, 120, 1.3, rgb(0x8098b0), rgb(0xb0c0cc));
    ridge(cr, 280, 110, 2.7, rgb(0x587088), rgb(0x8aa0b0));
    // mist band
    for (int i = 0; i < 5; ++i) {
        // Bands are 10 high but 8 apart, so neighbours overlap by 2 pixels. One band covers 18
        // percent and an overlap about 33, which gives the haze faint layers between y 250 and
        // 292.
        cairo_rectangle(cr, 0, 250 + i * 8, W, 10);
        cairo_set_source_rgba(cr, 0.9, 0.92, 0.92, 0.18);
        cairo_fill(cr);
    }
    // Drawn after the mist, so this nearer ridge stays crisp while the two behind it look hazy.
    ridge(cr, 330, 100, 4.1, rgb(0x35503e), rgb(0x4a6a50));
    // the river winding from the gorge to the front
    cairo_move_to(cr, 300, 300);
    // The outline follows the left bank down to x 80, runs along the bottom edge to 420, and
    // climbs the right bank. Perspective comes from the width alone: 20 pixels at the gorge and
    // 340 at the front.
    cairo_curve_to(cr, 330, 330, 250, 360, 200, 400);
    cairo_curve_to(cr, 150, 440, 120, 470, 80, 480);
    cairo_line_to(cr, 420, 480);
    cairo_curve_to(cr, 380, 440, 330, 410, 340, 370);
    cairo_curve_to(cr, 350, 330, 340, 310, 320, 300);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 300, 0, 480);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.80, 0.85, 0.86);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.50, 0.62);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // glints on the water
    Rng rng(41);
    setCol(cr, rgb(0xe8f0f0));
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 40; ++i) {
        double y = rng.range(320, 475);
        // The glints shift left as they come nearer, following the bend of the water. At y 320 the
        // spread is based on x 282, and at y 400 on x 210, each with an offset from -30 to 60.
        double cx = 300 - (y - 300) * 0.9 + rng.range(-30, 60);
        cairo_move_to(cr, cx, y);
        cairo_line_to(cr, cx + rng.range(6, 18), y);
        cairo_stroke(cr);
    }
    // near banks with pines
    cairo_move_to(cr, 0, 360);
    cairo_curve_to(cr, 80, 350, 150, 380, 190, 410);
    cairo_curve_to(cr, 130, 450, 100, 470, 60, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    setCol(cr, rgb(0x20301e));
    cairo_fill(cr);
    cairo_move_to(cr, 640, 340);
    cairo_curve_to(cr, 540, 350, 420, 380, 360, 400);
    cairo_curve_to(cr, 380, 440, 420, 470, 440, 480);
    cairo_line_to(cr, 640, 480);
    cairo_close_path(cr);
    setCol(cr, rgb(0x1c2a1a));
    cairo_fill(cr);
    // Position repeats every 3 trees and height every 4, so no two of these nine share both. In
    // the row below both repeat every 3, so its tallest trees are also the ones standing lowest.
    for (int i = 0; i < 9; ++i) pine(cr, 20 + i * 18, 372 + (i % 3) * 6, 40 + (i % 4) * 10, rgb(0x142212));
    for (int i = 0; i < 10; ++i) pine(cr, 470 + i * 17, 360 + (i % 3) * 8, 46 + (i % 3) * 12, rgb(0x12200f));
    // a small boat with a sail
    cairo_move_to(cr, 236, 392);
    cairo_line_to(cr, 270, 392);
    cairo_line_to(cr, 262, 400);
    cairo_line_to(cr, 242, 400);
    cairo_close_path(cr);
    setCol(cr, rgb(0x2a1e16));
    cairo_fill(cr);
    cairo_move_to(cr, 252, 392);
    cairo_line_to(cr, 252, 364);
    cairo_line_to(cr, 266, 388);
    cairo_close_path(cr);
    setCol(cr, rgb(0xd8c8a8));
    cairo_fill(cr);
    // birds
    setCol(cr, rgb(0x2a3040));
    cairo_set_line_width(cr, 1.4);
    for (int i = 0; i < 5; ++i) {
        double x = 120 + i * 26, y = 90 + (i % 2) * 12;
        cairo_move_to(cr, x - 6, y - 2);
        cairo_curve_to(cr, x - 3, y - 5, x - 1, y - 2, x, y);
        cairo_curve_to(cr, x + 1, y - 2, x + 3, y - 5, x + 6, y - 2);
        cairo_stroke(cr);
    }
    return c.toRgba();
}

// Works from back to front like river. The mountains go over the sun, the water hides the foot of
// the mountains, and the dark shore covers the lower end of the reflection.
Rgba sunset() {  // Sunset.jpg: the sun sinking behind mountains over the river
    Canvas c(W, H);
    cairo_t* cr = c.cr;
    sky(cr, rgb(0x2a1a4a), rgb(0xc04a3a), rgb(0xf8b050), 300);
    // sun with glow rings
    for (int i = 5; i >= 0; --i) {
        // The translucent discs have radii from 150 down to 40 and add up towards the middle: 10
        // percent at the rim and about 41 percent where five overlap. The sixth lies wholly under
        // the opaque sun of radius 42.
        ellipsePath(cr, 320, 270, 40 + i * 22, 40 + i * 22);
        cairo_set_source_rgba(cr, 1.0, 0.75, 0.35, 0.10);
        cairo_fill(cr);
    }
    ellipsePath(cr, 320, 270, 42, 42);
    setCol(cr, rgb(0xfff0b0));
    cairo_fill(cr);
    // streaks of cloud
    for (int i = 0; i < 6; ++i) {
        double y = 110 + i * 28;
        cairo_move_to(cr, 40 + i * 30, y);
        cairo_curve_to(cr, 200, y - 8, 400, y + 6, 600 - i * 20, y - 4);
        cairo_set_source_rgba(cr, 0.45, 0.15, 0.25, 0.5);
        // The remainder is taken before the multiplication, so the widths cycle through 5, 7 and
        // 9.
        cairo_set_line_width(cr, 5 + i % 3 * 2);
        cairo_stroke(cr);
    }
    // A ridge reaches at least as high as its base, here y 300. The sun's lower edge is at 312, so
    // its bottom is hidden whatever shape the crest takes.
    ridge(cr, 300, 90, 5.2, rgb(0x5a2a40), rgb(0x3a1a30));
    // The base of 330 equals the top of the water. Because the crest does not dip below its base,
    // no strip of sky can show between mountain and river; move the two values together.
    ridge(cr, 330, 70, 7.9, rgb(0x3a1a2e), rgb(0x281424));
    // water reflecting the sun
    cairo_rectangle(cr, 0, 330, W, 150);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 330, 0, 480);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.70, 0.35, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.08, 0.16);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Rng rng(77);
    for (int i = 0; i < 60; ++i) {
        double y = 334 + i * 2.4;
        // Half the length of a streak, shrinking from 60 at the far shore to about 25 for the last
        // one before the random factor. The opacity below fades along with it, from 0.7 to 0.11,
        // so the reflection dies away towards the viewer.
        double w = (60 - i * 0.6) * rng.range(0.5, 1.2);
        cairo_rectangle(cr, 320 - w + rng.range(-8, 8), y, 2 * w, 1.2);
        cairo_set_source_rgba(cr, 1.0, 0.85, 0.5, 0.7 - i * 0.01);
        cairo_fill(cr);
    }
    // a rider's silhouette on the near shore
    cairo_move_to(cr, 0, 440);
    cairo_curve_to(cr, 160, 420, 300, 450, 640, 436);
    cairo_line_to(cr, 640, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    setCol(cr, rgb(0x1a0e14));
    cairo_fill(cr);
    cairo_save(cr);
    // Horse and rider are drawn around a local origin, so the whole figure moves by changing this
    // one pair. The save and restore around it keep the shift from leaking into later drawing.
    cairo_translate(cr, 470, 432);
    setCol(cr, rgb(0x1a0e14));
    ellipsePath(cr, 0, -22, 22, 9);  // horse body
    cairo_fill(cr);
    cairo_move_to(cr, 16, -26);
    cairo_line_to(cr, 30, -44);
    cairo_line_to(cr, 38, -40);
    cairo_line_to(cr, 24, -20);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, -16 + i * 10, -16, 3, 18);
        cairo_fill(cr);
    }
    ellipsePath(cr, -2, -40, 6, 10);  // rider
    cairo_fill(cr);
    ellipsePath(cr, -1, -54, 4.5, 5);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 4, -30);
    cairo_line_to(cr, 30, -86);  // lance
    cairo_stroke(cr);
    cairo_restore(cr);
    return c.toRgba();
}

Rgba poem() {  // poem.gif 640x112: an original short poem, pale gold letters, no backing
    Canvas c(W, 112);
    cairo_t* cr = c.cr;
    const char* lines[3] = {"Where the long river bends beneath the hills,",
                            "two riders wake; the evening wind grows still.",
                            "Lances raised, they ride to meet the dawn."};
    setFace(cr, Face::SerifBoldItalic, 21);
    for (int i = 0; i < 3; ++i) {
        double w = textWidth(cr, lines[i]);
        // Each line is centred, then staggered by -30, 0 and 30 pixels. The baselines fall at 30,
        // 64 and 98, so all three fit into the height of 112.
        textPath(cr, lines[i], (W - w) / 2 + (i - 1) * 30, 30 + i * 34);
        setCol(cr, rgb(0x1a1008));
        cairo_set_line_width(cr, 4);
        // The dark outline goes on before the fill. Half of its 4 pixels lie inside the letters
        // and are covered by the gold, leaving 2 pixels around them. In the other order it would
        // eat into the thin strokes of the glyphs.
        cairo_stroke_preserve(cr);
        setCol(cr, rgb(0xf4dc90));
        cairo_fill(cr);
    }
    return c.toRgba();
}

// ---------------------------------------------------------------- title

Rgba titleBg() {  // night sky over a castle on a crag; keyed black, so no pure black anywhere
    Canvas c(W, H);
    cairo_t* cr = c.cr;
    sky(cr, rgb(0x141030), rgb(0x3a2050), rgb(0x8a3a3a), 420);
    Rng rng(17);
    for (int i = 0; i < 120; ++i) {
        // Stars stay in the upper 260 rows. They draw from one random stream, so adding or
        // removing a draw in this loop rearranges the stars after it.
        double x = rng.range(0, W), y = rng.range(0, 260), s = rng.range(0.5, 1.6);
        ellipsePath(cr, x, y, s, s);
        cairo_set_source_rgba(cr, 1, 0.95, 0.85, rng.range(0.4, 1.0));
        cairo_fill(cr);
    }
    // moon
    ellipsePath(cr, 520, 110, 40, 40);
    setCol(cr, rgb(0xf0e0b0));
    cairo_fill(cr);
    // This disc covers most of the moon and leaves a crescent at its lower left. It reaches x 570
    // while the moon ends at 560, so its colour has to stay close to the sky around it or the
    // overhang will show.
    ellipsePath(cr, 534, 100, 36, 36);
    setCol(cr, rgb(0x2a1a44));
    cairo_fill(cr);
    ridge(cr, 380, 90, 2.2, rgb(0x3a2848), rgb(0x201830));
    // crag and castle at the right
    cairo_move_to(cr, 360, 480);
    cairo_line_to(cr, 390, 330);
    cairo_line_to(cr, 430, 300);
    cairo_line_to(cr, 560, 296);
    cairo_line_to(cr, 600, 340);
    cairo_line_to(cr, 640, 360);
    cairo_line_to(cr, 640, 480);
    cairo_close_path(cr);
    setCol(cr, rgb(0x1c1424));
    cairo_fill(cr);
    Col wall = rgb(0x241a30);
    // Builds a tower standing on y 300: wall and battlements in one path, then a roof resting on
    // the battlements. One 4-pixel block is placed per full 6 pixels of width, so 26 gives four
    // and 22 gives three. With h = 110 the wall tops out at y 190 and the roof peaks at 160.
    auto tower = [&](double x, double w, double h) {
        cairo_rectangle(cr, x, 300 - h, w, h);
        for (int k = 0; k < int(w / 6); ++k) cairo_rectangle(cr, x + k * 6, 300 - h - 5, 4, 5);
        setCol(cr, wall);
        cairo_fill(cr);
        cairo_move_to(cr, x - 3, 300 - h - 5);
        cairo_line_to(cr, x + w / 2, 300 - h - 30);
        cairo_line_to(cr, x + w + 3, 300 - h - 5);
        cairo_close_path(cr);
        setCol(cr, rgb(0x30203a));
        cairo_fill(cr);
    };
    cairo_rectangle(cr, 440, 250, 110, 50);
    setCol(cr, wall);
    cairo_fill(cr);
    tower(430, 22, 80);
    tower(480, 26, 110);
    tower(534, 22, 70);
    // lit windows
    setCol(cr, rgb(0xf0b040));
    // Absolute positions picked to land on the walls: the first sits in the left tower, the next
    // two in the tall one, the fourth in the right one and the last two in the hall between.
    // Moving a tower means moving its windows too.
    const double win[6][2] = {{438, 240}, {490, 210}, {496, 236}, {540, 250}, {460, 270}, {515, 272}};
    for (auto& w : win) {
        cairo_rectangle(cr, w[0], w[1], 4, 7);
        cairo_fill(cr);
    }
    // ground
    cairo_rectangle(cr, 0, 440, W, 40);
    setCol(cr, rgb(0x18121e));
    cairo_fill(cr);
    return c.toRgba();
}

// A western dragon, facing right, in a box of 300x220 units.
void dragon(cairo_t* cr, Col body, Col dark, Col belly, Col wing) {
    // One outline colour, derived from dark, ties the body parts together, so callers pass only
    // four colours. The parts overlap and are drawn from far to near, with the far wing first and
    // the near wing last, so each one hides the joints of those behind it.
    Col line = shade(dark, 0.5);
    // far wing
    cairo_move_to(cr, 130, 90);
    cairo_line_to(cr, 150, 10);
    cairo_curve_to(cr, 170, 30, 200, 40, 230, 30);
    cairo_curve_to(cr, 210, 60, 190, 80, 170, 100);
    cairo_close_path(cr);
    fillStroke(cr, shade(wing, 0.7), line, 2);
    // tail
    cairo_move_to(cr, 100, 130);
    cairo_curve_to(cr, 60, 160, 40, 120, 10, 150);
    cairo_line_to(cr, 2, 140);
    cairo_line_to(cr, 8, 162);
    cairo_line_to(cr, 20, 158);
    cairo_curve_to(cr, 46, 140, 64, 176, 110, 148);
    cairo_close_path(cr);
    // The root of the tail reaches into the area of the body, which is painted next and hides the
    // seam.
    fillStroke(cr, body, line, 2);
    // body
    cairo_move_to(cr, 90, 130);
    cairo_curve_to(cr, 100, 96, 160, 86, 196, 96);
    cairo_curve_to(cr, 210, 110, 200, 150, 170, 156);
    cairo_curve_to(cr, 140, 162, 100, 160, 90, 130);
    cairo_close_path(cr);
    gradFillStroke(cr, 140, 90, 140, 160, body, dark, line, 2);
    // belly scales
    setCol(cr, belly);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 108, 150);
    cairo_curve_to(cr, 140, 160, 176, 154, 196, 128);
    cairo_stroke(cr);
    setCol(cr, shade(belly, 0.7));
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 8; ++i) {
        double x = 114 + i * 10;
        // The first six marks run from y 150 to 160. The last two rise with the curve of the
        // chest: i = 6 runs from 142 to 152 and i = 7 from 136 to 144.
        cairo_move_to(cr, x, 148 + (i > 5 ? -(i - 5) * 6 : 2));
        cairo_line_to(cr, x + 3, 160 - (i > 5 ? (i - 5) * 8 : 0));
        cairo_stroke(cr);
    }
    // neck and head
    cairo_move_to(cr, 180, 104);
    cairo_curve_to(cr, 200, 80, 206, 60, 226, 50);
    cairo_line_to(cr, 240, 64);
    cairo_curve_to(cr, 226, 74, 216, 100, 200, 126);
    cairo_close_path(cr);
    gradFillStroke(cr, 200, 50, 210, 126, body, dark, line, 2);
    cairo_move_to(cr, 220, 44);
    cairo_curve_to(cr, 236, 36, 262, 42, 290, 52);
    cairo_line_to(cr, 292, 60);
    // The outline cuts back from the snout to (266, 62) and out again to (284, 70), and this notch
    // is the open mouth. The fire drawn later starts inside it.
    cairo_line_to(cr, 266, 62);
    cairo_line_to(cr, 284, 70);
    cairo_curve_to(cr, 262, 76, 240, 74, 228, 66);
    cairo_close_path(cr);
    gradFillStroke(cr, 240, 40, 250, 76, shade(body, 1.2), body, line, 2);
    // horns
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 226 + i * 8, 44);
        cairo_curve_to(cr, 214 + i * 6, 30, 204 + i * 8, 24, 196 + i * 10, 22);
        cairo_curve_to(cr, 210 + i * 8, 32, 224 + i * 6, 40, 234 + i * 8, 44);
        cairo_close_path(cr);
        fillStroke(cr, belly, line, 1.5);
    }
    // eye and nostril
    ellipsePath(cr, 248, 50, 4, 2.5, -0.2);
    setCol(cr, rgb(0xffe040));
    cairo_fill(cr);
    ellipsePath(cr, 249, 50, 1.2, 2.2);
    setCol(cr, rgb(0x201008));
    cairo_fill(cr);
    ellipsePath(cr, 284, 54, 1.8, 1.2);
    cairo_fill(cr);
    // fire tongue
    cairo_move_to(cr, 284, 66);
    cairo_curve_to(cr, 296, 70, 300, 78, 298, 86);
    cairo_curve_to(cr, 292, 78, 288, 74, 280, 70);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0xf08020), rgb(0x802008), 1);
    // spines along the back
    for (int i = 0; i < 7; ++i) {
        double t = i / 6.0;
        // Places seven spines along an arch from the tail to the neck. The sine lifts the middle
        // by 24 and the linear term tilts the row upwards to the right, so y goes from 118 at x
        // 100 through 89 at x 155 to 108 at x 210.
        double x = 100 + t * 110, y = 118 - std::sin(t * M_PI) * 24 - t * 10;
        cairo_move_to(cr, x - 5, y + 2);
        cairo_line_to(cr, x, y - 10);
        cairo_line_to(cr, x + 5, y + 2);
        cairo_close_path(cr);
        fillStroke(cr, dark, line, 1);
    }
    // legs
    limb(cr, {{170, 148}, {182, 170}, {196, 172}}, 10, body, line, 1.6);
    limb(cr, {{112, 146}, {118, 172}, {132, 176}}, 12, body, line, 1.6);
    // near wing: bones and membrane
    cairo_move_to(cr, 150, 100);
    cairo_line_to(cr, 120, 8);
    cairo_curve_to(cr, 110, 30, 90, 40, 60, 40);
    cairo_curve_to(cr, 80, 56, 82, 62, 70, 74);
    cairo_curve_to(cr, 96, 80, 100, 84, 96, 100);
    cairo_curve_to(cr, 120, 96, 136, 100, 150, 110);
    cairo_close_path(cr);
    gradFillStroke(cr, 100, 10, 120, 110, shade(wing, 1.15), wing, line, 2);
    setCol(cr, line);
    cairo_set_line_width(cr, 2);
    // The three bones fan out from the wing's tip to the corners of the membrane outline above. If
    // one of those corners moves, its bone has to move as well.
    cairo_move_to(cr, 120, 8);
    cairo_line_to(cr, 60, 40);
    cairo_move_to(cr, 120, 8);
    cairo_line_to(cr, 70, 74);
    cairo_move_to(cr, 120, 8);
    cairo_line_to(cr, 96, 100);
    cairo_stroke(cr);
}

Rgba dragonL() {  // 300x220, faces right
    Canvas c(300, 220);
    dragon(c.cr, rgb(0xa02a1c), rgb(0x5a120c), rgb(0xe8c070), rgb(0xc05a30));
    return c.toRgba();
}

Rgba dragonS() {  // 90x66, faces left (the drifting sprites fly to the left)
    Canvas c(90, 66);
    // Set before drawing, the scale maps the 300x220 box exactly onto 90x66. It shrinks line
    // widths too, so a 2-pixel outline comes out at 0.6.
    cairo_scale(c.cr, 0.3, 0.3);
    dragon(c.cr, rgb(0x3a8a5a), rgb(0x1a4a2a), rgb(0xd8e0a0), rgb(0x5aa070));
    // The dragon is drawn facing right only, so the finished pixels are flipped instead of keeping
    // a second set of coordinates.
    return mirror(c.toRgba());
}

// Centres a word in a w by h picture, first reducing the size if it would not fit, and then builds
// the letters in layers from the shadow up to a thin bright edge.
Rgba word(const std::string& text, double size, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr;
    setFace(cr, Face::SerifBold, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if (e.width > w - 16 || e.height > h - 14) {  // shrink to fit with room for outline and shadow
        // At least one ratio is below 1 whenever this branch runs, so the size can only shrink.
        // For w = 420 and h = 110, a word measuring 500 by 80 gives min(0.81, 1.2), and size 96
        // becomes about 78. Face and extents must then be refreshed, as the centring below relies
        // on them.
        size *= std::min((w - 16) / e.width, (h - 14) / e.height);
        setFace(cr, Face::SerifBold, size);
        cairo_text_extents(cr, text.c_str(), &e);
    }
    // Bearings are the distance from the text origin to the inked area, so subtracting them
    // centres the visible letters and not their baseline. With h = 110, height 70 and y_bearing
    // -68, y is 88 and the ink spans 20 to 90.
    double x = (w - e.width) / 2 - e.x_bearing, y = (h - e.height) / 2 - e.y_bearing;
    textPath(cr, text, x + 3, y + 4);  // drop shadow
    setCol(cr, rgb(0x1c0c06));
    cairo_fill(cr);
    textPath(cr, text, x, y);
    cairo_set_line_width(cr, 6);
    setCol(cr, rgb(0x2a1408));
    cairo_stroke_preserve(cr);
    // The gradient is tied to the measured top and bottom of the ink, so the letters get the full
    // range from pale to bronze at whatever size they end up.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.94, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.92, 0.66, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.32, 0.06);
    cairo_set_source(cr, p);
    // Covers the inner half of the 6-pixel stroke, leaving a 3-pixel dark rim. The path is kept
    // again for the fine highlight that follows.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setCol(cr, rgb(0xfff2c0));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c.toRgba();
}

Rgba seal() {  // Title_II.gif 128x128: a red seal with the numeral II
    Canvas c(128, 128);
    cairo_t* cr = c.cr;
    // rough-edged square seal, slightly tilted
    cairo_translate(cr, 64, 64);
    // The origin moves to the centre first, so the square turns about its own middle; turning
    // first would swing it aside. The angle is about 4.6 degrees anticlockwise, since y points
    // down.
    cairo_rotate(cr, -0.08);
    Rng rng(23);
    cairo_move_to(cr, -54, -54);
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 10; ++i) {
            // t stops at 0.9 because the next side begins at the corner this one would reach. The
            // sides run clockwise from the top left, and closing the path joins the last point to
            // the start.
            double t = i / 10.0;
            double x, y;
            // The offset is applied across the side and not along it, which roughens the edge
            // while the points stay evenly spaced. For side 1 and i = 5 the point is (54 + j, 0).
            double j = rng.range(-2.5, 2.5);
            if (side == 0) x = -54 + 108 * t, y = -54 + j;
            else if (side == 1) x = 54 + j, y = -54 + 108 * t;
            else if (side == 2) x = 54 - 108 * t, y = 54 + j;
            else x = -54 + j, y = 54 - 108 * t;
            cairo_line_to(cr, x, y);
        }
    cairo_close_path(cr);
    fillStroke(cr, rgb(0xb81818), rgb(0x600808), 3);
    cairo_rectangle(cr, -44, -44, 88, 88);
    setCol(cr, rgb(0xf4d8a0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    setFace(cr, Face::SerifBold, 76);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "II", &e);
    textPath(cr, "II", -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    setCol(cr, rgb(0xf8e0b0));
    cairo_fill(cr);
    return c.toRgba();
}

Rgba pointer() {  // 52x40: a lance-head pointing right
    Canvas c(52, 40);
    cairo_t* cr = c.cr;
    // The arrow is symmetrical about y 20, the middle of the picture, and its tip is at x 50.
    cairo_move_to(cr, 2, 16);
    cairo_line_to(cr, 26, 16);
    cairo_line_to(cr, 26, 8);
    cairo_line_to(cr, 50, 20);
    cairo_line_to(cr, 26, 32);
    cairo_line_to(cr, 26, 24);
    cairo_line_to(cr, 2, 24);
    cairo_close_path(cr);
    gradFillStroke(cr, 0, 8, 0, 32, rgb(0xfff0a0), rgb(0xc07a10), rgb(0x3a1c04), 2);
    ellipsePath(cr, 10, 20, 5, 9);
    fillStroke(cr, rgb(0xb02020), rgb(0x3a0804), 1.5);
    return c.toRgba();
}

// Options.gif 220x128: three lines, 48 pixels apart (tops at 0, 48, 96).
Rgba options() {
    Canvas c(220, 128);
    cairo_t* cr = c.cr;
    const char* lines[3] = {"Start the Duel", "Window", "Full Screen"};
    setFace(cr, Face::SerifBold, 24);
    for (int i = 0; i < 3; ++i) {
        // Baselines fall at 24, 72 and 120, each 24 below the top of its strip. The left margin of
        // 2 leaves room for the half of the 3-pixel outline that lies outside the letters.
        textPath(cr, lines[i], 2, 24 + i * 48);
        setCol(cr, rgb(0xf0d890));
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        setCol(cr, rgb(0x4a1808));
        cairo_fill(cr);
    }
    return c.toRgba();
}

// Scroll.gif 420x270: parchment with rolled ends; drawn at ((640-420)/2, 150) = (110, 150),
// the menu lines at x 265, y 250 (scroll y 100) and the pointer at x 200.
Rgba scroll() {
    Canvas c(420, 270);
    cairo_t* cr = c.cr;
    // sheet
    cairo_move_to(cr, 24, 24);
    // The wavy top and bottom edges keep within a few pixels of y 24 and 246, so the rolls painted
    // later, each reaching 14 pixels either way, hide them completely.
    cairo_curve_to(cr, 140, 30, 280, 18, 396, 24);
    cairo_line_to(cr, 396, 246);
    cairo_curve_to(cr, 280, 252, 140, 240, 24, 246);
    cairo_close_path(cr);
    radialFillStroke(cr, 210, 135, 20, 210, 135, 230, {0.96, 0.89, 0.70}, {0.78, 0.62, 0.38}, rgb(0x6a4620), 2);
    // stains
    Rng rng(31);
    for (int i = 0; i < 14; ++i) {
        ellipsePath(cr, rng.range(40, 380), rng.range(40, 230), rng.range(4, 14), rng.range(3, 9));
        cairo_set_source_rgba(cr, 0.62, 0.44, 0.22, 0.15);
        cairo_fill(cr);
    }
    // rolls at top and bottom
    for (int r = 0; r < 2; ++r) {
        double y = r ? 246 : 24;
        // The roll spans x 12 to 408 and the knobs are centred at 8 and 412. They are drawn after
        // it and cover its square ends, and with a radius of 7 they just fit into the width of
        // 420.
        cairo_rectangle(cr, 12, y - 14, 396, 28);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 14, 0, y + 14);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.70, 0.52, 0.28);
        cairo_pattern_add_color_stop_rgb(g, 0.4, 0.98, 0.90, 0.70);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.38, 0.18);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setCol(cr, rgb(0x5a3a18));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int s = 0; s < 2; ++s) {  // wooden knobs
            double x = s ? 412 : 8;
            ellipsePath(cr, x, y, 7, 16);
            fillStroke(cr, rgb(0x7a3a14), rgb(0x3a1a08), 1.5);
        }
    }
    // heading
    setFace(cr, Face::SerifBoldItalic, 22);
    const char* head = "Brakmor Drosk II";
    double w = textWidth(cr, head);
    // Centred on 210, half the scroll's width, as is the rule below it from 110 to 310. The rule
    // at y 82 also has to stay above the menu lines, which begin at 100.
    textPath(cr, head, 210 - w / 2, 70);
    setCol(cr, rgb(0x7a1a10));
    cairo_fill(cr);
    setCol(cr, rgb(0x7a5a30));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 110, 82);
    cairo_line_to(cr, 310, 82);
    cairo_stroke(cr);
    return c.toRgba();
}

}  // namespace

// Only appends the jobs; nothing is drawn or written until a job is called with its context. The
// lambdas capture nothing, and each picture function builds its own canvas and random stream, so
// no job here needs the result of another. A new picture needs its function above and a write call
// in one of these groups.
void sceneJobs(std::vector<Job>& jobs) {
    jobs.push_back([](const Ctx& c) {
        writeGif(c.path("./Panel/Panel.gif"), panel());
        writeGif(c.path("./Panel/EBarColor.gif"), eBarColor());
        writeGif(c.path("./Panel/EBarCover.gif"), eBarCover());
        writeGif(c.path("./Scene/wbarIcon.gif"), icon());
    });
    jobs.push_back([](const Ctx& c) {
        writeJpeg(c.path("./Scene/001Open/YangtzeRiver.jpg"), river(), 90, true);
        writeJpeg(c.path("./Scene/001Open/Sunset.jpg"), sunset(), 90, true);
        writeGif(c.path("./Scene/001Open/poem.gif"), poem());
    });
    jobs.push_back([](const Ctx& c) {
        writeJpeg(c.path("./Scene/000Title/Title_BG.jpg"), titleBg(), 90, true);
        writeGif(c.path("./Scene/000Title/Title_DragonL.gif"), dragonL());
        writeGif(c.path("./Scene/000Title/Title_DragonS.gif"), dragonS());
    });
    jobs.push_back([](const Ctx& c) {
        // Both words ask for size 96, but each is fitted to its own box, so they can end up at
        // different letter sizes.
        writeGif(c.path("./Scene/000Title/Title_brakmor.gif"), word("Brakmor", 96, 420, 110));
        writeGif(c.path("./Scene/000Title/Title_drosk.gif"), word("Drosk", 96, 320, 110));
        writeGif(c.path("./Scene/000Title/Title_II.gif"), seal());
        writeGif(c.path("./Scene/000Title/Pointer.gif"), pointer());
        writeGif(c.path("./Scene/000Title/Options.gif"), options());
        writeGif(c.path("./Scene/000Title/Scroll.gif"), scroll());
    });
}

}  // namespace ag
