// The parameter editor's three pages: what each line shows, in which font, and what buttons A
// and B do to the knight on it.
#pragma once

#include <string>

#include "text/MenuFonts.h"

struct _Knight;
struct _Database;

// Pages 0 knight, 1 horse, 2 weapon and 3, which is empty.
constexpr int Editor_Page_Count = 4;

// Lines of a page, numbered from 1 (line 0 is "no line"); 0 on the empty page.
int editorLineCount(int page);

// The text of line `line` of page `page` (line 0 is the page's title); empty where there is none.
// Values print as signed numbers after promotion: an unsigned value lowered below 0 shows 65535.
std::string editorLineText(const _Knight& knight, int page, int line);

// The font of that line, null where there is no line.
SDLFont* editorLineFont(_Font& fonts, int page, int line);

// Button A (`raise` true) or B on a line: a tuning value + or - 1 (16-bit, wrapping), a step to
// the next or previous catalogue entry (stopping at the catalogue's ends) or the weapon search.
void applyEditorButton(_Knight& knight, _Database& database, int page, int line, bool raise);
