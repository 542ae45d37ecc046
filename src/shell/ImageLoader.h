// Loading pictures from the asset tree, keyed and converted to the display format once, at load.
#pragma once

#include <SDL/SDL.h>

// The colour that turns transparent, mapped in the display format; No_Key sets none.
struct _Key_Colour {
    bool keyed;
    Uint8 r, g, b;
};
constexpr _Key_Colour No_Key = {false, 0, 0, 0};
constexpr _Key_Colour Black_Key = {true, 0, 0, 0};       // the scene backgrounds
constexpr _Key_Colour White_Key = {true, 255, 255, 255}; // every sprite

// Whether a picture is ever drawn with per-surface alpha, and how transparent it starts: a fading
// picture starts opaque until its scene sets the alpha, or with alpha 255 - transparency.
struct _Fade {
    bool fades;
    Uint8 transparency;
};
constexpr _Fade Never_Fades = {false, 0};
constexpr _Fade Fades = {true, 0};
constexpr _Fade startsTransparent(Uint8 transparency) { return {true, transparency}; }

// What a file that cannot be opened does: a "Missing image" line on the standard error stream, or
// nothing (a damaged file or one of another kind is always reported).
enum _If_Missing { Report_Missing, Quiet_When_Missing };

struct _Picture_Options {
    _Key_Colour key = White_Key;
    _Fade fade = Never_Fades;
    _If_Missing ifMissing = Report_Missing;
};

// The one way a picture is loaded: read and checked (readPicture), converted to the display's pixel
// format, keyed and given its alpha. A file that fails prints "Missing image <path> : <reason>"
// (unless it is missing and Quiet_When_Missing is asked for) and yields null, which draws as
// nothing. The caller owns the result and gives it back with releaseImage. A picture needs the video
// mode set, for its format.
//
// A picture that fades is converted without run-length encoding, whose blend sdl12-compat rounds
// otherwise; every other picture is run-length encoded.
SDL_Surface* loadPicture(const char* path, const _Picture_Options& options);

// The game's own names for it. Black colour key: the scene backgrounds.
SDL_Surface* Image_Loader(const char* path);
// White colour key: every sprite. `colorKey` is true at every call site.
SDL_Surface* Image_Loader(const char* path, bool colorKey);
// Key colour (r, g, b) when `colorKey` is set; a non-zero `alpha` is a transparency, giving the
// picture a per-surface alpha of 255 - alpha.
SDL_Surface* Image_Loader(const char* path, bool colorKey, int r, int g, int b, int alpha);

// The picture in a file as the library decodes it, with no key and no conversion, for use before
// the video mode is set; the caller frees it with SDL_FreeSurface. GIF and JPEG files are taken,
// told by their contents; a file of another kind, a damaged GIF or one the library cannot read
// prints "Missing image <path> : <reason>" and yields null, as does a file that cannot be opened,
// unless Quiet_When_Missing is asked for.
SDL_Surface* readPicture(const char* path, _If_Missing ifMissing);

// Frees a loaded picture; null is allowed and ignored.
void releaseImage(SDL_Surface* image);

// Width and height of a picture that may be missing: a missing picture is placed as 0 by 0.
int imageWidth(const SDL_Surface* image);
int imageHeight(const SDL_Surface* image);

// Pictures given out by loadPicture and given back by releaseImage since start-up.
struct _Image_Tally {
    unsigned long loaded;
    unsigned long released;
};
_Image_Tally imageTally();
