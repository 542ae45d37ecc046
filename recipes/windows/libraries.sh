#!/usr/bin/env bash
# Builds the libraries the Windows game needs, from the release's current Debian source packages,
# into one prefix: SDL 1.2, SDL_mixer 1.2 (MP3 through libmad), libmad (with our fixes for its 2017
# CVEs, patches/libmad-*.patch beside this script), libjpeg-turbo, and our own SDL_image-compatible
# picture reader (GIF and JPEG) from libs/picture-reader. Beside the libraries the prefix keeps what the
# packages need to carry: each library's licence (licences/), the source archives and patches the
# build used (sources/) and the versions built (versions.txt).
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

# Debian's source packages, at the version the release serves today: a point release that replaces
# one is taken as it comes, and the versions built are recorded in the packages' README.
sources=(libsdl1.2 sdl-mixer1.2 libmad libjpeg-turbo)
mad_patches=(libmad-bit-reader-bounds.patch libmad-layer3-main-data.patch)

recipe=$(cat "$0" "$here/debian-sources.sh" "$here/mingw-w64-x86_64.cmake" \
  "${mad_patches[@]/#/$here/patches/}" "$root"/libs/picture-reader/* | sha256sum | cut -d' ' -f1)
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
export CFLAGS="-O2 -ffile-prefix-map=$root=."
export LDFLAGS="-Wl,--no-insert-timestamp"
unset PKG_CONFIG_PATH

echo "Windows libraries: fetching Debian's source packages"
"$here/debian-sources.sh" "$work/sources" "${sources[@]}"
cd "$work/sources"
# The version of a source package, from its .dsc.
version_of() { sed -n 's/^Version: //p' "$1"_*.dsc | head -n 1; }
# dpkg-source unpacks each package with Debian's patches applied, security fixes among them.
for package in libsdl1.2 sdl-mixer1.2 libjpeg-turbo; do
  dsc=$(ls "$package"_*.dsc)
  dpkg-source --no-check -x "$dsc" >"$package.unpack.log" 2>&1 || {
    cat "$package.unpack.log"
    echo "Windows libraries: Debian's source package $dsc could not be unpacked with its patches (above)" >&2
    exit 1
  }
  cp "$dsc" "$prefix/sources/"
  sed -n '/^Files:/,/^$/s/^ [0-9a-f]* [0-9]* //p' "$dsc" | while read -r file; do cp "$file" "$prefix/sources/"; done
done
# libmad's Debian diff is not served here: its upstream tarball is built with our own fixes for the
# three 2017 CVEs.
mad_tarball=$(ls libmad_*.orig.tar.gz 2>/dev/null || true)
[ -n "$mad_tarball" ] && tar xzf "$mad_tarball" ||
  { echo "Windows libraries: libmad's upstream tarball (libmad_*.orig.tar.gz) could not be unpacked" >&2; exit 1; }
mv libmad-*/ libmad
for patch in "${mad_patches[@]}"; do
  patch -d libmad -p1 --no-backup-if-mismatch <"$here/patches/$patch" >/dev/null || {
    echo "Windows libraries: $patch does not apply to $mad_tarball" >&2
    exit 1
  }
  cp "$here/patches/$patch" "$prefix/sources/"
done
cp libmad_*.dsc "$mad_tarball" "$prefix/sources/"
# The recipe itself: how the archives above were built into the DLLs.
cp "$here/libraries.sh" "$here/debian-sources.sh" "$here/mingw-w64-x86_64.cmake" "$prefix/sources/"
{
  echo "SDL 1.2         Debian source package libsdl1.2 $(version_of libsdl1.2)"
  echo "SDL_mixer 1.2   Debian source package sdl-mixer1.2 $(version_of sdl-mixer1.2)"
  echo "libmad          Debian source package libmad $(version_of libmad) (upstream tarball with our two patches)"
  echo "libjpeg-turbo   Debian source package libjpeg-turbo $(version_of libjpeg-turbo)"
} >"$prefix/versions.txt"

licence() { local name=$1; shift; mkdir -p "$prefix/licences/$name"; cp "$@" "$prefix/licences/$name/"; }

echo "Windows libraries: libmad"
cd "$work/sources/libmad"
./configure --host=$host --prefix="$prefix" --disable-shared --enable-static --enable-fpm=64bit \
  --disable-debugging >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
# Its configure adds optimisation flags that today's compilers no longer know; ours replace them.
make -j"$jobs" CFLAGS="$CFLAGS" >make.log 2>&1 || { tail -40 make.log; exit 1; }
make install CFLAGS="$CFLAGS" >/dev/null
licence libmad COPYING COPYRIGHT

echo "Windows libraries: libjpeg-turbo"
cd "$work/sources"/libjpeg-turbo-*/
cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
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
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib $LDFLAGS" >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
grep -q 'MP3_MAD_MUSIC' Makefile || { echo "SDL_mixer was configured without libmad"; exit 1; }
# The library alone: its sample players are console programs its Makefile links without SDL's entry.
make -j"$jobs" build/libSDL_mixer.la >make.log 2>&1 || { tail -40 make.log; exit 1; }
make install-hdrs install-lib >/dev/null
licence SDL_mixer COPYING

echo "Windows libraries: SDL_image (our picture reader)"
cmake -S "$root/libs/picture-reader" -B "$work/picture-reader" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBRAKMOR_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/picture-reader" -j"$jobs" >/dev/null
cmake --install "$work/picture-reader" >/dev/null

echo "$recipe" >"$stamp"
echo "Windows libraries: ready in $prefix"
