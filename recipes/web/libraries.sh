#!/usr/bin/env bash
# Builds the libraries the browser game needs with Debian's Emscripten, from the release's current
# Debian source packages, into one prefix: SDL 1.2 (the classic library, with our browser drivers in
# place of its dummy ones), SDL_mixer 1.2 (MP3 through libmad), libmad (with our fixes for its 2017
# CVEs), libjpeg-turbo (plain C), and our own SDL_image-compatible picture reader. What it shares
# with the Windows recipe (the source packages, their unpacking and patches, libmad's build) is
# recipes/shared/libraries.sh.
# Beside the libraries the prefix keeps each library's licence (licences/) and the versions built
# (versions.txt). It is built once and reused while this recipe is unchanged.
# Usage: libraries.sh <prefix>   (sources and build trees go beside the prefix)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/recipes/web
prefix=${1:?prefix}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
work=$(dirname "$prefix")/library-build
jobs=${JOBS:-2}
# Debian's emcc finds its own JavaScript modules only through this path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Every library is built with the WebAssembly features the game is built with (wasm-features, read by
# emscripten.cmake too): SIMD, so that loops over pixels take 16 bytes a step, and bulk memory, so
# that a blit's row copies are one instruction each instead of a call out to JavaScript.
# No build path in the libraries (the checkout is "."), so that builds in two folders are the same.
CFLAGS="-O2 $(cat "$here/wasm-features") -ffile-prefix-map=$root=."
export CFLAGS

picture_reader=$root/libs/picture-reader
label="Browser libraries"
. "$root/recipes/shared/libraries.sh"

# Our drivers are built on every run, in seconds, into the library SDL's own build left without its
# dummy drivers (libSDL-nodrivers.a): a change to them never rebuilds the libraries.
build_drivers() {
  local tree=$work/sources/sdl-tree
  local flags=($CFLAGS -Wall -Wextra -I"$tree/include" -I"$tree/src" -I"$tree/src/video" -I"$tree/src/events"
    -I"$tree/src/audio" -I"$tree/src/joystick")
  rm -rf "$work/drivers"
  mkdir -p "$work/drivers"
  for source in "$here"/backend/*.c; do
    emcc "${flags[@]}" -c "$source" -o "$work/drivers/$(basename "$source" .c).o"
  done
  cp "$prefix/lib/libSDL-nodrivers.a" "$prefix/lib/libSDL.a.new"
  emar rs "$prefix/lib/libSDL.a.new" "$work/drivers"/*.o
  mv "$prefix/lib/libSDL.a.new" "$prefix/lib/libSDL.a"
  echo "Browser libraries: our drivers built into $prefix/lib/libSDL.a"
}

# Our picture reader, SDL_image's calls for the game, is built on every run too (three files).
build_picture_reader() {
  rm -rf "$work/picture-reader" "$prefix/lib/libSDL_image.a"
  mkdir -p "$work/picture-reader"
  for source in "$picture_reader"/*.c; do
    emcc $CFLAGS -Wall -Wextra -I"$picture_reader" -I"$prefix/include/SDL" -I"$prefix/include" \
      -c "$source" -o "$work/picture-reader/$(basename "$source" .c).o"
  done
  emar rcs "$prefix/lib/libSDL_image.a" "$work/picture-reader"/*.o
  cp "$picture_reader/SDL_image.h" "$prefix/include/SDL/"
  echo "Browser libraries: our picture reader built into $prefix/lib/libSDL_image.a"
}

recipe=$(recipe_digest "$here/libraries.sh" "$here/wasm-features" "$here"/patches/*)
stamp=$prefix/libraries.stamp
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] && [ -d "$work/sources/sdl-tree/src" ]; then
  echo "Browser libraries: reusing $prefix"
  build_drivers
  build_picture_reader
  exit 0
fi

rm -rf "$work" "$prefix"
mkdir -p "$work/sources" "$prefix/licences" "$prefix/lib" "$prefix/include/SDL"
export PATH="$prefix/bin:$PATH"

fetch_and_unpack_sources
write_versions "with our browser drivers"
# The configure scripts ask about a 32-bit Linux; Emscripten answers for wasm32.
host=i686-pc-linux-gnu
# apply_patches <library> <patch>...: our patches to the library whose tree is the current folder.
apply_patches() {
  local library=$1 patch
  shift
  for patch in "$@"; do
    patch -p1 --no-backup-if-mismatch <"$patch" >/dev/null ||
      { echo "Browser libraries: $(basename "$patch") does not apply to $library" >&2; exit 1; }
  done
}

build_libmad $host "$CFLAGS" emconfigure emmake

echo "Browser libraries: libjpeg-turbo"
# CMake's type-size checks misread Emscripten's answers (size_t came out as 9 bytes): wasm32's are given.
cd "$work/sources"/libjpeg-turbo-*/
logged configure.log emcmake cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DSIZE_T=4 -DHAVE_SIZE_T=1 -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=1
logged make.log cmake --build build -j"$jobs" --target jpeg-static
cp build/libjpeg.a "$prefix/lib/"
cp jpeglib.h jmorecfg.h jerror.h build/jconfig.h "$prefix/include/"
licence libjpeg-turbo LICENSE.md README.ijg

echo "Browser libraries: SDL"
sdl_tree=$(ls -d "$work/sources"/libsdl1.2-*/)
cd "$sdl_tree"
apply_patches SDL "$here"/patches/sdl-*.patch
# The classic library with no platform of its own: its software surfaces, blitters, events, timer
# and audio mixing, and the dummy video and audio drivers, which ours replace below.
emconfigure ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
  --disable-threads --disable-pthreads --disable-pth --disable-cdrom --enable-joystick --disable-loadso \
  --disable-assembly --disable-nasm --disable-video-x11 --disable-video-fbcon --disable-video-directfb \
  --disable-video-ggi --disable-video-svga --disable-video-aalib --disable-video-caca --disable-video-opengl \
  --disable-video-nanox --disable-video-ps3 --disable-video-ps2gs --disable-video-wscons --disable-video-vgl \
  --disable-video-qtopia --disable-video-picogui --disable-input-tslib --disable-screensaver \
  --enable-video-dummy --enable-dummyaudio --disable-diskaudio --disable-oss --disable-alsa --disable-esd \
  --disable-pulseaudio --disable-arts --disable-nas --enable-clock_gettime \
  >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
# The joysticks: SDL gives a Linux host its driver for the kernel's joystick devices, which a browser
# has none of; the library takes SDL's stand-in in its place, which ours replaces below.
sed -i 's#src/joystick/linux/#src/joystick/dummy/#g' Makefile
sed -i 's#^\#define SDL_JOYSTICK_LINUX 1#\#define SDL_JOYSTICK_DUMMY 1#' include/SDL_config.h
grep -q '^#define SDL_JOYSTICK_DUMMY 1' include/SDL_config.h && ! grep -q 'joystick/linux' Makefile ||
  { echo "Browser libraries: SDL's configure chose its joystick driver differently; see recipes/web/libraries.sh" >&2; exit 1; }
emmake make -j"$jobs" >make.log 2>&1 || { tail -40 make.log; exit 1; }
make install >/dev/null
# Our drivers take the dummy drivers' places: they answer to the dummy drivers' bootstrap names, so
# SDL's driver tables stay as they are; they live beside SDL's tree, built against its own headers.
ln -sfn "$sdl_tree" "$work/sources/sdl-tree"
mv "$prefix/lib/libSDL.a" "$prefix/lib/libSDL-nodrivers.a"
emar d "$prefix/lib/libSDL-nodrivers.a" SDL_nullvideo.o SDL_nullevents.o SDL_nullmouse.o SDL_dummyaudio.o \
  SDL_sysjoystick.o
build_drivers
licence SDL COPYING README-SDL.txt

echo "Browser libraries: SDL_mixer"
cd "$work/sources"/sdl-mixer1.2-*/
# Our fix: the MP3 player's silence (music stopped) said it had left a random part of the buffer to
# fill; it leaves nothing. Emscripten's compiler refuses the return without a value.
apply_patches SDL_mixer "$here"/patches/mixer-*.patch
logged configure.log emconfigure ./configure --host=$host --prefix="$prefix" --with-sdl-prefix="$prefix" \
  --disable-sdltest --disable-shared --enable-static --enable-music-wave --disable-music-cmd \
  --disable-music-mod --disable-music-midi --disable-music-ogg --disable-music-flac --disable-music-mp3 \
  --enable-music-mp3-mad-gpl CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
grep -q 'MP3_MAD_MUSIC' Makefile || { echo "SDL_mixer was configured without libmad"; exit 1; }
mkdir -p build
logged make.log emmake make -j"$jobs" build/libSDL_mixer.la
make install-hdrs install-lib >/dev/null
licence SDL_mixer COPYING

build_picture_reader
echo "$recipe" >"$stamp"
echo "Browser libraries: ready in $prefix"
