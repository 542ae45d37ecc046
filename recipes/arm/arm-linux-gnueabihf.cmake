# Cross-building for 32-bit ARM Linux with hardware floating point (Debian's armhf: every Raspberry
# Pi with a 32-bit system).
#   cmake -S . -B build-armhf/game -DCMAKE_TOOLCHAIN_FILE=recipes/arm/arm-linux-gnueabihf.cmake \
#         -DBRAKMOR_ARM_SYSROOT=build-armhf/sysroot -DBRAKMOR_ASSET_TREE=<a host build's game folder>
set(CMAKE_SYSTEM_PROCESSOR arm)
set(ARM_TRIPLE arm-linux-gnueabihf)
set(QEMU_ARCH arm)
set(BRAKMOR_DEBIAN_ARCHITECTURE armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-arm.cmake)
# GCC tells, at every std::vector<double> iterator passed by value, that GCC 7.1 changed how such
# arguments are passed on this architecture: a note for mixing code built before and after 7.1,
# which cannot happen here (every part is built by Debian 12's GCC 12), and it buried the build's
# real warnings.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
