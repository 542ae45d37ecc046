# The compile options of the whole build: warnings on everywhere, the sanitizers when asked for, and
# harden(<target>) for what ships.
add_compile_options(-Wall -Wextra)

# No build path in what is built (debugging information, file names in messages, the build ID that
# hashes both): the source folder is "." and a build folder outside it "build", so two builds of one
# commit in two folders give the same bytes. Every compiler the game is built with (GCC, MinGW-w64's
# GCC, Emscripten's clang) takes the option.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
string(FIND "${CMAKE_BINARY_DIR}/" "${CMAKE_SOURCE_DIR}/" binary_dir_in_source)
if(NOT binary_dir_in_source EQUAL 0)
  add_compile_options(-ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()
if(BRAKMOR_SANITIZE)
  set(SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

# Hardened as the system's own programs are: the C library's checked string and memory calls where
# the compiler optimises (they need it; the sanitizers check those calls themselves), and a program
# binds every symbol at start-up so that its relocation table can be made read-only. Linux only: the
# Windows build keeps the MinGW-w64 defaults.
function(harden target)
  if(WIN32)
    return()
  endif()
  if(NOT BRAKMOR_SANITIZE)
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now)
  endif()
endfunction()
