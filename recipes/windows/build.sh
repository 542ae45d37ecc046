#!/usr/bin/env bash
# The Windows build on Debian with MinGW-w64: the libraries (built once into build-windows/prefix),
# the asset tree and the icon from a host build of the generator, the game cross-built, and in
# build-windows/ the two packages a player chooses from, with the sources of their libraries:
#   brakmor-drosk-2-windows-x86_64.zip           unpacked anywhere
#   brakmor-drosk-2-setup-x86_64.exe              the installer (NSIS)
#   brakmor-drosk-2-windows-x86_64-sources.zip   the libraries' source archives, patches and recipe
# Usage: recipes/windows/build.sh          (run by `scripts/setup windows`, which installs what it needs)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
out=$root/build-windows
jobs=${JOBS:-2}
package=brakmor-drosk-2
zip=$out/$package-windows-x86_64.zip
sources_zip=$out/$package-windows-x86_64-sources.zip
installer=$out/$package-setup-x86_64.exe

recipes/windows/libraries.sh "$out/prefix"

echo "Windows build: the asset tree and the icon, from the host's generator"
JOBS=$jobs recipes/shared/host-assets.sh "$out/host"

echo "Windows build: the game"
cmake -S . -B "$out/game" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$root/recipes/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKMOR_WINDOWS_PREFIX="$out/prefix" \
  -DBRAKMOR_ASSET_TREE="$out/host/game" -DBRAKMOR_WINDOWS_ICON="$out/host/icons/$package.ico" \
  -DBRAKMOR_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$out/game" --target brakmor-drosk-2 -j"$jobs"

echo "Windows build: the packages"
# The installer, made by CPack from the install rules (cmake/Install.cmake); the zip, the same stripped
# install in one folder named for the game, packed by our zipper: CPack's zips carry the builder's
# owner and the access and change times of the files they were made from.
rm -rf "$zip" "$sources_zip" "$installer" "$out/packages" "$out/zip-stage"
cpack --config "$out/game/CPackConfig.cmake" -B "$out/packages" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
mv "$out/packages/$package-setup-x86_64.exe" "$installer"
cmake --install "$out/game" --prefix "$out/zip-stage/$package" --strip >"$out/zip-stage.log"
recipes/shared/zip-folder.py "$zip" "$out/zip-stage"
echo "Windows build: $zip ($(du -k "$zip" | cut -f1) kB)"
echo "Windows build: $installer ($(du -k "$installer" | cut -f1) kB)"

# The corresponding source of the libraries in both packages.
stage=$out/sources
rm -rf "$stage"
mkdir -p "$stage"
cp -r "$out/prefix/sources" "$stage/$package-windows-x86_64-sources"
cp "$out/prefix/versions.txt" "$stage/$package-windows-x86_64-sources/"
# Our picture reader as this commit has it: sorted, with no owner, no time but the commit's and no
# name in gzip's header, so that the same commit gives the same archive.
tar --sort=name --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX --mtime="@${SOURCE_DATE_EPOCH:-0}" \
  -C "$root/libs" -c picture-reader | gzip -9n >"$stage/$package-windows-x86_64-sources/picture-reader.tar.gz"
# The commit and its time, for a rebuild of these sources without git (scripts/setup reads the time).
git rev-parse HEAD >"$stage/$package-windows-x86_64-sources/source-commit" 2>/dev/null || true
echo "${SOURCE_DATE_EPOCH:-}" >"$stage/$package-windows-x86_64-sources/source-date-epoch"
recipes/shared/zip-folder.py "$sources_zip" "$stage"
echo "Windows build: $sources_zip ($(du -k "$sources_zip" | cut -f1) kB)"
recipes/shared/package-record.sh "$out" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  mingw-w64-x86-64-dev nasm nsis cmake python3 dpkg-dev gcc-12 g++-12 libcairo2-dev libimagequant-dev \
  libgif-dev libjpeg62-turbo-dev libsndfile1-dev libmp3lame-dev libfreetype-dev libgomp1 icoutils \
  fonts-dejavu-core fonts-dejavu-extra --with "$out/prefix/versions.txt" -- \
  "$(basename "$zip")" "$(basename "$installer")" "$(basename "$sources_zip")"
