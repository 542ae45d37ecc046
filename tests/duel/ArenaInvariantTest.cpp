// A fixed, bounded run of the arena fuzzer's sessions: its seed corpus, then inputs drawn from a
// fixed generator. Every frame of every session must keep both knights drawable and their timed
// states able to end (the rules are listed in ArenaSession.h).
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ArenaSession.h"
#include "editor/EditorFixture.h"

namespace {

// Paced frames of one session at most: the run stays short on every platform; the fuzzer plays long.
constexpr int Frame_Cap = 2000;

std::vector<std::string> corpusFiles() {
    std::vector<std::string> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(BRAKMOR_ARENA_CORPUS, missing))
        files.push_back(entry.path().string());
    return files;
}

std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void expectSound(const std::vector<uint8_t>& input, const std::string& name, long& arenaFrames) {
    const _Arena_Session session =
        playArenaSession(input.data(), input.size(), testSystem(), testDatabase(), Frame_Cap);
    EXPECT_EQ(session.broken, "") << name;
    EXPECT_GT(session.arenaFrames, 0) << name << ": the arena ran";
    arenaFrames += session.arenaFrames;
}

} // namespace

TEST(ArenaInvariants, TheSeedCorpusKeepsEveryKnightSound) {
    const std::vector<std::string> files = corpusFiles();
    ASSERT_GE(files.size(), 4u) << BRAKMOR_ARENA_CORPUS;
    long arenaFrames = 0;
    for (const std::string& file : files) expectSound(bytesOf(file), file, arenaFrames);
    RecordProperty("arena_frames", int(arenaFrames));
}

TEST(ArenaInvariants, FixedRandomSessionsKeepEveryKnightSound) {
    std::mt19937 generator(2026);
    long arenaFrames = 0;
    for (int n = 0; n < 12; ++n) {
        std::vector<uint8_t> input(400 + generator() % 800);
        for (uint8_t& byte : input) byte = uint8_t(generator());
        expectSound(input, "session " + std::to_string(n), arenaFrames);
    }
    RecordProperty("arena_frames", int(arenaFrames));
}
