#!/usr/bin/env bash
# Builds the libraries the Windows game needs, from the release's current Debian source packages,
# into one prefix: SDL 1.2, SDL_mixer 1.2 (MP3 through libmad), libmad (with our fixes for its 2017
# CVEs), libjpeg-turbo, and our own SDL_image-compatible picture reader (GIF and JPEG) from
# libs/picture-reader. What it shares with the browser's recipe (the source packages, their
# unpacking and patches, libmad's build) is recipes/shared/libraries.sh. Beside the libraries the
# prefix keeps what the packages need to carry: each library's licence (licences/), the source
# archives, patches and recipe the build used (sources/) and the versions built (versions.txt).
# The prefix is built once and reused while this recipe is unchanged.
# Usage: libraries.sh <prefix>   (sources and build trees go beside the prefix)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
prefix=${1:?prefix}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
work=$(dirname "$prefix")/library-build
host=x86_64-w64-mingw32
jobs=${JOBS:-2}
toolchain=$here/mingw-w64-x86_64.cmake
label="Windows libraries"
. "$root/recipes/shared/libraries.sh"

recipe=$(recipe_digest "$here/libraries.sh" "$toolchain" "$root"/libs/picture-reader/*)
stamp=$prefix/libraries.stamp
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  echo "Windows libraries: reusing $prefix"
  exit 0
fi

rm -rf "$work" "$prefix"
mkdir -p "$work/sources" "$prefix/licences" "$prefix/sources"
export PATH="$prefix/bin:$PATH"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
# The same bytes from every build of this recipe, wherever it runs: no build path in the libraries
# (the checkout is "."), and DLLs stamped with no time (the link would put in the time of the build,
# or of the commit that built the prefix, which a prefix kept over later commits would carry on).
# configure and CMake both read these.
# The linker orders a DLL's import table by the file names of the import libraries it was given
# (recipes/windows/WindowsLibraries.cmake says more): SDL's come by the prefix's absolute path
# (libtool makes every library path absolute), MinGW-w64's own by /usr/..., so which DLLs came first
# would hang on whether the checkout lies before or after /usr. MinGW-w64's import libraries are
# linked through links beside the prefix instead: both then sort by their names beside each other,
# the same wherever that is.
system_libraries=$work/mingw-w64-libraries
export CFLAGS="-O2 -ffile-prefix-map=$root=."
export LDFLAGS="-L$system_libraries -Wl,--no-insert-timestamp"
unset PKG_CONFIG_PATH

mkdir -p "$system_libraries"
ln -s /usr/$host/lib/lib*.a "$system_libraries/"
fetch_and_unpack_sources
# The packages carry what the libraries were built from, and how: the source archives, the recipe
# itself with our patches (at their paths in the tree); our picture reader is added at packing time.
keep_sources "$prefix/sources"
(cd "$root" && cp --parents "${shared_recipe[@]#"$root/"}" "${here#"$root/"}/libraries.sh" \
  "${toolchain#"$root/"}" "$prefix/sources/")
write_versions

build_libmad $host "$CFLAGS"

echo "Windows libraries: libjpeg-turbo"
cd "$work/sources"/libjpeg-turbo-*/
logged configure.log cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -DCMAKE_ASM_NASM_COMPILER=nasm
logged make.log cmake --build build -j"$jobs"
cmake --install build >/dev/null
licence libjpeg-turbo LICENSE.md README.ijg

echo "Windows libraries: SDL"
cd "$work/sources"/libsdl1.2-*/
logged configure.log ./configure --host=$host --prefix="$prefix" --enable-shared --disable-static --disable-rpath
logged make.log make -j"$jobs"
make install >/dev/null
licence SDL COPYING README-SDL.txt

echo "Windows libraries: SDL_mixer"
cd "$work/sources"/sdl-mixer1.2-*/
logged configure.log ./configure --host=$host --prefix="$prefix" --with-sdl-prefix="$prefix" --enable-shared \
  --disable-static --enable-music-wave --disable-music-mod --disable-music-midi --disable-music-ogg \
  --disable-music-flac --disable-music-mp3 --enable-music-mp3-mad-gpl \
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib $LDFLAGS"
grep -q 'MP3_MAD_MUSIC' Makefile || { echo "SDL_mixer was configured without libmad"; exit 1; }
# The library alone: its sample players are console programs its Makefile links without SDL's entry.
logged make.log make -j"$jobs" build/libSDL_mixer.la
make install-hdrs install-lib >/dev/null
licence SDL_mixer COPYING

echo "Windows libraries: SDL_image (our picture reader)"
cmake -S "$root/libs/picture-reader" -B "$work/picture-reader" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DBRAKMOR_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/picture-reader" -j"$jobs" >/dev/null
cmake --install "$work/picture-reader" >/dev/null

echo "$recipe" >"$stamp"
echo "Windows libraries: ready in $prefix"
