# Cross-building for 64-bit ARM Linux (Debian's arm64: Raspberry Pi 3, 4 and 5 on a 64-bit system).
#   cmake -S . -B build-arm64/game -DCMAKE_TOOLCHAIN_FILE=recipes/arm/aarch64-linux-gnu.cmake \
#         -DBRAKMOR_ARM_SYSROOT=build-arm64/sysroot -DBRAKMOR_ASSET_TREE=<a host build's game folder>
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ARM_TRIPLE aarch64-linux-gnu)
set(QEMU_ARCH aarch64)
set(BRAKMOR_DEBIAN_ARCHITECTURE arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-arm.cmake)
