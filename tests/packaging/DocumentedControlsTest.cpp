// The controls as the players read them: the README, the manual page, the Windows players' README
// and the software centres' description each carry a table of both players' keys. Each table is
// read here and held against the default key maps the game sets up, named by SDL's own key names,
// so a key changed in the game or in one document alone fails here.
#include <SDL/SDL.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/KeyMap.h"
#include "input/PadLayouts.h"

namespace {

// One row of a document's controls table: the control's words, player 1's key, player 2's key,
// and, in the README, what a pad does it with.
struct Row {
    std::string control, first, second, pad;
};

std::string trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::string lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size()) {
        parts.push_back(trimmed(text.substr(from, at - from)));
    }
    parts.push_back(trimmed(text.substr(from)));
    return parts;
}

Row rowOf(const std::vector<std::string>& cells) {
    const auto cell = [&cells](size_t n) { return cells.size() > n ? cells[n] : std::string(); };
    return {cell(0), cell(1), cell(2), cell(3)};
}

// Markdown: the first table after the "## Controls" heading, without its header and rule lines.
std::vector<Row> markdownRows(const std::string& text) {
    std::vector<Row> rows;
    bool inSection = false, inTable = false;
    int line = 0;
    for (const std::string& l : linesOf(text)) {
        if (startsWith(l, "## ")) {
            if (inSection) break;
            inSection = l == "## Controls";
            continue;
        }
        if (!inSection) continue;
        if (!startsWith(l, "|")) {
            if (inTable) break;
            continue;
        }
        inTable = true;
        if (++line <= 2) continue;
        std::vector<std::string> cells = split(l.substr(1, l.rfind('|') - 1), "|");
        rows.push_back(rowOf(cells));
    }
    return rows;
}

// Manual page: the tbl table in the CONTROLS section, tab-separated, without its header line.
std::vector<Row> manualRows(const std::string& text) {
    std::vector<Row> rows;
    enum { Before, Section, Format, Header, Body } state = Before;
    for (const std::string& l : linesOf(text)) {
        if (state == Before) {
            if (l == ".SH CONTROLS") state = Section;
        } else if (state == Section) {
            if (l == ".TS") state = Format;
            else if (startsWith(l, ".SH")) break;
        } else if (state == Format) {
            // The format lines end with the one that ends in a full stop.
            if (!l.empty() && l.back() == '.') state = Header;
        } else if (state == Header) {
            state = Body;
        } else {
            if (l == ".TE") break;
            rows.push_back(rowOf(split(l, "\t")));
        }
    }
    return rows;
}

// Plain text: the lines under the "Control  Player 1  Player 2" header, columns apart by two or more
// spaces, up to the first empty line.
std::vector<std::string> plainCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    const std::string text = trimmed(line);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') {
            if (!cell.empty()) cells.push_back(cell);
            cell.clear();
            while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
        } else {
            cell += text[i];
        }
    }
    if (!cell.empty()) cells.push_back(cell);
    return cells;
}

std::vector<Row> plainRows(const std::string& text) {
    std::vector<Row> rows;
    bool inTable = false;
    for (const std::string& l : linesOf(text)) {
        if (!inTable) {
            inTable = plainCells(l) == std::vector<std::string>{"Control", "Player 1", "Player 2"};
            continue;
        }
        if (trimmed(l).empty()) break;
        rows.push_back(rowOf(plainCells(l)));
    }
    return rows;
}

// AppStream description: the list after the paragraph that opens "The controls", one item a control,
// "what it does: player 1's key / player 2's key".
std::vector<Row> metainfoRows(const std::string& text) {
    std::vector<Row> rows;
    const size_t intro = text.find("<p>The controls");
    if (intro == std::string::npos) return rows;
    const size_t listStart = text.find("<ul>", intro);
    const size_t listEnd = text.find("</ul>", listStart);
    if (listStart == std::string::npos || listEnd == std::string::npos) return rows;
    const std::string list = text.substr(listStart, listEnd - listStart);
    for (size_t at = list.find("<li>"); at != std::string::npos; at = list.find("<li>", at + 4)) {
        const size_t end = list.find("</li>", at);
        const std::string item = trimmed(list.substr(at + 4, end - at - 4));
        // The keys follow the last colon: the words before it may hold one of their own.
        const size_t colon = item.rfind(':');
        const std::vector<std::string> keys = split(colon == std::string::npos ? "" : item.substr(colon + 1), "/");
        rows.push_back({trimmed(item.substr(0, colon)), keys[0], keys.size() > 1 ? keys[1] : "", ""});
    }
    return rows;
}

// The words a document's row begins with, for each control of a player's map. Menu has no default
// key and is not written down.
const std::map<std::string, Sint16 _Key_State_MP::*>& documentedControls() {
    static const std::map<std::string, Sint16 _Key_State_MP::*> controls = {
        {"ride up", &_Key_State_MP::keyUp},       {"ride down", &_Key_State_MP::keyDown},
        {"ride left", &_Key_State_MP::keyLeft},   {"ride right", &_Key_State_MP::keyRight},
        {"button a", &_Key_State_MP::keyA},       {"button b", &_Key_State_MP::keyB},
        {"button c", &_Key_State_MP::keyC},       {"button d", &_Key_State_MP::keyD},
        {"start", &_Key_State_MP::keyStart},      {"select", &_Key_State_MP::keySelect},
        {"leave the game", &_Key_State_MP::keyEsc},
    };
    return controls;
}

// A row's control: its words before any explanation after a colon or in brackets.
std::string controlWords(const std::string& cell) {
    return lowered(trimmed(cell.substr(0, std::min(cell.find(':'), cell.find(" (")))));
}

// A key as a document writes it, in SDL's words: "Up arrow" is SDL's "up", "P (no effect)" is "p".
std::string keyWords(const std::string& cell) {
    std::string key = lowered(trimmed(cell.substr(0, cell.find(" ("))));
    const std::string arrow = " arrow";
    if (key.size() > arrow.size() && key.compare(key.size() - arrow.size(), arrow.size(), arrow) == 0) {
        key.erase(key.size() - arrow.size());
    }
    return key;
}

// What is wrong with a document's table against the two maps, one line each; empty when it agrees.
std::vector<std::string> mismatches(const std::vector<Row>& rows, const _Key_State_MP& first,
                                    const _Key_State_MP& second) {
    std::vector<std::string> wrong;
    if (rows.empty()) return {"no controls table found"};
    std::map<std::string, int> seen;
    for (const Row& row : rows) {
        const std::string control = controlWords(row.control);
        const auto known = documentedControls().find(control);
        if (known == documentedControls().end()) {
            wrong.push_back("a row for no control of the game: \"" + row.control + "\"");
            continue;
        }
        if (++seen[control] > 1) wrong.push_back("\"" + control + "\" is written twice");
        const struct {
            const char* player;
            const std::string& written;
            const _Key_State_MP& map;
        } players[] = {{"player 1", row.first, first}, {"player 2", row.second, second}};
        for (const auto& p : players) {
            const std::string game = lowered(SDL_GetKeyName(SDLKey(p.map.*known->second)));
            if (keyWords(p.written) != game) {
                wrong.push_back(p.player + std::string("'s \"") + control + "\" is written \"" + p.written +
                                "\"; the game's key is \"" + game + "\"");
            }
        }
    }
    for (const auto& control : documentedControls()) {
        if (!seen.count(control.first)) wrong.push_back("\"" + control.first + "\" is missing");
    }
    return wrong;
}

// Each platform's buttons by their place on the pad, as that platform's SDL numbers them.
struct Placed_Button {
    int number;
    const char* place;
};
struct Platform_Buttons {
    const char* platform;
    const _Pad_Layout* layout;
    std::vector<Placed_Button> buttons;
};
const std::vector<Platform_Buttons>& platformButtons() {
    static const std::vector<Platform_Buttons> platforms = {
        {"classic SDL 1.2 and Windows", &Xbox_Order_Layout,
         {{0, "bottom face"}, {1, "right face"}, {2, "left face"}, {3, "top face"}, {6, "back"}, {7, "start"}}},
        {"sdl12-compat", &Game_Controller_Layout,
         {{0, "bottom face"}, {1, "right face"}, {2, "left face"}, {3, "top face"}, {4, "back"}, {6, "start"},
          {11, "d-pad up"}, {12, "d-pad down"}, {13, "d-pad left"}, {14, "d-pad right"}}},
        {"the browser", &Standard_Gamepad_Layout,
         {{0, "bottom face"}, {1, "right face"}, {2, "left face"}, {3, "top face"}, {8, "back"}, {9, "start"},
          {12, "d-pad up"}, {13, "d-pad down"}, {14, "d-pad left"}, {15, "d-pad right"}}},
    };
    return platforms;
}

// The words a README's pad cell must hold for a control, from the places of the buttons that drive
// it: every platform's layout must agree on them. The directions ride the d-pad (a hat, or buttons)
// and the left stick; a control no pad reaches is the keyboard's only.
std::vector<std::string> padWords(_Control control, std::vector<std::string>& wrong) {
    static const char* const Directions[] = {"up", "down", "left", "right"};
    if (control <= _Control::Right) return {"d-pad", "left stick", Directions[int(control)]};
    std::string place;
    for (const Platform_Buttons& platform : platformButtons()) {
        std::string here;
        for (const Placed_Button& button : platform.buttons) {
            if (platform.layout->buttons[button.number] == Sint8(control)) here = button.place;
        }
        for (int number = 0; number < Pad_Buttons; ++number) {
            const bool named = std::any_of(platform.buttons.begin(), platform.buttons.end(),
                                           [number](const Placed_Button& b) { return b.number == number; });
            if (!named && platform.layout->buttons[number] != No_Control) {
                wrong.push_back(std::string(platform.platform) + ": button " + std::to_string(number) +
                                " drives a control but has no place");
            }
        }
        if (platform.platform == platformButtons().front().platform) place = here;
        else if (here != place) wrong.push_back(std::string(platform.platform) + " puts a control on \"" + here + "\", not \"" + place + "\"");
    }
    if (place.empty()) return {"keyboard only"};
    return {place};
}

// What is wrong with the pad column of the README's rows.
std::vector<std::string> padMismatches(const std::vector<Row>& rows) {
    static const std::map<std::string, _Control> controls = {
        {"ride up", _Control::Up},   {"ride down", _Control::Down}, {"ride left", _Control::Left},
        {"ride right", _Control::Right}, {"button a", _Control::A},  {"button b", _Control::B},
        {"button c", _Control::C},   {"button d", _Control::D},     {"start", _Control::Start},
        {"select", _Control::Select}, {"leave the game", _Control::Esc},
    };
    std::vector<std::string> wrong;
    for (const Row& row : rows) {
        const auto known = controls.find(controlWords(row.control));
        if (known == controls.end()) continue;
        for (const std::string& word : padWords(known->second, wrong)) {
            if (lowered(row.pad).find(word) == std::string::npos) {
                wrong.push_back("the pad's \"" + known->first + "\" is written \"" + row.pad + "\", without \"" + word + "\"");
            }
        }
    }
    return wrong;
}

std::string contentsOf(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

class DocumentedControls : public ::testing::Test {
protected:
    // SDL 1.2 names its keys once its video has started.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    DocumentedControls() {
        std::memset(&first, 0, sizeof first);
        std::memset(&second, 0, sizeof second);
        IniKey_MP_P1(first);
        IniKey_MP_P2(second);
    }
    _Key_State_MP first, second;
};

TEST_F(DocumentedControls, EveryDocumentAgreesWithTheDefaultKeyMaps) {
    const struct {
        const char* path;
        std::vector<Row> (*rowsOf)(const std::string&);
    } documents[] = {
        {CONTROLS_README, markdownRows},
        {CONTROLS_MANUAL_PAGE, manualRows},
        {CONTROLS_WINDOWS_README, plainRows},
        {CONTROLS_PACKAGE_DESCRIPTION, metainfoRows},
    };
    for (const auto& document : documents) {
        const std::string text = contentsOf(document.path);
        ASSERT_FALSE(text.empty()) << "cannot read " << document.path;
        const std::vector<std::string> wrong = mismatches(document.rowsOf(text), first, second);
        EXPECT_TRUE(wrong.empty()) << document.path << ":" << joined(wrong);
    }
}

// The reading itself: each document's form of a table with a fault in it is caught, and the same
// table written right passes. The right table is written from the game's maps, the way the
// documents write keys and explain controls.
TEST_F(DocumentedControls, AWrongTableIsCaughtInEachForm) {
    using Table = std::vector<std::vector<std::string>>;
    const auto written = [](Sint16 sym) {
        std::string name = SDL_GetKeyName(SDLKey(sym));
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        const bool arrow = sym == SDLK_UP || sym == SDLK_DOWN || sym == SDLK_LEFT || sym == SDLK_RIGHT;
        return arrow ? name + " arrow" : name;
    };
    Table right;
    for (const auto& control : documentedControls()) {
        std::string label = control.first;
        label[0] = char(std::toupper(static_cast<unsigned char>(label[0])));
        if (control.first == "button a") label += ": face right, hold to charge chi";
        if (control.first == "button c") label += " (cast pose)";
        std::string secondKey = written(second.*control.second);
        if (control.first == "select") secondKey += " (no effect)";
        right.push_back({label, written(first.*control.second), secondKey});
    }
    const auto rowOfControl = [](Table& table, const std::string& control) -> std::vector<std::string>& {
        for (auto& cells : table) {
            if (controlWords(cells[0]) == control) return cells;
        }
        throw std::logic_error("no row for " + control);
    };

    struct Fault {
        const char* name;
        std::function<void(Table&)> change;
        const char* expected; // the start of the one mismatch reported, "" for none
    };
    const Fault faults[] = {
        {"the table as the game has it", [](Table&) {}, ""},
        {"player 2's Start written as player 1's",
         [&](Table& t) { rowOfControl(t, "start")[2] = rowOfControl(t, "start")[1]; },
         "player 2's \"start\" is written"},
        {"player 1's A written as their B", [&](Table& t) { rowOfControl(t, "button a")[1] = rowOfControl(t, "button b")[1]; },
         "player 1's \"button a\" is written"},
        {"Select left out",
         [](Table& t) { t.erase(std::remove_if(t.begin(), t.end(), [](const std::vector<std::string>& cells) {
                                     return controlWords(cells[0]) == "select";
                                 }), t.end()); },
         "\"select\" is missing"},
        {"a Menu row the game has no key for", [](Table& t) { t.push_back({"Menu", "M", "M"}); },
         "a row for no control of the game"},
        {"Ride up written twice", [&](Table& t) { t.push_back(rowOfControl(t, "ride up")); }, "\"ride up\" is written twice"},
    };
    for (const Fault& fault : faults) {
        Table table = right;
        fault.change(table);

        std::string markdown = "## Controls\n\n| control | player 1 | player 2 |\n|---|---|---|\n";
        std::string manual = ".SH CONTROLS\n.TS\nl l l.\nControl\tPlayer 1\tPlayer 2\n";
        std::string plain = "Control          Player 1      Player 2\n";
        std::string metainfo = "<p>The controls, player 1 / player 2:</p>\n<ul>\n";
        for (const auto& cells : table) {
            markdown += "| " + cells[0] + " | " + cells[1] + " | " + cells[2] + " |\n";
            manual += cells[0] + "\t" + cells[1] + "\t" + cells[2] + "\n";
            plain += "  " + cells[0] + "  " + cells[1] + "  " + cells[2] + "\n";
            metainfo += "  <li>" + cells[0] + ": " + cells[1] + " / " + cells[2] + "</li>\n";
        }
        markdown += "\n## Licence\n";
        manual += ".TE\n";
        plain += "\n";
        metainfo += "</ul>\n";

        const struct {
            const char* form;
            std::vector<Row> rows;
        } forms[] = {{"markdown", markdownRows(markdown)},
                     {"manual page", manualRows(manual)},
                     {"plain text", plainRows(plain)},
                     {"AppStream", metainfoRows(metainfo)}};
        for (const auto& form : forms) {
            const std::vector<std::string> wrong = mismatches(form.rows, first, second);
            if (*fault.expected == '\0') {
                EXPECT_TRUE(wrong.empty()) << fault.name << ", " << form.form << ":" << joined(wrong);
            } else {
                ASSERT_EQ(wrong.size(), 1u) << fault.name << ", " << form.form << ":" << joined(wrong);
                EXPECT_TRUE(startsWith(wrong[0], fault.expected)) << fault.name << ", " << form.form << ": " << wrong[0];
            }
        }
    }
}

// The README's pad column says what each platform's layout gives every control, and the layouts
// agree with one another; a column with a fault in it is caught.
TEST_F(DocumentedControls, TheReadmesPadColumnAgreesWithEveryPlatformsLayout) {
    const std::vector<Row> rows = markdownRows(contentsOf(CONTROLS_README));
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(padMismatches(rows).empty()) << joined(padMismatches(rows));

    struct Fault {
        const char* control;
        const char* pad;
    };
    for (const Fault& fault : {Fault{"button c", "top face button (Y)"}, Fault{"select", "Start"},
                               Fault{"ride up", "D-pad up"}, Fault{"leave the game", "Back"}}) {
        std::vector<Row> changed = rows;
        for (Row& row : changed) {
            if (controlWords(row.control) == fault.control) row.pad = fault.pad;
        }
        EXPECT_EQ(padMismatches(changed).size(), 1u) << fault.control << " written \"" << fault.pad << "\"";
    }
}

TEST_F(DocumentedControls, ADocumentWithoutItsTableIsCaught) {
    EXPECT_EQ(mismatches(markdownRows("# Brakmor Drosk II\n\n| a | b | c |\n|---|---|---|\n| Start | Return | O |\n"),
                         first, second),
              std::vector<std::string>{"no controls table found"});
}

} // namespace
