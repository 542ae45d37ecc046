// The executable: find the asset tree, then run the game.
#include "shell/GameFolder.h"
#include "game/SceneLoop.h"

int main(int argc, char* argv[]) {
    enterGameFolder();
    return SDL_main(argc, argv);
}
