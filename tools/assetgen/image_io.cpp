// Pictures: cairo canvases, mirroring, palette making (libimagequant), GIF (giflib), JPEG
// (libjpeg-turbo) and PNG (cairo) writing, plus plain file helpers.
#include "gen.h"

#include <algorithm>
#include <gif_lib.h>
#include <jpeglib.h>
#include <libimagequant.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace ag {

// Converts pictures between cairo's premultiplied pixels, straight-alpha RGBA and palette indices,
// and encodes them as GIF, JPEG or PNG. Vector drawing goes through a Canvas and leaves it by
// toRgba; for a GIF, quantize then builds a palette whose last entry is the transparent white, and
// mirroring or trimming can follow on the indices alone. PNG data is built in memory and saved by
// writeFile, while the GIF and JPEG writers open their own files. The writers call makeDirs first,
// so callers need not create folders. The functions share no global state.
Canvas::Canvas(int w_, int h_) : w(w_), h(h_) {
    surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surf);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
}

Rgba Canvas::toRgba() const {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surf);
    Rgba out(w, h);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    for (int y = 0; y < h; ++y) {
        // Rows are stride bytes apart, which cairo chooses and which need not be assumed equal to
        // w * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            // Cairo stores a pixel as one native-endian 32-bit word with alpha on top, so shifts
            // work on either byte order.
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            uint8_t* o = out.at(x, y);
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                // Divides the alpha back out, rounding to nearest: a = 128 and r = 64 give (16320
                // + 64) / 128 = 128. Premultiplied channels never exceed alpha, so the result
                // stays within 255.
                o[0] = uint8_t((r * 255 + a / 2) / a);
                o[1] = uint8_t((g * 255 + a / 2) / a);
                o[2] = uint8_t((b * 255 + a / 2) / a);
                o[3] = uint8_t(a);
            }
        }
    }
    return out;
}

Rgba mirror(const Rgba& in) {
    Rgba out(in.w, in.h);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) memcpy(out.at(in.w - 1 - x, y), in.at(x, y), 4);
    return out;
}

void composite(Rgba& dst, const Rgba& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y) {
        int ty = y + dy;
        // Parts of src that fall outside dst are clipped, so dx and dy may be negative.
        if (ty < 0 || ty >= dst.h) continue;
        for (int x = 0; x < src.w; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= dst.w) continue;
            const uint8_t* s = src.at(x, y);
            uint8_t* d = dst.at(tx, ty);
            double sa = s[3] / 255.0, da = d[3] / 255.0;
            double oa = sa + da * (1 - sa);
            // Both pixels are fully transparent here; skipping them avoids a division by zero
            // below.
            if (oa <= 0) continue;
            // Each colour is weighted by its own alpha and divided by the combined one. A source
            // of 200 at alpha 128 over an opaque 100 gives about 150.2, stored as 150.
            for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * sa + d[c] * da * (1 - sa)) / oa + 0.5);
            d[3] = uint8_t(oa * 255 + 0.5);
        }
    }
}

// ---------------------------------------------------------------- GIF

Indexed quantize(const Rgba& img) {
    const size_t n = size_t(img.w) * img.h;
    std::vector<uint8_t> buf(n * 4);
    std::vector<uint8_t> opaque(n);
    size_t opaqueCount = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* s = &img.px[i * 4];
        uint8_t* d = &buf[i * 4];
        if (s[3] >= 128) {
            // Capping at 254 keeps 255,255,255 free for the transparent entry, so a visible white
            // pixel becomes 254,254,254 and is not keyed out.
            d[0] = s[0] > 254 ? 254 : s[0];
            d[1] = s[1] > 254 ? 254 : s[1];
            d[2] = s[2] > 254 ? 254 : s[2];
            d[3] = 255;
            opaque[i] = 1;
            ++opaqueCount;
        } else {
            // Hidden colours are wiped so that they cannot influence the palette.
            d[0] = d[1] = d[2] = d[3] = 0;
        }
    }

    Indexed out;
    out.w = img.w;
    out.h = img.h;
    out.idx.assign(n, 0);
    std::vector<uint8_t> colours;  // opaque palette entries
    std::vector<uint8_t> liqIdx(n, 0);
    std::vector<int> liqToOut;

    // With no opaque pixel the quantizer is skipped, the palette holds just the white entry at
    // index 0, and every pixel points to it.
    if (opaqueCount > 0) {
        liq_attr* attr = liq_attr_create();
        // One slot short of 256, so that white can be appended and its index still fits a byte.
        liq_set_max_colors(attr, 255);
        liq_set_speed(attr, 6);
        liq_image* li = liq_image_create_rgba(attr, buf.data(), img.w, img.h, 0);
        liq_result* res = nullptr;
        if (liq_image_quantize(li, attr, &res) != LIQ_OK) throw std::runtime_error("liq_image_quantize failed");
        liq_set_dithering_level(res, 0.6f);
        liq_write_remapped_image(res, li, liqIdx.data(), n);
        const liq_palette* pal = liq_get_palette(res);
        // Maps the library's palette numbers to ours; see-through entries stay -1 and are dropped.
        // If entry 0 of three is see-through, the map is -1, 0, 1 and white becomes index 2.
        liqToOut.assign(pal->count, -1);
        for (unsigned i = 0; i < pal->count; ++i) {
            const liq_color& c = pal->entries[i];
            if (c.a < 128) continue;
            liqToOut[i] = int(colours.size() / 3);
            // The library computes these colours itself, so the cap is applied again to its
            // output.
            colours.push_back(c.r > 254 ? 254 : c.r);
            colours.push_back(c.g > 254 ? 254 : c.g);
            colours.push_back(c.b > 254 ? 254 : c.b);
        }
        // The palette belongs to the result, so its colours must be copied out before this call.
        liq_result_destroy(res);
        liq_image_destroy(li);
        liq_attr_destroy(attr);
    }
    const int opaqueEntries = int(colours.size() / 3);
    const int white = opaqueEntries;  // the one pure white entry, transparent
    for (size_t i = 0; i < n; ++i) {
        if (!opaque[i]) {
            out.idx[i] = uint8_t(white);
            continue;
        }
        int o = liqToOut.empty() ? -1 : liqToOut[liqIdx[i]];
        if (o < 0) {  // an opaque pixel mapped to a see-through entry: take the nearest colour
            const uint8_t* s = &buf[i * 4];
            int best = 0;
            long bestD = -1;
            for (int k = 0; k < opaqueEntries; ++k) {
                long dr = s[0] - colours[k * 3], dg = s[1] - colours[k * 3 + 1], db = s[2] - colours[k * 3 + 2];
                // Squared RGB distance is enough for comparing; on a tie the lower index wins.
                long d = dr * dr + dg * dg + db * db;
                if (bestD < 0 || d < bestD) bestD = d, best = k;
            }
            o = best;
        }
        out.idx[i] = uint8_t(o);
    }
    out.pal = colours;
    out.pal.push_back(255);
    out.pal.push_back(255);
    out.pal.push_back(255);
    out.transparent = white;
    return out;
}

Indexed mirror(const Indexed& in) {
    // Copying first carries over the size, palette and transparent index; pixels are then read
    // from the untouched input, since flipping in place would overwrite some before they are read.
    Indexed out = in;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) out.idx[size_t(y) * in.w + (in.w - 1 - x)] = in.idx[size_t(y) * in.w + x];
    return out;
}

Indexed trimRightAndBottom(const Indexed& in) {
    // Exclusive bounds: if the furthest visible column is 5 and the furthest visible row is 3, the
    // result is 6 by 4.
    int right = 0, bottom = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            if (in.idx[size_t(y) * in.w + x] != in.transparent) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    Indexed out = in;
    out.w = std::max(right, 1);
    out.h = std::max(bottom, 1);
    out.idx.resize(size_t(out.w) * out.h);
    // The resized buffer still has rows laid out at the old width, so each row is copied again
    // from the input at its new offset.
    for (int y = 0; y < out.h; ++y)
        std::copy_n(&in.idx[size_t(y) * in.w], out.w, &out.idx[size_t(y) * out.w]);
    return out;
}

void writeGif(const std::string& path, const Indexed& img) {
    makeDirs(path);
    int entries = int(img.pal.size() / 3);
    // A GIF colour table must have a power-of-two size: 5 entries give size 8 and bits 3. The
    // minimum is 2, even for a palette of one.
    int size = 2, bits = 1;
    while (size < entries) size <<= 1, ++bits;
    std::vector<GifColorType> cols(size);
    for (int i = 0; i < size; ++i) {
        // Padding entries repeat entry 0 unless that is the white one; never another white.
        int src = i < entries ? i : 0;
        // This occurs when white is the sole entry, as for a fully transparent picture; the second
        // slot then becomes black.
        if (i >= entries && src == img.transparent) {
            cols[i] = GifColorType{0, 0, 0};
            continue;
        }
        cols[i] = GifColorType{img.pal[src * 3], img.pal[src * 3 + 1], img.pal[src * 3 + 2]};
    }
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
    if (!gif) throw std::runtime_error("cannot write " + path);
    ColorMapObject* cmap = GifMakeMapObject(size, cols.data());
    // Transparency needs the GIF89a format, and the version must be set before the screen
    // descriptor writes the header.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, img.w, img.h, bits, 0, cmap) == GIF_ERROR) throw std::runtime_error("gif screen");
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = img.transparent;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // The control block applies to the image that follows it, so it has to precede the image
    // descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    if (EGifPutImageDesc(gif, 0, 0, img.w, img.h, false, nullptr) == GIF_ERROR) throw std::runtime_error("gif desc");
    std::vector<GifPixelType> line(img.w);
    for (int y = 0; y < img.h; ++y) {
        // giflib takes a non-const line pointer, so it gets a scratch copy and img stays
        // untouched.
        memcpy(line.data(), &img.idx[size_t(y) * img.w], img.w);
        if (EGifPutLine(gif, line.data(), img.w) == GIF_ERROR) throw std::runtime_error("gif line");
    }
    // giflib made its own copy of the colour map for the screen, so this one is ours to free.
    GifFreeMapObject(cmap);
    EGifCloseFile(gif, &err);
    chmod(path.c_str(), 0644);  // giflib creates files readable by the owner only
}

// ---------------------------------------------------------------- JPEG, PNG

void writeJpeg(const std::string& path, const Rgba& img, int quality, bool blackKey, int floor) {
    makeDirs(path);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = img.w;
    cinfo.image_height = img.h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and must come before the quality and sampling
    // settings, which it would otherwise reset.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Equal sampling factors store colour at full resolution, avoiding the bleeding at sharp edges
    // that subsampled chroma causes.
    for (int c = 0; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(img.w) * 3);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = int(cinfo.next_scanline);
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* s = img.at(x, y);
            for (int c = 0; c < 3; ++c) {
                int v = s[c];
                // With floor 14, a pixel of 0, 200, 5 becomes 14, 200, 14. Alpha is ignored
                // throughout.
                if (blackKey && v < floor) v = floor;
                row[size_t(x) * 3 + c] = uint8_t(v);
            }
        }
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    fclose(f);
}

std::vector<uint8_t> pngBytes(const Rgba& img) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = img.at(x, y);
            uint32_t a = p[3];
            // Premultiplies as cairo requires, rounding down: 200 at alpha 128 is stored as 100.
            row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    // Tells cairo that the pixels were changed behind its back, so it does not use stale contents.
    cairo_surface_mark_dirty(s);
    std::vector<uint8_t> bytes;
    // Cairo hands over the PNG in consecutive chunks; having no captures, the lambda converts to a
    // plain C callback and reaches the vector through closure.
    auto append = [](void* closure, const unsigned char* chunk, unsigned int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), chunk, chunk + length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_status_t status = cairo_surface_write_to_png_stream(s, append, &bytes);
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot encode a PNG");
    return bytes;
}

void writePng(const std::string& path, const Rgba& img) { writeFile(path, pngBytes(img)); }

// ---------------------------------------------------------------- files

void makeDirs(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return;
    std::string dir = path.substr(0, slash);
    // Creates each prefix in turn: for out/a/b.gif first out, then out/a. Starting at 1 skips the
    // slash of an absolute path.
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            std::string part = dir.substr(0, i);
            // An existing folder is fine, which also lets several worker threads create the same
            // one at once.
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                throw std::runtime_error("cannot make folder " + part);
        }
    }
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    makeDirs(path);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    // Empty input still creates the file, or truncates an old one.
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Ctx::path(const std::string& rel) const {
    std::string r = rel;
    // Strips one leading ./ so that, with out as the output folder, ./Knight/x.gif becomes
    // out/Knight/x.gif.
    if (r.rfind("./", 0) == 0) r = r.substr(2);
    return out + "/" + r;
}

}  // namespace ag
