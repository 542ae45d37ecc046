#include "text/Font.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

_Font_Tally fontTally = {0, 0};

namespace {

// Opens "<folder>/<file>" for reading; a path that does not fit its buffer would name another
// file, so it is not opened at all.
std::FILE* openFontFile(const char* folder, const char* file) {
    char path[Font_Path_Size];
    const int length = std::snprintf(path, sizeof path, "%s/%s", folder, file);
    if (length < 0 || length >= int(sizeof path)) return nullptr;
    return std::fopen(path, "rb");
}

// The sheet size from font.ini, or 0 when the file holds no usable size. The size decides how
// much is allocated and read, so only whole grids of 16 x 16 cells up to the limit pass.
int readSheetSize(std::FILE* ini) {
    char token[64];
    if (std::fscanf(ini, " %63s", token) != 1) return 0;
    char* end = nullptr;
    const long size = std::strtol(token, &end, 10);
    if (end == token || size <= 0 || size > Font_Sheet_Limit || size % 16 != 0) return 0;
    return int(size);
}

// Reads `count` bytes; whatever the file lacks reads as the low byte of EOF, 255.
std::vector<unsigned char> readBytes(std::FILE* file, size_t count) {
    std::vector<unsigned char> bytes(count, 255);
    const size_t got = std::fread(bytes.data(), 1, count, file);
    (void)got;
    return bytes;
}

// Red, green, blue, alpha in memory order, whatever the machine's byte order.
SDL_Surface* wrapPixels(unsigned char* pixels, int size) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const Uint32 red = 0x000000FF, green = 0x0000FF00, blue = 0x00FF0000, alpha = 0xFF000000;
#else
    const Uint32 red = 0xFF000000, green = 0x00FF0000, blue = 0x0000FF00, alpha = 0x000000FF;
#endif
    return SDL_CreateRGBSurfaceFrom(pixels, size, size, 32, size * 4, red, green, blue, alpha);
}

// Formats into a text buffer of Font_Text_Size bytes; a longer text is cut at its end.
void formatText(char (&text)[Font_Text_Size], const char* format, std::va_list arguments) {
    if (std::vsnprintf(text, sizeof text, format, arguments) < 0) text[0] = '\0';
}

} // namespace

SDLFont* initFont(const char* folder, float red, float green, float blue, float alphaFactor) {
    std::FILE* ini = openFontFile(folder, "font.ini");
    if (!ini) return nullptr;
    const int size = readSheetSize(ini);
    std::fclose(ini);
    if (size == 0) return nullptr;

    std::FILE* rawFile = openFontFile(folder, "font.raw");
    if (!rawFile) return nullptr;
    const size_t count = size_t(size) * size_t(size);
    const std::vector<unsigned char> coverage = readBytes(rawFile, count);
    std::fclose(rawFile);

    SDLFont* font = new SDLFont{};
    font->sheetSize = size;
    font->cellSize = size / 16;
    font->pixels = new unsigned char[count * 4];
    const unsigned char tint[3] = {(unsigned char)int(red), (unsigned char)int(green),
                                   (unsigned char)int(blue)};
    for (size_t i = 0; i < count; ++i) {
        unsigned char* pixel = font->pixels + i * 4;
        pixel[0] = tint[0];
        pixel[1] = tint[1];
        pixel[2] = tint[2];
        pixel[3] = (unsigned char)int(coverage[i] * alphaFactor);
    }

    // The tint is baked in once here, so drawing is a plain alpha blit from the display format.
    SDL_Surface* wrapped = wrapPixels(font->pixels, size);
    font->sheet = wrapped ? SDL_DisplayFormatAlpha(wrapped) : nullptr;
    SDL_FreeSurface(wrapped);

    // Without a width table every glyph advances by a whole cell, so text stays readable.
    font->glyphWidths = new int[256];
    for (int code = 0; code < 256; ++code) font->glyphWidths[code] = font->cellSize;
    if (std::FILE* widths = openFontFile(folder, "font.dat")) {
        const std::vector<unsigned char> bytes = readBytes(widths, 256);
        std::fclose(widths);
        for (int code = 0; code < 256; ++code) font->glyphWidths[code] = bytes[code];
    }
    ++fontTally.loaded;
    return font;
}

SDLFont* initFont(const char* folder, float red, float green, float blue) {
    return initFont(folder, red, green, blue, 1.0f);
}

SDL_Rect glyphSourceRect(const SDLFont& font, unsigned char code) {
    const int width = font.glyphWidths[code];
    const int cell = font.cellSize;
    SDL_Rect rect = {Sint16((code % 16) * cell + cell / 2 - width / 2), Sint16((code / 16) * cell),
                     Uint16(width + 2), Uint16(cell)};
    return rect;
}

void fontDrawIMG(SDL_Surface* destination, SDL_Surface* source, int x, int y, int width, int height,
                 int sourceX, int sourceY) {
    SDL_Rect from = {Sint16(sourceX), Sint16(sourceY), Uint16(width), Uint16(height)};
    SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
    SDL_UpperBlit(source, &from, destination, &to);
}

void drawString(SDL_Surface* destination, SDLFont* font, int x, int y, const char* format, ...) {
    if (!font || !destination) return;
    char text[Font_Text_Size];
    std::va_list arguments;
    va_start(arguments, format);
    formatText(text, format, arguments);
    va_end(arguments);

    int pen = 0;
    for (const char* at = text; *at; ++at) {
        const unsigned char code = (unsigned char)*at;
        const SDL_Rect glyph = glyphSourceRect(*font, code);
        fontDrawIMG(destination, font->sheet, x + pen, y, glyph.w, glyph.h, glyph.x, glyph.y);
        pen += font->glyphWidths[code];
    }
}

int stringWidth(SDLFont* font, const char* format, ...) {
    if (!font) return 0;
    char text[Font_Text_Size];
    std::va_list arguments;
    va_start(arguments, format);
    formatText(text, format, arguments);
    va_end(arguments);

    int width = 0;
    for (const char* at = text; *at; ++at) width += font->glyphWidths[(unsigned char)*at];
    return width;
}

void freeFont(SDLFont* font) {
    if (!font) return;
    delete[] font->glyphWidths;
    delete[] font->pixels;
    SDL_FreeSurface(font->sheet);
    delete font;
    ++fontTally.released;
}
