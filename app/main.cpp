// The executable: find the asset tree, then run the game.
#include "game/SceneLoop.h"
#include "shell/GameFolder.h"

#ifdef _WIN32
// On Windows the program is entered through SDL's entry wrapper (WinMain in SDLmain), which sends
// stdout and stderr into "stdout.txt" and "stderr.txt" beside the program and calls SDL_main itself.
// The game folder is entered while the program starts up, before the wrapper runs.
static const bool inGameFolder = enterGameFolder();
#else
int main(int argc, char* argv[]) {
    enterGameFolder();
    return SDL_main(argc, argv);
}
#endif
