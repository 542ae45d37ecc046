# The Windows builds of SDL, SDL_image and SDL_mixer, from the prefix that
# recipes/windows/libraries.sh fills (BRAKMOR_WINDOWS_PREFIX, set with the MinGW-w64 toolchain).
# Gives the same PkgConfig::SDL12 target as the Linux build, SDL12::main for SDL's entry wrapper,
# and copy_windows_libraries(<target>) to put the DLLs beside a program.
find_path(SDL12_INCLUDE_DIR SDL.h PATH_SUFFIXES SDL REQUIRED)
get_filename_component(SDL12_INCLUDE_ROOT ${SDL12_INCLUDE_DIR} DIRECTORY)
find_library(SDL12_LIBRARY SDL REQUIRED)
find_library(SDL12_IMAGE_LIBRARY SDL_image REQUIRED)
find_library(SDL12_MIXER_LIBRARY SDL_mixer REQUIRED)
find_library(SDL12_MAIN_LIBRARY SDLmain REQUIRED)

# The game includes <SDL/SDL.h>; the libraries' own headers include each other without the folder.
add_library(PkgConfig::SDL12 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL12 INTERFACE ${SDL12_INCLUDE_ROOT} ${SDL12_INCLUDE_DIR})
target_link_libraries(PkgConfig::SDL12 INTERFACE ${SDL12_IMAGE_LIBRARY} ${SDL12_MIXER_LIBRARY} ${SDL12_LIBRARY})

# SDL's entry wrapper: its WinMain sends stdout and stderr into files beside the program, then calls
# SDL_main. The C runtime's own start-up (mingw32) comes first so that it finds that WinMain.
add_library(SDL12::main INTERFACE IMPORTED)
target_link_libraries(SDL12::main INTERFACE mingw32 ${SDL12_MAIN_LIBRARY} ${SDL12_LIBRARY})

file(GLOB SDL12_DLLS ${BRAKMOR_WINDOWS_PREFIX}/bin/*.dll)
function(copy_windows_libraries target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SDL12_DLLS} $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
