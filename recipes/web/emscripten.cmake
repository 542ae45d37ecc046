# Building the game for a browser with Debian's Emscripten.
#   cmake -S . -B build-web/game -DCMAKE_TOOLCHAIN_FILE=recipes/web/emscripten.cmake \
#         -DBRAKMOR_WEB_PREFIX=<folder recipes/web/libraries.sh filled>
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(BRAKMOR_WEB_PREFIX "" CACHE PATH "Prefix that holds the browser builds of SDL, SDL_image and SDL_mixer")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRAKMOR_WEB_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH ${BRAKMOR_WEB_PREFIX})
