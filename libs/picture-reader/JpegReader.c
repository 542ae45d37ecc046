/* JPEG reader through libjpeg: a 24-bit RGB surface (bytes R, G, B in memory), or a 32-bit one for
   four-component (CMYK) files, with libjpeg's default decoding so the pixels match SDL_image's. */
#include <setjmp.h>
#include <stdio.h>

#include <jerror.h>
#include <jpeglib.h>

#include "SDL_image.h"

/* Decodes a JPEG straight into a new SDL surface, one row at a time. libjpeg pulls its bytes
   through callbacks that refill a fixed buffer from the SDL stream, and its fatal errors come back
   by longjmp to the setjmp in the loader. That setjmp must therefore be in place before the first
   libjpeg call that can fail. When loading fails, the decoder is destroyed and the stream returns
   to where it started. */
enum { Input_Buffer_Size = 4096 };

int IMG_isJPG(SDL_RWops* src) {
    if (!src) return 0;
    const int start = SDL_RWtell(src);
    Uint8 magic[2];
    const int is = SDL_RWread(src, magic, 2, 1) == 1 && magic[0] == 0xFF && magic[1] == 0xD8;
    SDL_RWseek(src, start, RW_SEEK_SET);
    return is;
}

/* libjpeg reads its input through this source, which pulls from the SDL stream. */
typedef struct {
    /* Must stay the first member: the callbacks cast cinfo->src back to the whole struct. */
    struct jpeg_source_mgr base;
    SDL_RWops* src;
    JOCTET buffer[Input_Buffer_Size];
} _Stream_Source;

static void initSource(j_decompress_ptr cinfo) { (void)cinfo; }

static boolean fillInput(j_decompress_ptr cinfo) {
    _Stream_Source* source = (_Stream_Source*)cinfo->src;
    const int got = SDL_RWread(source->src, source->buffer, 1, Input_Buffer_Size);
    if (got <= 0) { /* a cut file ends with an end-of-image marker, as libjpeg advises */
        source->buffer[0] = (JOCTET)0xFF;
        source->buffer[1] = (JOCTET)JPEG_EOI;
        source->base.bytes_in_buffer = 2;
    } else {
        source->base.bytes_in_buffer = (size_t)got;
    }
    source->base.next_input_byte = source->buffer;
    return TRUE;
}

/* May cross several refills: to skip 5000 bytes with 1000 buffered, 4000 remain after the refill,
   and a full buffer of 4096 is then left with 96. */
static void skipInput(j_decompress_ptr cinfo, long count) {
    _Stream_Source* source = (_Stream_Source*)cinfo->src;
    while (count > (long)source->base.bytes_in_buffer) {
        count -= (long)source->base.bytes_in_buffer;
        fillInput(cinfo);
    }
    if (count > 0) {
        source->base.next_input_byte += count;
        source->base.bytes_in_buffer -= (size_t)count;
    }
}

static void termSource(j_decompress_ptr cinfo) { (void)cinfo; }

/* libjpeg's errors jump back to the reader instead of ending the process. */
typedef struct {
    struct jpeg_error_mgr base;
    jmp_buf escape;
} _Error_Escape;

static void escapeOnError(j_common_ptr cinfo) {
    _Error_Escape* errors = (_Error_Escape*)cinfo->err;
    char text[JMSG_LENGTH_MAX];
    errors->base.format_message(cinfo, text);
    IMG_SetError("JPEG: %s", text);
    /* libjpeg requires that error_exit does not return to it. */
    longjmp(errors->escape, 1);
}

static void keepQuiet(j_common_ptr cinfo) { (void)cinfo; }

SDL_Surface* IMG_LoadJPG_RW(SDL_RWops* src) {
    if (!src) return NULL;
    const int start = SDL_RWtell(src);
    struct jpeg_decompress_struct cinfo;
    _Error_Escape errors;
    /* Volatile because it is assigned after setjmp; otherwise its value after the longjmp would be
       indeterminate and the surface could not be freed reliably. */
    SDL_Surface* volatile image = NULL;

    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = escapeOnError;
    errors.base.output_message = keepQuiet;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&cinfo);
        if (image) SDL_FreeSurface(image);
        SDL_RWseek(src, start, RW_SEEK_SET);
        return NULL;
    }
    jpeg_create_decompress(&cinfo);
    /* Memory from the permanent pool lives until jpeg_destroy_decompress, so no path frees it
       separately. */
    _Stream_Source* source = (_Stream_Source*)(*cinfo.mem->alloc_small)((j_common_ptr)&cinfo, JPOOL_PERMANENT, sizeof(_Stream_Source));
    source->base.init_source = initSource;
    source->base.fill_input_buffer = fillInput;
    source->base.skip_input_data = skipInput;
    source->base.resync_to_restart = jpeg_resync_to_restart;
    source->base.term_source = termSource;
    /* An empty buffer makes libjpeg call fillInput for its first byte. */
    source->base.bytes_in_buffer = 0;
    source->base.next_input_byte = NULL;
    source->src = src;
    cinfo.src = &source->base;

    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.num_components == 4) {
        cinfo.out_color_space = JCS_CMYK;
        cinfo.quantize_colors = FALSE;
        /* Gives the output size before decompression starts, so the surface can be made first. */
        jpeg_calc_output_dimensions(&cinfo);
        image = SDL_CreateRGBSurface(SDL_SWSURFACE, (int)cinfo.output_width, (int)cinfo.output_height, 32,
                                     0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    } else {
        cinfo.out_color_space = JCS_RGB;
        cinfo.quantize_colors = FALSE;
        jpeg_calc_output_dimensions(&cinfo);
        image = SDL_CreateRGBSurface(SDL_SWSURFACE, (int)cinfo.output_width, (int)cinfo.output_height, 24,
                                     0x0000FF, 0x00FF00, 0xFF0000, 0);
    }
    if (!image) {
        jpeg_destroy_decompress(&cinfo);
        SDL_RWseek(src, start, RW_SEEK_SET);
        return NULL;
    }
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        /* Rows are placed by pitch, as SDL pads them to four bytes: 5 pixels take 15 bytes but the
           pitch is 16. */
        JSAMPROW row = (JSAMPROW)((Uint8*)image->pixels + cinfo.output_scanline * image->pitch);
        /* Advances output_scanline, which ends the loop. */
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}
