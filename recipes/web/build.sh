#!/usr/bin/env bash
# The browser build with Debian's Emscripten: the libraries (built once into build-web/prefix), the
# asset tree from a host build of the generator, the game, and in build-web/ the page ready for any
# static host: index.html, page*.js, page.css, the program (brakmor-drosk-2.js and .wasm), the asset
# tree packed as brakmor-drosk-2.data, and brakmor-drosk-2-web.zip of all of it.
# Usage: recipes/web/build.sh   (run by `scripts/setup web`, which installs what it needs)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
out=$root/build-web
jobs=${JOBS:-2}
package=brakmor-drosk-2
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

recipes/web/libraries.sh "$out/prefix"

echo "Browser build: the asset tree, from the host's generator"
JOBS=$jobs recipes/shared/host-assets.sh "$out/host"
# The host's game folder holds its program too: the page gets the asset tree alone.
rm -rf "$out/assets"
mkdir -p "$out/assets"
(cd "$out/host/game" && find . -mindepth 1 -maxdepth 1 -type d -exec cp -r {} "$out/assets/" \;)

echo "Browser build: the game"
cmake -S . -B "$out/game" -DCMAKE_TOOLCHAIN_FILE="$root/recipes/web/emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBRAKMOR_WEB_PREFIX="$out/prefix" -DBRAKMOR_ASSET_TREE="$out/assets" \
  -DBRAKMOR_TESTS=OFF -DBRAKMOR_BENCH=OFF -DBRAKMOR_WEB_PAGE_PACKS_ASSETS=ON >/dev/null
cmake --build "$out/game" --target $package -j"$jobs"

echo "Browser build: the page"
page=$out/page
rm -rf "$page"
mkdir -p "$page"
cp packaging/web/index.html packaging/web/page*.js packaging/web/page.css packaging/web/offline.js \
  packaging/web/$package.webmanifest "$page/"
cp "$out/game/game/$package".{js,wasm} "$out/host/icons/$package.svg" "$page/"
node packaging/web/pack-page.js "$out/assets" "$page"
cp LICENSE "$page/LICENSE.txt"
cp -r "$out/prefix/licences" "$page/licences"
cp "$out/prefix/versions.txt" "$page/library-versions.txt"
cp -r "$page"/. "$out/"
# The zip holds the page's files at its root, index.html among them, as game hosts take it.
rm -f "$out/$package-web.zip"
recipes/shared/zip-folder.py "$out/$package-web.zip" "$page"
recipes/shared/package-record.sh "$out" emscripten clang-14 lld-14 llvm-14 binaryen nodejs python3 cmake dpkg-dev \
  gcc-12 g++-12 libcairo2-dev libimagequant-dev libgif-dev libjpeg62-turbo-dev libsndfile1-dev \
  libmp3lame-dev libfreetype-dev libgomp1 fonts-dejavu-core fonts-dejavu-extra \
  --with "$out/prefix/versions.txt" -- "$package-web.zip"
echo "Browser build: $out/index.html and $out/$package-web.zip ($(du -k "$out/$package-web.zip" | cut -f1) kB)"
