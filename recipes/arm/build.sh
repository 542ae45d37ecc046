#!/usr/bin/env bash
# The ARM builds on Debian, cross-compiled: the target's root (recipes/arm/sysroot.sh), the asset
# tree and the icons from a host build of the generator (the same tree for every architecture, so
# one host build serves both), the game, its tests and benchmarks cross-built, and the Debian
# package checked with lintian. For <arch> arm64 or armhf, everything lands in build-<arch>/:
#   build-<arch>/sysroot                  the target's headers and libraries
#   build-<arch>/game                     the cross build (ctest runs its tests under qemu-user)
#   build-<arch>/brakmor-drosk-2_<version>_<arch>.deb
# Usage: recipes/arm/build.sh arm64|armhf     (run by `scripts/setup arm64|armhf`, which installs
# what it needs)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
. scripts/lib.sh
arch=${1:?usage: recipes/arm/build.sh arm64|armhf}
jobs=${JOBS:-2}
case "$arch" in
  arm64) toolchain=aarch64-linux-gnu ;;
  armhf) toolchain=arm-linux-gnueabihf ;;
  *) echo "recipes/arm/build.sh: arm64 or armhf, not $arch" >&2; exit 2 ;;
esac
out=$root/build-$arch
host=${BRAKMOR_HOST_BUILD:-$root/build-arm-host}

recipes/arm/sysroot.sh "$arch" "$out/sysroot"

echo "ARM build: the asset tree and the icons, from the host's generator in $host"
JOBS=$jobs recipes/shared/host-assets.sh "$host"

echo "ARM build: the game, its tests and benchmarks for $arch"
cmake -S . -B "$out/game" -DCMAKE_TOOLCHAIN_FILE="$root/recipes/arm/$toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKMOR_ARM_SYSROOT="$out/sysroot" \
  -DBRAKMOR_ASSET_TREE="$host/game" ${BRAKMOR_ARM_CMAKE_ARGS:-} >/dev/null
cmake --build "$out/game" -j"$jobs"

echo "ARM build: the Debian package for $arch"
rm -f "$out/game"/brakmor-drosk-2_*.deb "$out"/brakmor-drosk-2_*.deb
(cd "$out/game" && cpack -G DEB)
mv "$out/game"/brakmor-drosk-2_*_"$arch".deb "$out/"
deb=$(ls "$out"/brakmor-drosk-2_*_"$arch".deb)
check_with_lintian "$deb"
# The target's libraries the package was linked against, as the root has them.
for control in "$out"/sysroot-packages/*/DEBIAN/control; do
  awk '/^Package:/ { p = $2 } /^Version:/ { v = $2 } /^Architecture:/ { a = $2 } END { print p, v, a }' "$control"
done | LC_ALL=C sort >"$out/target-libraries.txt"
recipes/shared/package-record.sh "$out" "g++-$toolchain" "gcc-$toolchain" "binutils-$toolchain" cmake dpkg-dev \
  mmdebstrap gcc-12 g++-12 libcairo2-dev libimagequant-dev libgif-dev libjpeg62-turbo-dev libsndfile1-dev \
  libmp3lame-dev libfreetype-dev libgomp1 fonts-dejavu-core fonts-dejavu-extra gzip \
  --with "$out/target-libraries.txt" -- "$(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Depends
ls -l "$deb"
