# What the two ARM toolchain files share: Debian's cross compilers for ARM_TRIPLE, the target's
# headers and libraries from a Debian root of that architecture (the sysroot, made by
# recipes/arm/sysroot.sh), pkg-config reading that root's .pc files, and qemu-user running the
# target's programs (tests and benchmarks) with that root as their file system prefix.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${ARM_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ARM_TRIPLE}-g++)

# The root is asked for once and passed on to the compiler checks that run in their own projects.
set(BRAKMOR_ARM_SYSROOT "" CACHE PATH "Debian root of the target architecture with the game's -dev packages")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRAKMOR_ARM_SYSROOT)
if(NOT IS_DIRECTORY "${BRAKMOR_ARM_SYSROOT}/usr/lib/${ARM_TRIPLE}")
  message(FATAL_ERROR "BRAKMOR_ARM_SYSROOT must name a ${BRAKMOR_DEBIAN_ARCHITECTURE} root (recipes/arm/sysroot.sh makes one)")
endif()
set(CMAKE_SYSROOT ${BRAKMOR_ARM_SYSROOT})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The build machine's pkg-config, told to read the target's .pc files alone and to put the root in
# front of the paths they give.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SYSROOT}/usr/lib/${ARM_TRIPLE}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Test programs and benchmarks run under qemu-user when CTest starts them; the dynamic loader and
# the libraries come from the root. The prefix goes in the environment rather than on qemu's command
# line so that a program a test starts in its turn (a death test runs its own program again) finds
# them too: the kernel hands that program to qemu through the binfmt handlers of binfmt-support.
find_program(QEMU_PROGRAM qemu-${QEMU_ARCH}-static qemu-${QEMU_ARCH})
if(QEMU_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR env QEMU_LD_PREFIX=${CMAKE_SYSROOT} ${QEMU_PROGRAM})
endif()

# The packages of the libraries the game links against, unpacked beside the root with their control
# files: the Debian package's dependencies are read from them.
file(GLOB BRAKMOR_DEBIAN_LIBRARY_DIRS LIST_DIRECTORIES true
     "${CMAKE_SYSROOT}-packages/*/lib/${ARM_TRIPLE}" "${CMAKE_SYSROOT}-packages/*/usr/lib/${ARM_TRIPLE}")
