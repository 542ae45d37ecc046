# The browser builds of SDL, SDL_image and SDL_mixer from the prefix recipes/web/libraries.sh fills
# (BRAKMOR_WEB_PREFIX, set with recipes/web/emscripten.cmake). Gives the same PkgConfig::SDL12 target
# as the Linux build, and web_program(<target>) for the program the page runs.
# Looked for in the prefix alone: Emscripten's own system folder has SDL headers of its own.
find_path(SDL12_INCLUDE_DIR SDL.h PATHS ${BRAKMOR_WEB_PREFIX}/include/SDL REQUIRED
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
get_filename_component(SDL12_INCLUDE_ROOT ${SDL12_INCLUDE_DIR} DIRECTORY)
foreach(library SDL SDL_image SDL_mixer mad jpeg)
  find_library(WEB_${library}_LIBRARY NAMES lib${library}.a PATHS ${BRAKMOR_WEB_PREFIX}/lib REQUIRED
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endforeach()
# The WebAssembly features every part of the program is built with, the libraries too (see
# libraries.sh): SIMD and bulk memory, which every current browser has.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/wasm-features WEB_WASM_FEATURES)
separate_arguments(WEB_WASM_FEATURES UNIX_COMMAND "${WEB_WASM_FEATURES}")
add_compile_options(${WEB_WASM_FEATURES})
set(WEB_BACKEND_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/backend/browser-backend.js)

# Emscripten's file packager, as emcc's --preload-file runs it, with our patch beside this file: it
# walks the asset tree in sorted order and names the package by its contents instead of at random,
# so that the same tree gives the same .data and loader. The patched copy lives in the build folder.
find_program(WEB_PYTHON python3 REQUIRED)
set(WEB_FILE_PACKAGER_PATCH ${CMAKE_CURRENT_LIST_DIR}/file-packager-sorted-and-named-by-contents.patch)
set(WEB_FILE_PACKAGER_DIR ${CMAKE_BINARY_DIR}/file-packager)
set(WEB_FILE_PACKAGER ${WEB_FILE_PACKAGER_DIR}/file_packager.py)
file(COPY ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py DESTINATION ${WEB_FILE_PACKAGER_DIR})
execute_process(COMMAND patch -p2 --no-backup-if-mismatch -i ${WEB_FILE_PACKAGER_PATCH}
                WORKING_DIRECTORY ${WEB_FILE_PACKAGER_DIR} OUTPUT_QUIET RESULT_VARIABLE patched)
if(NOT patched EQUAL 0)
  message(FATAL_ERROR "${WEB_FILE_PACKAGER_PATCH} does not apply to ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WEB_FILE_PACKAGER_PATCH})

add_library(PkgConfig::SDL12 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL12 INTERFACE ${SDL12_INCLUDE_ROOT} ${SDL12_INCLUDE_DIR})
target_link_libraries(PkgConfig::SDL12 INTERFACE ${WEB_SDL_image_LIBRARY} ${WEB_SDL_mixer_LIBRARY}
  ${WEB_mad_LIBRARY} ${WEB_SDL_LIBRARY} ${WEB_jpeg_LIBRARY})

# The program as the page loads it: <target>.js, <target>.wasm and, when a tree or files are given,
# the asset tree packed as <target>.data and mounted where the game looks for it (its working folder,
# "/"), with the FILES given as <file>@<path in the program's file system> beside it.
#  - ASYNCIFY: the game's frame loops stay loops; SDL_Delay gives the page its turn while they wait.
#  - EXIT_RUNTIME: when the game ends, the library's exit handler runs and the page is told.
#  - every fopen through the browser's own (backend/BrowserFiles.c), which waits for a file the page
#    is still downloading.
# The page's build packs the asset tree itself, in two downloads (packaging/web/pack-page.js), and
# sets BRAKMOR_WEB_PAGE_PACKS_ASSETS: the asset tree is then not packed into the program.
option(BRAKMOR_WEB_PAGE_PACKS_ASSETS "The page's build packs the asset tree beside the program" OFF)
function(web_program target)
  cmake_parse_arguments(WEB "" "ASSETS" "FILES" ${ARGN})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS
    -Wl,--wrap=fopen "SHELL:--pre-js ${WEB_BACKEND_SCRIPT}")
  set(packed ${WEB_FILES})
  if(WEB_ASSETS AND NOT BRAKMOR_WEB_PAGE_PACKS_ASSETS)
    list(PREPEND packed ${WEB_ASSETS}@/)
  endif()
  if(packed)
    # Packed beside the program just before it is linked, in one package, with the arguments emcc's
    # --preload-file gives the packager (a --preload-file of emcc's own would write a package of the
    # same name over it); its loader goes in front of the program as emcc puts it.
    set(loader ${CMAKE_CURRENT_BINARY_DIR}/${target}-files.js)
    add_custom_command(TARGET ${target} PRE_LINK
      COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${EMSCRIPTEN_ROOT_PATH} ${WEB_PYTHON} ${WEB_FILE_PACKAGER}
              ${target}.data --from-emcc --export-name=Module --no-node --preload ${packed}
              --js-output=${loader}
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
      VERBATIM)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${loader}")
    foreach(entry ${packed})
      string(REGEX REPLACE "@.*" "" source "${entry}")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${source})
    endforeach()
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${WEB_BACKEND_SCRIPT})
endfunction()
