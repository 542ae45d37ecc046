# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers.
#   cmake -S . -B build-windows/game -DCMAKE_TOOLCHAIN_FILE=recipes/windows/mingw-w64-x86_64.cmake \
#         -DBRAKMOR_WINDOWS_PREFIX=<folder the Windows libraries were installed into>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
# The compilers with POSIX threads: the C++ library's std::mutex and std::thread need them.
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

# The libraries built for Windows live in their own prefix; the toolchain is asked for it once and
# passes it on to the compiler checks that run in their own small projects.
set(BRAKMOR_WINDOWS_PREFIX "" CACHE PATH "Prefix that holds the Windows builds of SDL, SDL_image and SDL_mixer")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRAKMOR_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE} ${BRAKMOR_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own runtime (libgcc, libstdc++, winpthreads) goes into each program and DLL, so only
# the libraries' own DLLs travel with the game.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Test programs run under Wine when CTest starts them.
find_program(WINE_PROGRAM wine)
if(WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
endif()
