/*
 * Drives the parameter editor from constant tables: a line holds a format and pointers to members
 * of the knight, so the same few functions print and change whichever field it names. Text, font
 * and button functions all find their line through lineAt, which gives null for a page or line
 * that does not exist. Tuning lines write the knight's field in place, while entry lines pass a
 * new number to a loadout function, which copies that catalogue entry over the knight. The
 * catalogue itself is not written, so a tuned value lasts until an entry that sets it is taken
 * again.
 */
#include "editor/EditorPages.h"

#include <cstdio>

#include "content/Database.h"
#include "duel/Knight.h"
#include "duel/Loadout.h"
#include "text/Font.h"

namespace {

// The kind decides what a button does: nothing, add or subtract 1, step to the neighbouring entry,
// or search for a weapon that fits.
enum class _Line_Kind { Text, Tuning, Entry, Weapon_Entry };

// One line of a page. A line shows a number (unsigned or signed field), a name, or both in that
// order; Entry lines step the catalogue entry whose number they show.
struct _Editor_Line {
    // A pointer to member, since the tables are built without a _Font at hand; editorLineFont
    // applies it to the caller's.
    SDLFont* _Font::*font;
    const char* format;
    _Line_Kind kind;
    // At most one of the two value pointers is set, and a line with neither must have a name,
    // because editorLineText then prints the name alone.
    Uint16 _Knight::*unsignedValue;
    Sint16 _Knight::*signedValue;
    const char* _Knight::*name;
    // Stores the entry's number in the knight itself, so the button code does not touch the index
    // field.
    void (*take)(short entry, _Knight& knight, _Database& database);
    Sint16 lastEntry;
};

_Editor_Line text(SDLFont* _Font::*font, const char* format, const char* _Knight::*name) {
    return {font, format, _Line_Kind::Text, nullptr, nullptr, name, nullptr, 0};
}
_Editor_Line tuning(const char* format, Uint16 _Knight::*value) {
    return {&_Font::white, format, _Line_Kind::Tuning, value, nullptr, nullptr, nullptr, 0};
}
// The field's own type picks the overload, which keeps the wrap-around in that type.
_Editor_Line tuning(const char* format, Sint16 _Knight::*value) {
    return {&_Font::white, format, _Line_Kind::Tuning, nullptr, value, nullptr, nullptr, 0};
}
// The count becomes the highest entry number: a count of 5 gives 4.
_Editor_Line entry(const char* format, Sint16 _Knight::*index, void (*take)(short, _Knight&, _Database&),
                   int count, const char* _Knight::*name = nullptr) {
    return {&_Font::green, format, _Line_Kind::Entry, nullptr, index, name, take, Sint16(count - 1)};
}

// Entry 0 of each page is its title.
const _Editor_Line Knight_Page[] = {
    text(&_Font::red, "Knight %s Parameter", &_Knight::knightName),
    tuning("atkRetard:%2d", &_Knight::atkRetard),
    tuning("atkChiRetard:%2d", &_Knight::atkChiRetard),
    tuning("CastRetard:%2d", &_Knight::CastRetard),
    tuning("chi2Cdt:%2d", &_Knight::chi2Cdt),
    tuning("chi2CycleMax:%2d", &_Knight::chi2CycleMax),
    tuning("chiLevelRetard:%2d", &_Knight::chiLevelRetard),
    entry("Knight Index:%2d", &_Knight::knightIndex, IniKnight, Knight_Count),
    entry("Chi Index:%2d : %s", &_Knight::chiIndex, IniChi, Chi_Count, &_Knight::chiName),
    entry("Chi2 Index:%2d : %s", &_Knight::chi2Index, IniChi2, Chi2_Count, &_Knight::chi2Name),
};

// Taking another horse reloads all six tuning values above the index line, dropping edits made to
// them.
const _Editor_Line Horse_Page[] = {
    text(&_Font::red, "Horse %s Parameter", &_Knight::horseName),
    tuning("speed:%2d", &_Knight::speed),
    tuning("backwardRetard:%2d", &_Knight::backwardRetard),
    tuning("turnRetard:%2d", &_Knight::turnRetard),
    tuning("yRetard:%2d", &_Knight::yRetard),
    tuning("turnTimer:%2d", &_Knight::turnTimer),
    tuning("brakeTimer:%2d", &_Knight::brakeTimer),
    entry("Horse Index:%2d", &_Knight::horseIndex, IniHorse, Horse_Count),
};

// The index line is written out by hand because entry() makes plain stepping lines, and stepping
// could stop at a weapon IniWeapon refuses.
const _Editor_Line Weapon_Page[] = {
    text(&_Font::red, "Weapon : %s ", &_Knight::weaponName),
    text(&_Font::white, "Description : %s", &_Knight::weaponDescription),
    {&_Font::green, "Weapon Index : %2d ", _Line_Kind::Weapon_Entry, nullptr, &_Knight::weaponIndex,
     nullptr, IniWeapon, Sint16(Weapon_Count - 1)},
    tuning("Attack:%3d", &_Knight::Attack),
    tuning("Defence:%3d", &_Knight::Defence),
};

struct _Editor_Page {
    const _Editor_Line* lines; // title first
    int count;                 // lines after the title
};

template <int Size>
constexpr _Editor_Page page(const _Editor_Line (&lines)[Size]) {
    return {lines, Size - 1};
}

const _Editor_Page Editor_Pages[Editor_Page_Count] = {
    page(Knight_Page), page(Horse_Page), page(Weapon_Page), {nullptr, 0},
};

const _Editor_Line* lineAt(int page, int line) {
    if (page < 0 || page >= Editor_Page_Count || line < 0 || line > Editor_Pages[page].count) {
        return nullptr;
    }
    // The empty page has no table at all, not even a title to point into.
    if (!Editor_Pages[page].lines) return nullptr;
    return &Editor_Pages[page].lines[line];
}

// The first weapon past the one carried, in the given direction, that this knight may carry.
// Going down, weapon 0 (no weapon) always fits.
void searchWeapon(_Knight& knight, _Database& database, const _Editor_Line& line, bool raise) {
    if (raise) {
        for (int i = knight.weaponIndex + 1; i <= line.lastEntry; ++i) {
            if (database.weapon[i].weaponType == int(knight.weaponType)) {
                line.take(short(i), knight, database);
                return;
            }
        }
        // With no fitting weapon further up, the one carried stays.
        return;
    }
    for (int i = knight.weaponIndex - 1; i >= 0; --i) {
        // From weapon 3, with 2 of another kind and 1 fitting, this takes 1; if neither fits it
        // reaches 0. At weapon 0 the loop does not run.
        if (database.weapon[i].weaponType == int(knight.weaponType) || i == 0) {
            line.take(short(i), knight, database);
            return;
        }
    }
}

} // namespace

int editorLineCount(int page) {
    return page >= 0 && page < Editor_Page_Count ? Editor_Pages[page].count : 0;
}

std::string editorLineText(const _Knight& knight, int page, int line) {
    const _Editor_Line* at = lineAt(page, line);
    if (!at) return std::string();
    const bool hasNumber = at->unsignedValue || at->signedValue;
    const int number = at->unsignedValue ? int(knight.*at->unsignedValue)
                       : at->signedValue ? int(knight.*at->signedValue)
                                         : 0;
    char shown[Font_Text_Size];
    // The number goes before the name, so a format with both needs its %d before its %s. Text
    // longer than the buffer is cut.
    if (hasNumber && at->name) std::snprintf(shown, sizeof shown, at->format, number, knight.*at->name);
    else if (hasNumber) std::snprintf(shown, sizeof shown, at->format, number);
    else std::snprintf(shown, sizeof shown, at->format, knight.*at->name);
    return shown;
}

SDLFont* editorLineFont(_Font& fonts, int page, int line) {
    const _Editor_Line* at = lineAt(page, line);
    return at ? fonts.*at->font : nullptr;
}

void applyEditorButton(_Knight& knight, _Database& database, int page, int line, bool raise) {
    if (line == 0) return;
    const _Editor_Line* at = lineAt(page, line);
    if (!at) return;
    const int step = raise ? 1 : -1;
    switch (at->kind) {
    case _Line_Kind::Text:
        break;
    case _Line_Kind::Tuning:
        // The sum is made as int and then narrowed: unsigned 65535 raised becomes 0, signed 32767
        // becomes -32768.
        if (at->unsignedValue) knight.*at->unsignedValue = Uint16(knight.*at->unsignedValue + step);
        else knight.*at->signedValue = Sint16(knight.*at->signedValue + step);
        break;
    case _Line_Kind::Entry: {
        const int current = knight.*at->signedValue;
        // At either end nothing is taken, so the press does not reload the current entry over
        // tuned values.
        if (raise ? current < at->lastEntry : current >= 1) at->take(short(current + step), knight, database);
        break;
    }
    case _Line_Kind::Weapon_Entry:
        searchWeapon(knight, database, *at, raise);
        break;
    }
}
