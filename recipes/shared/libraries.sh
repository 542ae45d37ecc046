# What the Windows and the browser recipes share in building the game's libraries from Debian's
# source packages: the list of packages, their fetching and unpacking (Debian's own patches applied
# by dpkg-source; libmad's upstream tarball with our fixes for its three 2017 CVEs, patches/ beside
# this file), the versions built, the licences and libmad's build.
# Sourced by recipes/<platform>/libraries.sh once it has set:
#   label    how its messages begin ("Windows libraries")
#   prefix   the libraries' prefix (absolute)
#   work     the folder for sources and build trees (absolute)
shared_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Debian's source packages, at the version the release serves today: a point release that replaces
# one is taken as it comes, and the versions built are recorded in versions.txt.
debian_packages=(libsdl1.2 sdl-mixer1.2 libmad libjpeg-turbo)
libmad_patches=("$shared_dir/patches/libmad-bit-reader-bounds.patch"
                "$shared_dir/patches/libmad-layer3-main-data.patch")
# What, besides the platform's own files, decides what its prefix holds.
shared_recipe=("${BASH_SOURCE[0]}" "$shared_dir/mirror.sh" "$shared_dir/source-packages.sh" "${libmad_patches[@]}")

# recipe_digest <platform files>...: the digest of everything the prefix is built from.
recipe_digest() { cat "$@" "${shared_recipe[@]}" | sha256sum | cut -d' ' -f1; }

# logged <log> <command>...: runs the command with its output into <log>; when it fails, the log's
# last lines are shown.
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -40 "$log"; return 1; }
}

# Downloads Debian's source packages into $work/sources and unpacks them there: dpkg-source applies
# Debian's patches, security fixes among them; libmad's Debian diff is not used: its upstream
# tarball is unpacked into $work/sources/libmad and our fixes applied. Leaves the current folder at
# $work/sources.
fetch_and_unpack_sources() {
  echo "$label: fetching Debian's source packages"
  "$shared_dir/source-packages.sh" "$work/sources" "${debian_packages[@]}"
  cd "$work/sources"
  local package dsc patch
  for package in libsdl1.2 sdl-mixer1.2 libjpeg-turbo; do
    dsc=$(ls "$package"_*.dsc)
    dpkg-source --no-check -x "$dsc" >"$package.unpack.log" 2>&1 || {
      cat "$package.unpack.log"
      echo "$label: Debian's source package $dsc could not be unpacked with its patches (above)" >&2
      return 1
    }
  done
  mad_tarball=$(ls libmad_*.orig.tar.gz 2>/dev/null || true)
  [ -n "$mad_tarball" ] && tar xzf "$mad_tarball" ||
    { echo "$label: libmad's upstream tarball (libmad_*.orig.tar.gz) could not be unpacked" >&2; return 1; }
  mv libmad-*/ libmad
  for patch in "${libmad_patches[@]}"; do
    patch -d libmad -p1 --no-backup-if-mismatch <"$patch" >/dev/null || {
      echo "$label: $(basename "$patch") does not apply to $mad_tarball" >&2
      return 1
    }
  done
}

# keep_sources <folder>: the source archives the libraries were built from, into <folder>: each
# source package's .dsc and files, and libmad's upstream tarball (our patches go with the recipe).
keep_sources() {
  local into=$1 package dsc
  mkdir -p "$into"
  for package in libsdl1.2 sdl-mixer1.2 libjpeg-turbo; do
    dsc=$(ls "$work/sources/$package"_*.dsc)
    cp "$dsc" "$into/"
    sed -n '/^Files:/,/^$/s/^ [0-9a-f]* [0-9]* //p' "$dsc" |
      while read -r file; do cp "$work/sources/$file" "$into/"; done
  done
  cp "$work/sources"/libmad_*.dsc "$work/sources/$mad_tarball" "$into/"
}

# The version of a source package, from its .dsc.
version_of() { sed -n 's/^Version: //p' "$work/sources/$1"_*.dsc | head -n 1; }

# write_versions [what SDL carries of ours]: the versions built, into $prefix/versions.txt.
write_versions() {
  {
    echo "SDL 1.2         Debian source package libsdl1.2 $(version_of libsdl1.2)${1:+ ($1)}"
    echo "SDL_mixer 1.2   Debian source package sdl-mixer1.2 $(version_of sdl-mixer1.2)"
    echo "libmad          Debian source package libmad $(version_of libmad) (upstream tarball with our two patches)"
    echo "libjpeg-turbo   Debian source package libjpeg-turbo $(version_of libjpeg-turbo)"
  } >"$prefix/versions.txt"
}

# licence <library> <file>...: the library's licence files, into $prefix/licences/<library>.
licence() { local name=$1; shift; mkdir -p "$prefix/licences/$name"; cp "$@" "$prefix/licences/$name/"; }

# build_libmad <configure's host> <CFLAGS> [the toolchain's wrapper of configure] [of make]: libmad,
# static, with 64-bit fixed-point arithmetic. Its configure adds optimisation flags that today's
# compilers no longer know; the CFLAGS given replace them.
build_libmad() {
  local host=$1 cflags=$2 configure=(${3:-}) make=(${4:-})
  echo "$label: libmad"
  cd "$work/sources/libmad"
  logged configure.log "${configure[@]}" ./configure --host="$host" --prefix="$prefix" --disable-shared \
    --enable-static --enable-fpm=64bit --disable-debugging
  logged make.log "${make[@]}" make -j"$jobs" CFLAGS="$cflags"
  make install CFLAGS="$cflags" >/dev/null
  licence libmad COPYING COPYRIGHT
}
