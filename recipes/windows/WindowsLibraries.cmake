# The Windows builds of SDL, SDL_image and SDL_mixer, from the prefix that
# recipes/windows/libraries.sh fills (BRAKMOR_WINDOWS_PREFIX, set with the MinGW-w64 toolchain).
# Gives the same PkgConfig::SDL12 target as the Linux build, SDL12::main for SDL's entry wrapper,
# and copy_windows_libraries(<target>) to put the DLLs beside a program.
find_path(SDL12_INCLUDE_DIR SDL.h PATH_SUFFIXES SDL REQUIRED)
get_filename_component(SDL12_INCLUDE_ROOT ${SDL12_INCLUDE_DIR} DIRECTORY)
foreach(library SDL SDL_image SDL_mixer SDLmain)
  find_library(WINDOWS_${library}_LIBRARY ${library} REQUIRED)
endforeach()
# The linker orders a program's import table by the file names of the import libraries it was given
# (its script sorts them), so with the prefix named by its absolute path, SDL's DLLs would come before
# or after the system's as the checkout lies before or after /usr: one commit built in /home and in
# /var would give two different programs. The libraries found above are linked by their file names
# instead (a program is linked -static, which would take "-lSDL" for a static library), from the
# prefix named relative to the folder the program is linked in (where the Makefiles link it).
set(SDL12_LIBRARY_FOLDER "$<PATH:RELATIVE_PATH,${BRAKMOR_WINDOWS_PREFIX}/lib,$<TARGET_PROPERTY:BINARY_DIR>>")

# The game includes <SDL/SDL.h>; the libraries' own headers include each other without the folder.
add_library(PkgConfig::SDL12 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL12 INTERFACE ${SDL12_INCLUDE_ROOT} ${SDL12_INCLUDE_DIR})
target_link_options(PkgConfig::SDL12 INTERFACE -L${SDL12_LIBRARY_FOLDER})
target_link_libraries(PkgConfig::SDL12 INTERFACE -l:libSDL_image.dll.a -l:libSDL_mixer.dll.a -l:libSDL.dll.a)

# SDL's entry wrapper: its WinMain sends stdout and stderr into files beside the program, then calls
# SDL_main. The C runtime's own start-up (mingw32) comes first so that it finds that WinMain.
add_library(SDL12::main INTERFACE IMPORTED)
target_link_options(SDL12::main INTERFACE -L${SDL12_LIBRARY_FOLDER})
target_link_libraries(SDL12::main INTERFACE mingw32 -l:libSDLmain.a -l:libSDL.dll.a)

file(GLOB SDL12_DLLS ${BRAKMOR_WINDOWS_PREFIX}/bin/*.dll)
function(copy_windows_libraries target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SDL12_DLLS} $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
