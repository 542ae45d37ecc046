#!/usr/bin/env bash
# The Windows build on Debian with MinGW-w64: the libraries (built once into build-windows/prefix),
# the asset tree from a host build of the generator, the game cross-built, and the zip a player
# unpacks anywhere: build-windows/brakmor-drosk-2-windows-x86_64.zip.
# Usage: scripts/windows/build.sh          (run by `scripts/setup windows`, which installs what it needs)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
out=$root/build-windows
jobs=${JOBS:-2}
package=brakmor-drosk-2
zip=$out/$package-windows-x86_64.zip

scripts/windows/libraries.sh "$out/prefix"

echo "Windows build: the asset tree, from the host's generator"
cmake -S . -B "$out/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKMOR_TESTS=OFF -DBRAKMOR_BENCH=OFF >/dev/null
cmake --build "$out/host" --target assets -j"$jobs"

echo "Windows build: the game"
cmake -S . -B "$out/game" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKMOR_WINDOWS_PREFIX="$out/prefix" \
  -DBRAKMOR_ASSET_TREE="$out/host/game" -DBRAKMOR_BENCH=OFF >/dev/null
cmake --build "$out/game" --target brakmor-drosk-2 -j"$jobs"

echo "Windows build: the package"
stage=$out/package
rm -rf "$stage" "$zip"
mkdir -p "$stage/$package"
cp -r "$out/game/game/." "$stage/$package/"
# Debugging symbols stay in the build folders; the player gets the programs without them.
x86_64-w64-mingw32-strip --strip-unneeded "$stage/$package/$package.exe" "$stage/$package"/*.dll
cp -r "$out/prefix/licences" "$stage/$package/licences"
cp "$root/scripts/windows/README-windows.txt" "$stage/$package/README.txt"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$package")
echo "Windows build: $zip ($(du -k "$zip" | cut -f1) kB)"
