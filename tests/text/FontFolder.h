// Font folders written by the tests themselves into temporary folders, and a small font tree
// that the tool screens can be run over instead of the game's own fonts.
#pragma once

#include <SDL/SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Portable.h"

// A fresh temporary folder, removed with everything in it.
struct _Temp_Folder {
    std::filesystem::path path;
    _Temp_Folder() : path(makeTemporaryFolder("brakmor-font")) {}
    ~_Temp_Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    _Temp_Folder(const _Temp_Folder&) = delete;
    _Temp_Folder& operator=(const _Temp_Folder&) = delete;
};

// The three files of a font folder; a file left out is not written.
struct _Font_Files {
    std::string ini;
    std::vector<Uint8> raw;
    std::vector<Uint8> widths;
    bool withIni = true;
    bool withRaw = true;
    bool withWidths = true;
};

inline void writeBytes(const std::filesystem::path& file, const void* bytes, size_t count) {
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(bytes), std::streamsize(count));
}

// Writes the folder (created if needed) and returns its path as text.
inline std::string writeFontFolder(const std::filesystem::path& folder, const _Font_Files& files) {
    std::filesystem::create_directories(folder);
    if (files.withIni) writeBytes(folder / "font.ini", files.ini.data(), files.ini.size());
    if (files.withRaw) writeBytes(folder / "font.raw", files.raw.data(), files.raw.size());
    if (files.withWidths) writeBytes(folder / "font.dat", files.widths.data(), files.widths.size());
    return folder.string();
}

// A sheet of `size` pixels whose every glyph is a solid block (cell columns 5..10 of rows 2..11
// at 16-pixel cells, scaled) advancing half a cell.
inline _Font_Files blockFont(int size) {
    _Font_Files files;
    files.ini = std::to_string(size) + "\n";
    const int cell = size / 16;
    files.raw.assign(size_t(size) * size_t(size), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int cx = (x % cell) * 16 / cell, cy = (y % cell) * 16 / cell;
            if (cx >= 5 && cx <= 10 && cy >= 2 && cy <= 11) files.raw[size_t(y) * size + x] = 255;
        }
    }
    files.widths.assign(256, Uint8(cell / 2));
    return files;
}

// While it lives, the working folder is a temporary one holding block fonts in "font/size1"
// (256-pixel sheet) and "font/size5" (512-pixel sheet), where the tool screens look for them.
struct _Font_Tree {
    _Temp_Folder folder;
    std::filesystem::path previous;
    _Font_Tree() {
        writeFontFolder(folder.path / "font" / "size1", blockFont(256));
        writeFontFolder(folder.path / "font" / "size5", blockFont(512));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
    }
    ~_Font_Tree() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
};
