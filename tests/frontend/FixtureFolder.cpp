/*
 * Gives a test a temporary working folder and fills it with generated assets. The constructor
 * notes the current folder before entering the new one, and the destructor returns there before
 * deleting. Relative paths passed to the writers therefore land in the temporary folder while the
 * object lives.
 */
#include "FixtureFolder.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "support/GifWriter.h"
#include "support/Portable.h"

namespace fs = std::filesystem;

namespace {

void prepareFolderOf(const std::string& path) { fs::create_directories(fs::path(path).parent_path()); }

// Low byte first, as WAV needs, whatever the host's byte order: 22050 (0x5622) becomes 22 56.
void put16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

void put32(std::vector<char>& out, std::uint32_t value) {
    put16(out, std::uint16_t(value & 0xFFFF));
    put16(out, std::uint16_t(value >> 16));
}

} // namespace

Fixture_Folder::Fixture_Folder() : previous(fs::current_path().string()) {
    root = makeTemporaryFolder("brakmor-fixture").string();
    fs::current_path(root);
}

Fixture_Folder::~Fixture_Folder() {
    // Leave first, since some systems refuse to delete the working folder.
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void Fixture_Folder::picture(const std::string& path, int width, int height, _Rgb colour) {
    if (!writeFileBytes(path, solidGif(width, height, SDL_Color{Uint8(colour.r), Uint8(colour.g), Uint8(colour.b), 0})))
        throw std::runtime_error("cannot write " + path);
}

void Fixture_Folder::sound(const std::string& path) {
    prepareFolderOf(path);
    // A tenth of a second of a quiet square wave, 22050 Hz, 16-bit, stereo.
    const std::uint32_t frames = 2205;
    const std::uint32_t dataBytes = frames * 4;
    std::vector<char> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header
    // and 8820 of samples, 8856 in all.
    put32(wav, 36 + dataBytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1);            // PCM
    put16(wav, 2);            // channels
    put32(wav, 22050);        // sample rate
    put32(wav, 22050 * 4);    // bytes per second
    put16(wav, 4);            // bytes per frame
    put16(wav, 16);           // bits per sample
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Flips every 50 frames, so 220.5 Hz; as signed samples the levels are 1024 and -1024.
        const std::uint16_t sample = (i / 50) % 2 ? 0x0400 : 0xFC00;
        put16(wav, sample);
        put16(wav, sample);
    }
    std::ofstream(path, std::ios::binary).write(wav.data(), std::streamsize(wav.size()));
}
