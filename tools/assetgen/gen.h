// Brakmor Drosk II asset generator: shared declarations.
// Everything here is deterministic: no clock, no rand(), fixed-seed PRNG only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ag {

// ---------------------------------------------------------------- pictures
// A straight-alpha RGBA picture, row by row, 4 bytes a pixel (r, g, b, a).
struct Rgba {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    Rgba() = default;
    Rgba(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_ * 4, 0) {}
    uint8_t* at(int x, int y) { return &px[(size_t(y) * w + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
};

// A cairo drawing surface (ARGB32, premultiplied) with its context.
struct Canvas {
    cairo_surface_t* surf = nullptr;
    cairo_t* cr = nullptr;
    int w = 0, h = 0;
    Canvas(int w_, int h_);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Rgba toRgba() const;  // un-premultiplied copy
};

Rgba mirror(const Rgba& in);
// Place `src` at (dx, dy) over `dst` (straight alpha "over").
void composite(Rgba& dst, const Rgba& src, int dx, int dy);

// An indexed picture ready for GIF: index 0..n-1 into palette (r,g,b triples).
struct Indexed {
    int w = 0, h = 0;
    std::vector<uint8_t> idx;
    std::vector<uint8_t> pal;  // 3 bytes per entry
    int transparent = -1;
};

// Threshold alpha (>=128 opaque), clamp visible colours to 254, quantize with libimagequant,
// put pure white into one palette entry and mark it transparent.
Indexed quantize(const Rgba& img);
Indexed mirror(const Indexed& in);
// Cuts off the fully transparent columns at the right and rows at the bottom (at least 1x1 stays).
// A sprite drawn from its top-left corner looks the same without them, and every pixel the game
// does not load is start-up time and memory saved.
Indexed trimRightAndBottom(const Indexed& in);
void writeGif(const std::string& path, const Indexed& img);
inline void writeGif(const std::string& path, const Rgba& img) { writeGif(path, quantize(img)); }

// JPEG of an opaque picture; `blackKey` lifts every channel to at least `floor` so no visible
// pixel decodes as pure black.
void writeJpeg(const std::string& path, const Rgba& img, int quality, bool blackKey, int floor = 14);
std::vector<uint8_t> pngBytes(const Rgba& img);
void writePng(const std::string& path, const Rgba& img);

// ---------------------------------------------------------------- files
void makeDirs(const std::string& path);  // mkdir -p of the folder part of path
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);

// ---------------------------------------------------------------- drawing helpers
struct Col {
    double r, g, b;
};
Col rgb(int hex);
Col mix(Col a, Col b, double t);
Col shade(Col c, double f);  // f<1 darker, f>1 lighter (towards white)
void setCol(cairo_t* cr, Col c, double a = 1.0);
// Fill the current path with `fill` and stroke it with `line` of width lw (path preserved in between).
void fillStroke(cairo_t* cr, Col fill, Col line, double lw);
// Linear gradient fill from c0 at (x0,y0) to c1 at (x1,y1) then outline.
void gradFillStroke(cairo_t* cr, double x0, double y0, double x1, double y1, Col c0, Col c1, Col line,
                    double lw);
// Radial gradient fill from c0 on the circle (x0,y0,r0) to c1 on the circle (x1,y1,r1), then outline.
void radialFillStroke(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1, Col c0, Col c1,
                      Col line, double lw);
// A thick "limb": a round-capped polyline stroked twice: outline colour wide, then fill colour.
void limb(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double width, Col fill, Col line,
          double lw = 1.6);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double rot = 0);

// Text through FreeType faces loaded from Debian's DejaVu fonts.
enum class Face { Sans, SansBold, Serif, SerifBold, SerifBoldItalic };
void initFonts();
// The error for a TrueType face that cannot be opened: names the file and the packages that hold it.
std::string missingFont(const char* path);
void setFace(cairo_t* cr, Face f, double size);
// Path of text with its left baseline at (x, y); returns the advance.
double textPath(cairo_t* cr, const std::string& text, double x, double y);
double textWidth(cairo_t* cr, const std::string& text);

// Fixed-seed PRNG (xorshift64*), for texture noise.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ull;
    }
    double uni() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
    double range(double a, double b) { return a + (b - a) * uni(); }
};

// ---------------------------------------------------------------- jobs
// A unit of work that writes files under the output folder. Jobs are independent of each other,
// so the order in which the worker threads run them never changes a byte.
struct Ctx {
    std::string out;  // output folder, ends without slash
    std::string path(const std::string& rel) const;  // rel like "./Knight/Tavrin/RChi0.gif"
};
using Job = std::function<void(const Ctx&)>;

// A labelled catalogue picture for the contact sheet.
struct SheetItem {
    std::string label;
    Rgba img;
};
void addSheetItem(const std::string& label, const Rgba& img);  // thread-safe; only when enabled
bool sheetEnabled();

// Each module appends its jobs.
void catalogueJobs(std::vector<Job>& jobs);  // horses, knights, weapons, chi, chi2
// The game's icon: the window icon's art, drawn in its 32x32 frame on any cairo context.
void drawIcon(cairo_t* cr);
// The icon for desktops and Windows, under `dir`: hicolor/<N>x<N>/apps/brakmor-drosk-2.png,
// brakmor-drosk-2.svg and the multi-size brakmor-drosk-2.ico.
void writeIcons(const std::string& dir);
void sceneJobs(std::vector<Job>& jobs);      // panel, icon, opening, title pictures
void soundJobs(std::vector<Job>& jobs);      // WAVs and the MP3
void fontJobs(std::vector<Job>& jobs);       // font/size1, font/size5

}  // namespace ag
