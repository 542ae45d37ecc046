#!/usr/bin/env bash
# The target's half of an ARM cross build: a Debian 12 root of the target architecture holding the
# headers and libraries the game is compiled and linked against (and that qemu-user runs its
# programs with), made with mmdebstrap from the Debian mirror this machine's apt uses. Nothing is
# installed on this machine: Debian 12's libsdl1.2-dev cannot stand beside another architecture's
# (it is not Multi-Arch: same), so the target's packages are unpacked into a folder of their own.
#
# Beside the root, the packages that hold the libraries the game links against are unpacked once
# more each with its control files (DIR-packages/<package>/DEBIAN): dpkg-shlibdeps reads the
# dependencies of the .deb from their symbols and shlibs files there, as it would from the dpkg
# database of an installed system.
#   recipes/arm/sysroot.sh <arm64|armhf> <dir>      (made again only when its package list changed)
set -euo pipefail

arch=${1:?usage: sysroot.sh <arm64|armhf> <dir>}
root=${2:?usage: sysroot.sh <arm64|armhf> <dir>}
packages_dir=$root-packages

# What is compiled and linked against, and the packages whose libraries the game loads by name.
development=(libc6-dev libstdc++-12-dev libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev)
runtime=(libc6 libgcc-s1 libstdc++6 libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2)
suite=bookworm

stamp="$suite $arch ${development[*]} / ${runtime[*]}"
if [ "$(cat "$root/.brakmor-sysroot" 2>/dev/null)" = "$stamp" ] && [ -d "$packages_dir" ]; then
  exit 0
fi

mapfile -t mirrors < <("$(dirname "$0")/../shared/mirror.sh" "$suite")
[ ${#mirrors[@]} -gt 0 ] || exit 1

echo "ARM build: the $arch root in $root"
rm -rf --one-file-system "$root" "$packages_dir"
# mmdebstrap makes the root's own folder but not the folders above it (a fresh build folder).
mkdir -p "$(dirname "$root")"
include=$(IFS=,; echo "${development[*]},${runtime[*]}")
# Unpacked only: no program of the target runs, so no emulator is needed and nothing of this machine
# is touched. The downloaded packages stay for the unpacking below and go afterwards.
mmdebstrap --quiet --variant=extract --architectures="$arch" --include="$include" \
  --skip=cleanup/apt/cache "$suite" "$root" "${mirrors[@]}"

mkdir -p "$packages_dir"
for package in "${runtime[@]}"; do
  deb=$(find "$root/var/cache/apt/archives" -maxdepth 1 -name "${package}_*_${arch}.deb" | head -n1)
  if [ -z "$deb" ]; then
    echo "sysroot: $package for $arch was not downloaded" >&2
    exit 1
  fi
  dpkg-deb --raw-extract "$deb" "$packages_dir/$package"
done
rm -f "$root"/var/cache/apt/archives/*.deb
echo "$stamp" >"$root/.brakmor-sysroot"
