#!/usr/bin/env bash
# Builds the libraries the Windows game needs, from Debian 12's source packages, into one prefix:
#   SDL 1.2.15, SDL_mixer 1.2.12 (MP3 through libmad), libmad 0.15.1b, libjpeg-turbo 2.1.5, and our
#   own SDL_image-compatible picture loader (GIF and JPEG) from windows/sdl_image.
# The prefix is built once and reused while this recipe is unchanged.
# Usage: libraries.sh <prefix>   (sources and build trees go beside the prefix)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${1:?prefix}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
work=$(dirname "$prefix")/library-build
host=x86_64-w64-mingw32
jobs=${JOBS:-2}

# Debian 12's versions, exactly.
sdl=libsdl1.2=1.2.15+dfsg2-8
mixer=sdl-mixer1.2=1.2.12-17
mad=libmad=0.15.1b-10.1
jpeg=libjpeg-turbo=1:2.1.5-2

recipe=$(cat "$0" "$root/cmake/mingw-w64-x86_64.cmake" "$root"/windows/sdl_image/* | sha256sum | cut -d' ' -f1)
stamp=$prefix/libraries.stamp
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  echo "Windows libraries: reusing $prefix"
  exit 0
fi

rm -rf "$work" "$prefix"
mkdir -p "$work/sources" "$prefix/licences"
export PATH="$prefix/bin:$PATH"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
unset PKG_CONFIG_PATH

echo "Windows libraries: fetching Debian's source packages"
"$root/scripts/windows/debian-sources.sh" "$work/sources" "$sdl" "$mixer" "$mad" "$jpeg"
cd "$work/sources"
# dpkg-source unpacks each package with Debian's patches applied, security fixes among them.
for dsc in libsdl1.2_*.dsc sdl-mixer1.2_*.dsc libjpeg-turbo_*.dsc; do
  dpkg-source --no-check -x "$dsc" >/dev/null
done
# libmad's Debian diff is not served here: its upstream tarball is built as it stands.
tar xzf libmad_0.15.1b.orig.tar.gz

licence() { local name=$1; shift; mkdir -p "$prefix/licences/$name"; cp "$@" "$prefix/licences/$name/"; }

echo "Windows libraries: libmad"
cd "$work/sources/libmad-0.15.1b"
./configure --host=$host --prefix="$prefix" --disable-shared --enable-static --enable-fpm=64bit \
  --disable-debugging >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
# Its configure adds optimisation flags that today's compilers no longer know; ours replace them.
make -j"$jobs" CFLAGS="-O2" >make.log 2>&1 || { tail -40 make.log; exit 1; }
make install CFLAGS="-O2" >/dev/null
licence libmad COPYING COPYRIGHT

echo "Windows libraries: libjpeg-turbo"
cd "$work/sources"/libjpeg-turbo-*/
cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -DCMAKE_ASM_NASM_COMPILER=nasm >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
cmake --build build -j"$jobs" >make.log 2>&1 || { tail -40 make.log; exit 1; }
cmake --install build >/dev/null
licence libjpeg-turbo LICENSE.md README.ijg

echo "Windows libraries: SDL"
cd "$work/sources"/libsdl1.2-*/
./configure --host=$host --prefix="$prefix" --enable-shared --disable-static --disable-rpath \
  >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
make -j"$jobs" >make.log 2>&1 || { tail -40 make.log; exit 1; }
make install >/dev/null
licence SDL COPYING README-SDL.txt

echo "Windows libraries: SDL_mixer"
cd "$work/sources"/sdl-mixer1.2-*/
./configure --host=$host --prefix="$prefix" --with-sdl-prefix="$prefix" --enable-shared --disable-static \
  --enable-music-wave --disable-music-mod --disable-music-midi --disable-music-ogg --disable-music-flac \
  --disable-music-mp3 --enable-music-mp3-mad-gpl \
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
grep -q 'MP3_MAD_MUSIC' Makefile || { echo "SDL_mixer was configured without libmad"; exit 1; }
# The library alone: its sample players are console programs its Makefile links without SDL's entry.
make -j"$jobs" build/libSDL_mixer.la >make.log 2>&1 || { tail -40 make.log; exit 1; }
make install-hdrs install-lib >/dev/null
licence SDL_mixer COPYING

echo "Windows libraries: SDL_image (our picture loader)"
cmake -S "$root/windows/sdl_image" -B "$work/sdl_image" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBRAKMOR_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/sdl_image" -j"$jobs" >/dev/null
cmake --install "$work/sdl_image" >/dev/null

echo "$recipe" >"$stamp"
echo "Windows libraries: ready in $prefix"
