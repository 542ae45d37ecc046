// The whole game played by script, compared frame by frame with the digest kept beside this test.
#include <fstream>
#include <gtest/gtest.h>

#include "session/SessionScript.h"
#include "game/SceneLoop.h"
#include "support/TestSystem.h"

namespace {

// A file that cannot be opened gives an empty list, the same as an empty file; the test turns both
// into a failure before it compares anything.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

TEST(SessionReplay, PlaysTheWholeGameAsTheDigestSays) {
    _Session_Digest digest;
    playSession(digest);
    // Not fatal, so a session that returns without quitting still has its digest written and
    // compared below.
    EXPECT_TRUE(Game_Quit);

    // Written before the checks that follow, so the file is there even when the expected digest is
    // missing and the test stops.
    const std::string actualPath = testing::TempDir() + "session_digest.txt";
    std::ofstream(actualPath) << [&] {
        std::string all;
        for (const std::string& line : digest.lines) all += line + "\n";
        return all;
    }();
    std::vector<std::string> expected = readLines(BRAKMOR_SESSION_DIGEST);
    ASSERT_FALSE(expected.empty()) << "no expected digest at " << BRAKMOR_SESSION_DIGEST;
    const size_t common = std::min(expected.size(), digest.lines.size());
    int differences = 0;
    // Stops at ten differences, since one early change can alter every later frame. Only lines
    // both digests have are compared: with 500 expected and 480 played, 480 are, and the size
    // check at the end reports the rest.
    for (size_t i = 0; i < common && differences < 10; ++i) {
        if (expected[i] != digest.lines[i]) {
            ++differences;
            ADD_FAILURE() << "frame line " << i + 1 << " differs\n  expected: " << expected[i]
                          << "\n  actual:   " << digest.lines[i];
        }
    }
    EXPECT_EQ(digest.lines.size(), expected.size()) << "frames played; the whole digest is in " << actualPath;
}
