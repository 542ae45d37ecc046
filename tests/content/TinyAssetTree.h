// A throwaway asset tree of tiny pictures (and optionally the duel's sounds), named as the catalogue
// expects and entered as the working folder while it lives. Every distinct picture file has a size
// of its own, so a test can tell which file a slot was loaded from.
#pragma once

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/SlotFiles.h"
#include "support/GifWriter.h"
#include "support/Portable.h"

// Every path the catalogue opens, in the order it opens them: horses, knights, weapons (each
// weapon's 25 slots, then its icon), chi, chi2.
inline std::vector<std::string> catalogueLoadOrder() {
    std::vector<std::string> paths;
    for (_Slot_Group group : {_Slot_Group::Horse, _Slot_Group::Knight, _Slot_Group::Weapon,
                              _Slot_Group::Chi, _Slot_Group::Chi2}) {
        for (int entry = 0; entry < entryCount(group); ++entry) {
            for (int slot = 0; slot < slotCount(group); ++slot)
                paths.push_back(slotFilePath(group, entry, slot));
            if (group == _Slot_Group::Weapon) paths.push_back(weaponIconPath(entry));
        }
    }
    return paths;
}

struct _Picture_Size {
    int w, h;
    bool operator==(const _Picture_Size& other) const { return w == other.w && h == other.h; }
};

// Sound lengths in samples: each of the duel's six sounds a different length, in load order.
inline const std::vector<std::pair<std::string, int>>& duelSoundFiles() {
    static const std::vector<std::pair<std::string, int>> files = {
        {"./Chi/chiLv0.wav", 100}, {"./Chi/chiLv1.wav", 200}, {"./Chi/chiLv2.wav", 300},
        {"./Chi/chiLv3.wav", 400}, {"./Chi/chiLv4.wav", 500}, {"./Chi2/chi2.wav", 600}};
    return files;
}

class _Tiny_Asset_Tree {
public:
    // `pictures` false gives an empty folder; `leftOut` names catalogue files not to write.
    explicit _Tiny_Asset_Tree(bool pictures = true, const std::set<std::string>& leftOut = {},
                              bool sounds = false) {
        root = makeTemporaryFolder("brakmor-assets").string();
        previous = std::filesystem::current_path().string();
        std::filesystem::current_path(root);
        if (pictures) {
            for (const std::string& path : catalogueLoadOrder()) {
                if (sizes.count(path)) continue;
                const int index = int(sizes.size());
                const _Picture_Size size{1 + index % 24, 1 + index / 24};
                sizes[path] = size;
                if (!leftOut.count(path)) writePicture(path, size);
            }
        }
        if (sounds) {
            for (const auto& [path, samples] : duelSoundFiles()) writeSound(path, samples);
        }
    }

    ~_Tiny_Asset_Tree() {
        std::error_code left;
        std::filesystem::current_path(previous, left);
        if (left) std::fprintf(stderr, "leaving the tiny asset tree: %s\n", left.message().c_str());
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    _Tiny_Asset_Tree(const _Tiny_Asset_Tree&) = delete;
    _Tiny_Asset_Tree& operator=(const _Tiny_Asset_Tree&) = delete;

    // The size written for a catalogue file (whether or not it was left out).
    _Picture_Size sizeOf(const std::string& path) const { return sizes.at(path); }

private:
    static void makeFolderOf(const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    }

    // A grey picture, a GIF whatever the name says: the loader goes by the contents.
    static void writePicture(const std::string& path, _Picture_Size size) {
        if (!writeFileBytes(path, solidGif(size.w, size.h, SDL_Color{90, 90, 90, 0})))
            throw std::runtime_error("cannot write " + path);
    }

    // A mono 16-bit PCM sound of silence at the device's rate.
    static void writeSound(const std::string& path, int samples) {
        makeFolderOf(path);
        std::ofstream out(path, std::ios::binary);
        auto u32 = [&](Uint32 v) { for (int i = 0; i < 4; ++i) out.put(char(v >> (8 * i))); };
        auto u16 = [&](Uint16 v) { out.put(char(v)); out.put(char(v >> 8)); };
        const Uint32 data = Uint32(samples) * 2;
        out.write("RIFF", 4); u32(36 + data); out.write("WAVE", 4);
        out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(22050); u32(22050 * 2); u16(2); u16(16);
        out.write("data", 4); u32(data);
        for (Uint32 i = 0; i < data; ++i) out.put(0);
    }

    std::string root, previous;
    std::map<std::string, _Picture_Size> sizes;
};
