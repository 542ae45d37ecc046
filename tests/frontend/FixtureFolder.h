// A throw-away asset tree for one test: small pictures and sounds written where the game looks for
// them, with the folder entered as the working folder for the fixture's lifetime.
#pragma once

#include <string>

#include "support/Pixels.h"

class Fixture_Folder {
public:
    // Creates an empty folder and makes it the working folder; the destructor goes back to the
    // folder the test was in and removes the fixture.
    Fixture_Folder();
    ~Fixture_Folder();
    Fixture_Folder(const Fixture_Folder&) = delete;
    Fixture_Folder& operator=(const Fixture_Folder&) = delete;

    // A picture of one colour, saved as a GIF under the game's file name (the loader tells the
    // format from the content, not from the name).
    void picture(const std::string& path, int width, int height, _Rgb colour);
    // A short wave sound; also loads as music.
    void sound(const std::string& path);

private:
    std::string root;
    std::string previous;
};
