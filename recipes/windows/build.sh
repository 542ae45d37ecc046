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
version=$(sed -n 's/^project(BrakmorDrosk2 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

recipes/windows/libraries.sh "$out/prefix"

echo "Windows build: the asset tree and the icon, from the host's generator"
cmake -S . -B "$out/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKMOR_TESTS=OFF -DBRAKMOR_BENCH=OFF >/dev/null
cmake --build "$out/host" --target assets -j"$jobs"

echo "Windows build: the game"
cmake -S . -B "$out/game" -DCMAKE_TOOLCHAIN_FILE="$root/recipes/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKMOR_WINDOWS_PREFIX="$out/prefix" \
  -DBRAKMOR_ASSET_TREE="$out/host/game" -DBRAKMOR_WINDOWS_ICON="$out/host/icons/$package.ico" \
  -DBRAKMOR_BENCH=OFF >/dev/null
cmake --build "$out/game" --target brakmor-drosk-2 -j"$jobs"

echo "Windows build: the packages"
stage=$out/package
rm -rf "$stage" "$zip" "$sources_zip" "$installer"
mkdir -p "$stage/$package"
cp -r "$out/game/game/." "$stage/$package/"
# Debugging symbols stay in the build folders; the player gets the programs without them.
x86_64-w64-mingw32-strip --strip-unneeded "$stage/$package/$package.exe" "$stage/$package"/*.dll
cp -r "$out/prefix/licences" "$stage/$package/licences"
cp "$root/LICENSE" "$stage/$package/LICENSE.txt"
# The README names the library versions this build used and the sources zip beside the package.
sed 's/^/  /' "$out/prefix/versions.txt" >"$stage/versions.txt"
sed -e "/@LIBRARY_VERSIONS@/{r $stage/versions.txt" -e 'd}' -e "s/@VERSION@/$version/" \
  "$root/packaging/windows/README-windows.txt" >"$stage/$package/README.txt"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$package")
echo "Windows build: $zip ($(du -k "$zip" | cut -f1) kB)"

# The corresponding source of the libraries in both packages.
mkdir -p "$stage/sources"
cp -r "$out/prefix/sources" "$stage/sources/$package-windows-x86_64-sources"
cp "$out/prefix/versions.txt" "$stage/sources/$package-windows-x86_64-sources/"
(cd "$stage/sources" && cmake -E tar cf "$sources_zip" --format=zip "$package-windows-x86_64-sources")
echo "Windows build: $sources_zip ($(du -k "$sources_zip" | cut -f1) kB)"

# The installer installs the same folder as the zip holds; its uninstaller removes those files
# alone, listed here one by one (deepest folders last).
files=$stage/installer-files.nsh
{
  echo '!macro INSTALL_FILES'
  (cd "$stage/$package" && find . -type d | sort) | while read -r dir; do
    dir=${dir#.}
    echo "  SetOutPath \"\$INSTDIR${dir//\//\\}\""
    find "$stage/$package$dir" -maxdepth 1 -type f | sort | sed 's/^\(.*\)$/  File "\1"/'
  done
  echo '  SetOutPath "$INSTDIR"'
  echo '!macroend'
  echo '!macro UNINSTALL_FILES'
  (cd "$stage/$package" && find . -type f | sort) | while read -r file; do
    file=${file#.}
    echo "  Delete \"\$INSTDIR${file//\//\\}\""
  done
  (cd "$stage/$package" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    dir=${dir#.}
    echo "  RMDir \"\$INSTDIR${dir//\//\\}\""
  done
  echo '!macroend'
} >"$files"
makensis -V2 -DVERSION="$version" -DPACKAGE="$stage/$package" -DICON="$out/host/icons/$package.ico" \
  -DFILES="$files" -DOUTFILE="$installer" -DSIZE_KB="$(du -sk "$stage/$package" | cut -f1)" \
  -DCOPYRIGHT="$(grep -m1 "^Copyright" "$root/LICENSE")" \
  "$root/packaging/windows/installer.nsi"
echo "Windows build: $installer ($(du -k "$installer" | cut -f1) kB)"
