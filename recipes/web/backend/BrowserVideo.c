/* The browser's video driver for SDL 1.2: the screen is an ordinary surface in the program's memory,
   shown on the page's canvas at each flip, and the page's key events come in as SDL key events.
   How it is registered with SDL, and why under a borrowed name: at the end of this file. */
#include <emscripten.h>
#include <wasm_simd128.h>

#include "SDL_video.h"
#include "SDL_events_c.h"
#include "SDL_pixels_c.h"
#include "SDL_sysvideo.h"

struct SDL_PrivateVideoData {
	Uint32 *buffer; /* the screen the game draws into */
	Uint32 *shown;  /* the same in the canvas's byte order (red, green, blue, alpha) */
	int w, h;
};

static int Browser_Available(void) { return 1; }

static int Browser_VideoInit(SDL_VideoDevice *this, SDL_PixelFormat *vformat)
{
	(void)this;
	/* The page's canvas shows 32-bit colour; the mode sets the real format. */
	vformat->BitsPerPixel = 32;
	vformat->BytesPerPixel = 4;
	return 0;
}

static SDL_Rect **Browser_ListModes(SDL_VideoDevice *this, SDL_PixelFormat *format, Uint32 flags)
{
	(void)this; (void)format; (void)flags;
	return (SDL_Rect **)-1;
}

/* Every mode is 32 bits a pixel with red, green and blue where an x86 desktop has them (0x00RRGGBB),
   so that the game's pictures are converted and blended exactly as there. Only the copy to the
   canvas puts the bytes in the canvas's order. */
static SDL_Surface *Browser_SetVideoMode(SDL_VideoDevice *this, SDL_Surface *current,
					 int width, int height, int bpp, Uint32 flags)
{
	struct SDL_PrivateVideoData *data = this->hidden;
	(void)bpp;
	SDL_free(data->buffer);
	SDL_free(data->shown);
	data->buffer = data->shown = NULL;
	current->pixels = NULL;

	if (!SDL_ReallocFormat(current, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0)) {
		SDL_SetError("Couldn't allocate new pixel format for requested mode");
		return NULL;
	}
	data->buffer = SDL_calloc((size_t)width * height, 4);
	data->shown = SDL_calloc((size_t)width * height, 4);
	if (data->buffer == NULL || data->shown == NULL) {
		SDL_free(data->buffer);
		SDL_free(data->shown);
		data->buffer = data->shown = NULL;
		SDL_SetError("Couldn't allocate a %dx%d screen", width, height);
		return NULL;
	}
	current->flags = flags & SDL_FULLSCREEN;
	data->w = current->w = width;
	data->h = current->h = height;
	current->pitch = (Uint16)(width * 4);
	current->pixels = data->buffer;

	/* The game's full-screen mode is the browser's full screen; leaving it, the page's own size. */
	EM_ASM({ if (Module.browserSetFullScreen) Module.browserSetFullScreen($0 != 0); }, (flags & SDL_FULLSCREEN) != 0);
	return current;
}

static int Browser_AllocHWSurface(SDL_VideoDevice *this, SDL_Surface *surface)
{
	(void)this; (void)surface;
	return -1;
}

static void Browser_FreeHWSurface(SDL_VideoDevice *this, SDL_Surface *surface) { (void)this; (void)surface; }

static int Browser_LockHWSurface(SDL_VideoDevice *this, SDL_Surface *surface)
{
	(void)this; (void)surface;
	return 0;
}

static void Browser_UnlockHWSurface(SDL_VideoDevice *this, SDL_Surface *surface) { (void)this; (void)surface; }

/* Pixels 0x00RRGGBB become the canvas's bytes R, G, B, 255: within each pixel's four bytes (B, G, R,
   unused in memory) the first and third change places and the fourth becomes opaque. One row of the
   screen is put in the canvas's order over what the canvas shows of it, four pixels a step with one
   byte swizzle; says whether the row changed. The order is a swizzle's table, not a shuffle's
   constant lanes: the browser's compiler makes the shuffle a longer sequence, and the flip took 88
   us a full screen that way against 55 us. (A frame is 640 pixels a row: the single pixels at the
   end are there for other widths.) */
static int Browser_RowToCanvasOrder(const Uint32 *from, Uint32 *to, int width)
{
	const v128_t opaque = wasm_i32x4_splat((int32_t)0xFF000000u);
	const v128_t order = wasm_i8x16_make(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
	v128_t differs = wasm_i32x4_splat(0);
	Uint32 differsOne = 0;
	int x = 0;
	for (; x + 4 <= width; x += 4) {
		const v128_t shown = wasm_v128_or(wasm_i8x16_swizzle(wasm_v128_load(from + x), order), opaque);
		differs = wasm_v128_or(differs, wasm_v128_xor(shown, wasm_v128_load(to + x)));
		wasm_v128_store(to + x, shown);
	}
	for (; x < width; ++x) {
		const Uint32 v = from[x];
		const Uint32 shown = 0xFF000000u | (v & 0x0000FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
		differsOne |= shown ^ to[x];
		to[x] = shown;
	}
	return wasm_v128_any_true(differs) || differsOne != 0;
}

/* The flipped rows are put in the canvas's order, and the band of them that changed since the last
   flip goes to the canvas in one call. Most frames change a part of the screen only (in a duel, the
   rows the knights ride in), and the canvas's own copy of the rows costs as much as putting them in
   order here. */
static void Browser_UpdateRects(SDL_VideoDevice *this, int numrects, SDL_Rect *rects)
{
	struct SDL_PrivateVideoData *data = this->hidden;
	SDL_Surface *screen = this->screen;
	int top = data->h, bottom = 0, changedTop = -1, changedBottom = -1;
	int i, y;
	if (screen == NULL || screen->pixels == NULL || data->shown == NULL) return;
	for (i = 0; i < numrects; ++i) {
		int y0 = rects[i].y, y1 = rects[i].y + rects[i].h;
		if (rects[i].w == 0 || rects[i].h == 0) continue;
		if (y0 < top) top = y0;
		if (y1 > bottom) bottom = y1;
	}
	if (top < 0) top = 0;
	if (bottom > data->h) bottom = data->h;
	for (y = top; y < bottom; ++y) {
		const size_t row = (size_t)y * data->w;
		if (Browser_RowToCanvasOrder((const Uint32 *)screen->pixels + row, data->shown + row, data->w)) {
			if (changedTop < 0) changedTop = y;
			changedBottom = y + 1;
		}
	}
	/* The page shows every row when its canvas is new, whatever changed. */
	EM_ASM({ if (Module.browserShowFrame) Module.browserShowFrame($0, $1, $2, $3, $4); },
	       data->shown, data->w, data->h, changedTop, changedBottom);
}

static int Browser_SetColors(SDL_VideoDevice *this, int firstcolor, int ncolors, SDL_Color *colors)
{
	(void)this; (void)firstcolor; (void)ncolors; (void)colors;
	return 1;
}

static void Browser_SetCaption(SDL_VideoDevice *this, const char *title, const char *icon)
{
	(void)this; (void)icon;
	EM_ASM({ if (Module.browserSetCaption) Module.browserSetCaption(UTF8ToString($0)); }, title);
}

static void Browser_VideoQuit(SDL_VideoDevice *this)
{
	if (this->screen != NULL) this->screen->pixels = NULL;
	SDL_free(this->hidden->buffer);
	SDL_free(this->hidden->shown);
	this->hidden->buffer = this->hidden->shown = NULL;
}

/* The page keeps the key events it saw in a queue (browser-backend.js); each is handed to SDL here
   as the event of the key symbol the page found for it, with the modifiers SDL tracks itself. */
static void Browser_PumpEvents(SDL_VideoDevice *this)
{
	(void)this;
	for (;;) {
		SDL_keysym keysym;
		int event = EM_ASM_INT({ return Module.browserNextKey ? Module.browserNextKey() : -1; });
		if (event < 0) break;
		SDL_memset(&keysym, 0, sizeof keysym);
		keysym.sym = (SDLKey)(event & 0xFFFF);
		SDL_PrivateKeyboard((event & 0x10000) ? SDL_PRESSED : SDL_RELEASED, &keysym);
	}
}

static void Browser_InitOSKeymap(SDL_VideoDevice *this) { (void)this; }

static void Browser_DeleteDevice(SDL_VideoDevice *device)
{
	SDL_free(device->hidden);
	SDL_free(device);
}

static SDL_VideoDevice *Browser_CreateDevice(int devindex)
{
	SDL_VideoDevice *device = (SDL_VideoDevice *)SDL_calloc(1, sizeof(SDL_VideoDevice));
	(void)devindex;
	if (device != NULL) device->hidden = (struct SDL_PrivateVideoData *)SDL_calloc(1, sizeof *device->hidden);
	if (device == NULL || device->hidden == NULL) {
		SDL_OutOfMemory();
		SDL_free(device);
		return NULL;
	}
	device->VideoInit = Browser_VideoInit;
	device->ListModes = Browser_ListModes;
	device->SetVideoMode = Browser_SetVideoMode;
	device->SetColors = Browser_SetColors;
	device->UpdateRects = Browser_UpdateRects;
	device->VideoQuit = Browser_VideoQuit;
	device->AllocHWSurface = Browser_AllocHWSurface;
	device->LockHWSurface = Browser_LockHWSurface;
	device->UnlockHWSurface = Browser_UnlockHWSurface;
	device->FreeHWSurface = Browser_FreeHWSurface;
	device->SetCaption = Browser_SetCaption;
	device->InitOSKeymap = Browser_InitOSKeymap;
	device->PumpEvents = Browser_PumpEvents;
	device->free = Browser_DeleteDevice;
	return device;
}

/* The browser driver is registered in the place and under the name of SDL's dummy video driver:
   SDL's driver table names the symbol DUMMY_bootstrap, and the library is built with that driver and
   its object files then taken out of the archive (recipes/web/libraries.sh), so ours is linked in
   their place with no change to SDL's tree and no new run of its configure and build (seconds
   instead of minutes for a change here). The name "dummy" is kept too: a program that asks for
   SDL's headless driver by name (the test harness sets SDL_VIDEODRIVER=dummy for the desktop and
   the browser alike) gets this one, which without a canvas from the page draws into memory alone. */
#define BROWSER_VIDEO_NAME_SDL_KNOWS "dummy"

VideoBootStrap DUMMY_bootstrap = {
	BROWSER_VIDEO_NAME_SDL_KNOWS, "the page's canvas and keyboard",
	Browser_Available, Browser_CreateDevice
};
