// assetgen: writes the whole Brakmor Drosk II asset tree into a folder.
//
//   assetgen OUT_DIR [--sheet SHEET.png] [--threads N]
//   assetgen --icons ICON_DIR
//
// OUT_DIR receives Knight/, Weapon/, Horse/, Chi/, Chi2/, Panel/, Scene/ and font/. With --sheet the
// generator also writes a labelled contact sheet of every catalogue picture (outside OUT_DIR).
// With --icons it writes the game's icon for desktops and Windows into ICON_DIR instead: the PNG
// sizes of the hicolor theme, a scalable SVG and a multi-size .ico.
// Output bytes never depend on the thread count or on timing.
#include "gen.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

namespace ag {

namespace {
bool sheetOn = false;
std::mutex sheetMutex;
std::map<std::string, Rgba> sheetItems;  // ordered by label
}  // namespace

bool sheetEnabled() { return sheetOn; }

void addSheetItem(const std::string& label, const Rgba& img) {
    if (!sheetOn) return;
    std::lock_guard<std::mutex> lock(sheetMutex);
    sheetItems[label] = img;
}

// Lay out all catalogue pictures on a grey arena-like backdrop, labelled.
static void writeSheet(const std::string& file) {
    const int cellW = 190, cellH = 132, cols = 10;
    // Group labels by folder so each entry starts a new row.
    std::vector<std::pair<std::string, const Rgba*>> items;
    for (auto& kv : sheetItems) items.push_back({kv.first, &kv.second});
    std::vector<std::pair<int, int>> pos;
    int col = 0, row = 0;
    std::string lastFolder;
    for (auto& it : items) {
        std::string folder = it.first.substr(0, it.first.find_last_of('/'));
        if (!lastFolder.empty() && folder != lastFolder && col != 0) col = 0, ++row;
        lastFolder = folder;
        pos.push_back({col, row});
        if (++col == cols) col = 0, ++row;
    }
    const int rows = row + 1;
    Canvas c(cols * cellW, rows * cellH);
    cairo_t* cr = c.cr;
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_paint(cr);
    setFace(cr, Face::Sans, 10);
    for (size_t i = 0; i < items.size(); ++i) {
        const Rgba& img = *items[i].second;
        double x0 = pos[i].first * cellW, y0 = pos[i].second * cellH;
        cairo_set_source_rgb(cr, 85 / 255.0, 85 / 255.0, 85 / 255.0);
        cairo_rectangle(cr, x0 + 2, y0 + 2, cellW - 4, cellH - 18);
        cairo_fill(cr);
        double s = std::min(1.0, std::min((cellW - 8.0) / img.w, (cellH - 24.0) / img.h));
        // Draw the picture as the game would: alpha thresholded, white keyed.
        cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
        cairo_surface_flush(src);
        unsigned char* d = cairo_image_surface_get_data(src);
        int stride = cairo_image_surface_get_stride(src);
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const uint8_t* p = img.at(x, y);
                uint32_t v = p[3] >= 128 ? (0xFF000000u | (uint32_t(std::min<int>(p[0], 254)) << 16) |
                                            (uint32_t(std::min<int>(p[1], 254)) << 8) | std::min<int>(p[2], 254))
                                         : 0;
                reinterpret_cast<uint32_t*>(d + size_t(y) * stride)[x] = v;
            }
        cairo_surface_mark_dirty(src);
        cairo_save(cr);
        cairo_translate(cr, x0 + (cellW - img.w * s) / 2, y0 + 4 + (cellH - 24 - img.h * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(src);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.8);
        std::string label = items[i].first;
        if (label.rfind("./", 0) == 0) label = label.substr(2);
        cairo_move_to(cr, x0 + 4, y0 + cellH - 5);
        cairo_show_text(cr, label.c_str());
    }
    writePng(file, c.toRgba());
    std::printf("assetgen: contact sheet %s (%zu pictures)\n", file.c_str(), items.size());
}

}  // namespace ag

static int usage() {
    std::fprintf(stderr, "usage: assetgen OUT_DIR [--sheet SHEET.png] [--threads N]\n"
                         "       assetgen --icons ICON_DIR\n");
    return 2;
}

int main(int argc, char** argv) {
    using namespace ag;
    std::string out, sheet, iconDir;
    int threads = 2;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--sheet") && i + 1 < argc)
            sheet = argv[++i];
        else if (!std::strcmp(argv[i], "--icons") && i + 1 < argc)
            iconDir = argv[++i];
        else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
            threads = std::max(1, std::atoi(argv[++i]));
        else if (argv[i][0] != '-' && out.empty())
            out = argv[i];
        else
            return usage();
    }
    if (out.empty() == iconDir.empty()) return usage();
    if (!iconDir.empty()) {
        try {
            writeIcons(iconDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: %s\n", e.what());
            return 1;
        }
        std::printf("assetgen: wrote the icons into %s\n", iconDir.c_str());
        return 0;
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    sheetOn = !sheet.empty();

    try {
        initFonts();
        std::vector<Job> jobs;
        soundJobs(jobs);  // the tune is the longest job: start it first
        catalogueJobs(jobs);
        sceneJobs(jobs);
        fontJobs(jobs);

        Ctx ctx{out};
        std::atomic<size_t> next{0};
        std::atomic<bool> failed{false};
        std::mutex errMutex;
        std::string firstError;
        auto worker = [&] {
            omp_set_num_threads(1);  // libimagequant's OpenMP stays single-threaded: same bytes everywhere
            for (;;) {
                size_t i = next.fetch_add(1);
                if (i >= jobs.size() || failed) return;
                try {
                    jobs[i](ctx);
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(errMutex);
                    if (firstError.empty()) firstError = e.what();
                    failed = true;
                }
            }
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
        worker();
        for (auto& t : pool) t.join();
        if (failed) {
            std::fprintf(stderr, "assetgen: %s\n", firstError.c_str());
            return 1;
        }
        if (sheetOn) writeSheet(sheet);
        std::printf("assetgen: wrote %zu jobs into %s\n", jobs.size(), out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
