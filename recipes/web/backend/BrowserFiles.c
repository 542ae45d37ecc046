/* Files that are still on their way to the page. The page downloads what the first frame needs
   before the program starts, and the rest (sounds, music, fonts, the later scenes' pictures) while
   the opening plays (packaging/web/page-files.js). A file the game opens before it has arrived is
   waited for, the page running on meanwhile, so that a scene starts with all its files and none is
   ever taken as missing because it is still coming; a file that is not among the page's files is
   missing as on the desktop. Every fopen of the program comes here (-Wl,--wrap=fopen,
   recipes/web/WebLibraries.cmake): SDL's files and the game's own font files alike. */
#include <emscripten.h>
#include <stdio.h>

FILE *__real_fopen(const char *path, const char *mode);

/* A wait's step: well under a frame, so that a file that arrives between two frames is taken at once. */
#define BROWSER_FILE_WAIT_MS 10

FILE *__wrap_fopen(const char *path, const char *mode)
{
	while (EM_ASM_INT({ return Module.browserFileOnItsWay ? Module.browserFileOnItsWay(UTF8ToString($0)) : 0; }, path))
		emscripten_sleep(BROWSER_FILE_WAIT_MS);
	return __real_fopen(path, mode);
}
