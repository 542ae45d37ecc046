// Bitmap fonts: a 16 x 16 grid of glyphs whose colour is baked into the sheet at load time, and
// printf-style text drawn with one alpha blit per character.
#pragma once

#include <SDL/SDL.h>

// Created by initFont and released by freeFont; never changes in between.
struct SDLFont {
    SDL_Surface* sheet;    // display format with per-pixel alpha
    int sheetSize;         // the square sheet's side in pixels, a multiple of 16
    int cellSize;          // side of one character cell: sheetSize / 16
    int* glyphWidths;      // 256 advances in pixels, one per character code
    unsigned char* pixels; // the tinted sheet before conversion: red, green, blue, alpha per pixel
};

// Largest sheet a font folder may ask for; a larger or malformed size is refused.
constexpr int Font_Sheet_Limit = 4096;
// Room for one font file's path ("<folder>/<file>") and for one formatted text, ends included.
constexpr int Font_Path_Size = 120;
constexpr int Font_Text_Size = 1024;

// Loads the folder's font.ini, font.raw and font.dat with the tint (red, green, blue, 0 to 255)
// and the alpha factor (0 to 1). Returns null when font.ini or font.raw cannot be read, when
// font.ini holds no positive multiple of 16 up to Font_Sheet_Limit, or when a path does not fit.
// Without font.dat every glyph advances by a whole cell.
SDLFont* initFont(const char* folder, float red, float green, float blue, float alphaFactor);
SDLFont* initFont(const char* folder, float red, float green, float blue);

// Draws the formatted text left to right from its top-left corner (x, y); no line breaks. Each
// glyph is taken two pixels wider than its advance. A null font draws nothing.
void drawString(SDL_Surface* destination, SDLFont* font, int x, int y, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// The sum of the advances of the formatted text; 0 for a null font.
int stringWidth(SDLFont* font, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Releases the sheet, the width table, the pixel buffer and the record; null is ignored.
void freeFont(SDLFont* font);

// Blits the width x height rectangle at (sourceX, sourceY) of `source` to (x, y) of `destination`.
// Every value is held as a 16-bit rectangle field.
void fontDrawIMG(SDL_Surface* destination, SDL_Surface* source, int x, int y, int width, int height,
                 int sourceX, int sourceY);

// Where character code `code` is cut from the sheet: centred in its cell, two pixels wider than
// its advance, as tall as the cell.
SDL_Rect glyphSourceRect(const SDLFont& font, unsigned char code);

// Fonts made by initFont and given back by freeFont since start-up.
struct _Font_Tally {
    unsigned long loaded;
    unsigned long released;
};
extern _Font_Tally fontTally;
