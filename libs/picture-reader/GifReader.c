/* GIF87a/GIF89a reader: the first picture of the file, as an 8-bit surface the size of that picture,
   with its colour table (the local one, else the global one) and, when the graphic control block
   names one, its transparent index as the colour key. Interlaced pictures are put back in row order. */
#include <string.h>

#include "SDL_image.h"

enum { Max_Code_Bits = 12, Max_Codes = 1 << Max_Code_Bits };

int IMG_isGIF(SDL_RWops* src) {
    if (!src) return 0;
    const int start = SDL_RWtell(src);
    char magic[6];
    const int is = SDL_RWread(src, magic, sizeof magic, 1) == 1 &&
                   (memcmp(magic, "GIF87a", 6) == 0 || memcmp(magic, "GIF89a", 6) == 0);
    SDL_RWseek(src, start, RW_SEEK_SET);
    return is;
}

typedef struct {
    SDL_RWops* src;
    Uint8 block[255];
    int blockSize, blockPos;
    Uint32 bits;
    int bitCount;
    int ended; /* the zero-length block that closes the picture's data was read */
} _Code_Stream;

static int readByte(SDL_RWops* src, Uint8* byte) { return SDL_RWread(src, byte, 1, 1) == 1; }

static int readWord(SDL_RWops* src, Uint16* word) {
    Uint8 bytes[2];
    if (SDL_RWread(src, bytes, 2, 1) != 1) return 0;
    *word = (Uint16)(bytes[0] | (bytes[1] << 8));
    return 1;
}

/* Skips a chain of data sub-blocks up to and including its zero-length end. */
static int skipBlocks(SDL_RWops* src) {
    Uint8 size;
    do {
        if (!readByte(src, &size)) return 0;
        if (size && SDL_RWseek(src, size, RW_SEEK_CUR) < 0) return 0;
    } while (size);
    return 1;
}

static int readColourTable(SDL_RWops* src, int count, SDL_Color* colours) {
    for (int i = 0; i < count; ++i) {
        Uint8 rgb[3];
        if (SDL_RWread(src, rgb, 3, 1) != 1) return 0;
        colours[i].r = rgb[0];
        colours[i].g = rgb[1];
        colours[i].b = rgb[2];
        colours[i].unused = 0;
    }
    return 1;
}

/* The next code of `size` bits, least significant bit first; -1 at the end of the data. */
static int nextCode(_Code_Stream* in, int size) {
    while (in->bitCount < size) {
        if (in->blockPos == in->blockSize) {
            Uint8 length;
            if (in->ended || !readByte(in->src, &length)) return -1;
            if (length == 0) {
                in->ended = 1;
                return -1;
            }
            if (SDL_RWread(in->src, in->block, length, 1) != 1) return -1;
            in->blockSize = length;
            in->blockPos = 0;
        }
        in->bits |= (Uint32)in->block[in->blockPos++] << in->bitCount;
        in->bitCount += 8;
    }
    const int code = (int)(in->bits & ((1u << size) - 1));
    in->bits >>= size;
    in->bitCount -= size;
    return code;
}

/* Row order of an interlaced picture: every 8th row from 0, every 8th from 4, every 4th from 2,
   every 2nd from 1. */
static int interlacedRow(int index, int height) {
    static const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = starts[pass] < height ? (height - starts[pass] + steps[pass] - 1) / steps[pass] : 0;
        if (index < rows) return starts[pass] + index * steps[pass];
        index -= rows;
    }
    return -1;
}

/* LZW-decodes the picture's indices into the surface. Data that ends early leaves the rest of the
   picture at index 0, as the pixels already decoded are kept. */
static int decodePixels(SDL_RWops* src, SDL_Surface* image, int interlaced) {
    Uint8 minimumSize;
    if (!readByte(src, &minimumSize) || minimumSize < 1 || minimumSize > 11) {
        IMG_SetError("GIF: bad code size");
        return 0;
    }
    Uint16 prefix[Max_Codes];
    Uint8 suffix[Max_Codes];
    Uint8 stack[Max_Codes + 1];
    const int clearCode = 1 << minimumSize, endCode = clearCode + 1;
    for (int code = 0; code < clearCode; ++code) {
        prefix[code] = 0;
        suffix[code] = (Uint8)code;
    }
    _Code_Stream in = {src, {0}, 0, 0, 0, 0, 0};
    int codeSize = minimumSize + 1, nextFree = endCode + 1, previous = -1;
    Uint8 firstOfPrevious = 0;
    const long total = (long)image->w * image->h;
    long written = 0;

    while (written < total) {
        const int code = nextCode(&in, codeSize);
        if (code < 0 || code == endCode) break;
        if (code == clearCode) {
            codeSize = minimumSize + 1;
            nextFree = endCode + 1;
            previous = -1;
            continue;
        }
        int depth = 0, walk = code;
        if (previous < 0) {
            if (code >= clearCode) break; /* a string code before any string was made */
        } else if (code > nextFree || (code == nextFree && nextFree >= Max_Codes)) {
            break; /* a code not yet made: the data is damaged */
        } else if (code == nextFree) {
            stack[depth++] = firstOfPrevious; /* the KwKwK case: the new string is previous + its first */
            walk = previous;
        }
        while (walk >= clearCode) {
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        stack[depth++] = (Uint8)walk;
        const Uint8 first = (Uint8)walk;
        if (previous >= 0 && nextFree < Max_Codes) {
            prefix[nextFree] = (Uint16)previous;
            suffix[nextFree] = first;
            ++nextFree;
            /* ">=": with a code size of 1 the first free entry already needs the next size. */
            if (nextFree >= (1 << codeSize) && codeSize < Max_Code_Bits) ++codeSize;
        }
        previous = code;
        firstOfPrevious = first;
        while (depth > 0 && written < total) {
            const int x = (int)(written % image->w), index = (int)(written / image->w);
            const int y = interlaced ? interlacedRow(index, image->h) : index;
            ((Uint8*)image->pixels)[y * image->pitch + x] = stack[--depth];
            ++written;
        }
    }
    /* The rest of the picture's data, if any, is passed over; a file cut short there still gives the
       picture decoded so far. */
    if (!in.ended) skipBlocks(src);
    return 1;
}

static SDL_Surface* readFirstPicture(SDL_RWops* src) {
    Uint8 header[13];
    if (SDL_RWread(src, header, sizeof header, 1) != 1 ||
        (memcmp(header, "GIF87a", 6) != 0 && memcmp(header, "GIF89a", 6) != 0)) {
        IMG_SetError("GIF: not a GIF file");
        return NULL;
    }
    SDL_Color global[256], local[256];
    int globalCount = 0, transparent = -1;
    if ((header[10] & 0x80) != 0) {
        globalCount = 2 << (header[10] & 7);
        if (!readColourTable(src, globalCount, global)) goto cut_short;
    }
    for (;;) {
        Uint8 kind, label, size;
        if (!readByte(src, &kind)) goto cut_short;
        if (kind == ';') {
            IMG_SetError("GIF: no picture in the file");
            return NULL;
        }
        if (kind == '!') {
            if (!readByte(src, &label)) goto cut_short;
            if (label == 0xF9) { /* graphic control: flags, delay (2 bytes), transparent index */
                /* A shorter block is read as far as it goes; without its fourth byte it names no
                   transparent colour. */
                Uint8 control[255];
                if (!readByte(src, &size) || (size && SDL_RWread(src, control, size, 1) != 1)) goto cut_short;
                transparent = (size >= 4 && (control[0] & 1)) ? control[3] : -1;
            }
            if (!skipBlocks(src)) goto cut_short;
            continue;
        }
        if (kind != ',') {
            IMG_SetError("GIF: unknown block");
            return NULL;
        }
        Uint16 left, top, width, height;
        Uint8 flags;
        if (!readWord(src, &left) || !readWord(src, &top) || !readWord(src, &width) || !readWord(src, &height) ||
            !readByte(src, &flags))
            goto cut_short;
        const SDL_Color* colours = global;
        int count = globalCount;
        if ((flags & 0x80) != 0) {
            count = 2 << (flags & 7);
            if (!readColourTable(src, count, local)) goto cut_short;
            colours = local;
        }
        if (width == 0 || height == 0) {
            IMG_SetError("GIF: empty picture");
            return NULL;
        }
        SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
        if (!image) return NULL;
        /* The palette keeps all 256 entries, those past the file's table black, so colour look-ups
           see the same palette as with SDL_image. */
        SDL_memset(image->pixels, 0, (size_t)image->h * image->pitch);
        SDL_memset(image->format->palette->colors, 0, 256 * sizeof(SDL_Color));
        SDL_memcpy(image->format->palette->colors, colours, (size_t)count * sizeof(SDL_Color));
        if (!decodePixels(src, image, (flags & 0x40) != 0)) {
            SDL_FreeSurface(image);
            return NULL;
        }
        if (transparent >= 0) SDL_SetColorKey(image, SDL_SRCCOLORKEY, (Uint32)transparent);
        return image;
    }
cut_short:
    IMG_SetError("GIF: the file ends early");
    return NULL;
}

SDL_Surface* IMG_LoadGIF_RW(SDL_RWops* src) {
    if (!src) return NULL;
    const int start = SDL_RWtell(src);
    SDL_Surface* image = readFirstPicture(src);
    if (!image) SDL_RWseek(src, start, RW_SEEK_SET);
    return image;
}
