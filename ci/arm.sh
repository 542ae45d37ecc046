#!/usr/bin/env bash
# The ARM lane, as root on Debian 12: both ARM builds cross-built with the README's commands
# (scripts/setup arm64 and armhf: the game, its tests and benchmarks, the .deb checked with lintian),
# the test suite under qemu-user on both, the packages' dependencies checked against what the game
# loads, and the arm64 package installed with apt into a fresh Debian 12 arm64 root and played there
# in a real window (the game running through qemu, on this machine's Xvfb). The root is removed
# afterwards, also when a step fails; the lane runs in mount and process namespaces of its own, so
# that whatever it started ends with it. Prints the time of each step and of the whole lane.
# The whole suite runs on both, each test program once in its written order.
set -euo pipefail

cd "$(dirname "$0")/.."
checkout=$PWD
. scripts/lib.sh
need_root arm "I install packages, make a Debian root with mmdebstrap and chroot"
lane_timer ARM
trap lane_time EXIT

# The target's programs run through qemu-user: started by name in the installed root, the kernel
# hands them to qemu through binfmt_misc, whose handlers binfmt-support registers.
if ! in_own_namespaces; then
  install_missing binfmt-support qemu-user-static arch-test mmdebstrap xvfb xauth xdotool imagemagick
  mountpoint -q /proc/sys/fs/binfmt_misc || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  update-binfmts --enable qemu-aarch64
  update-binfmts --enable qemu-arm
  enter_own_namespaces ci/arm.sh "$@"
fi

for arch in arm64 armhf; do
  bash scripts/setup "$arch"
  lane_step "cross-building $arch and its package"
done

# Each test program runs whole under qemu, in its written order (see tests/RunWholeProgram.cmake):
# the shuffled orders ask whether a test leans on another's leftovers, which the desktop lanes
# answer, and under qemu every order is minutes more. armhf has 32-bit pointers and long.
export BRAKMOR_WRITTEN_ORDER_ONLY=1
for arch in arm64 armhf; do
  ctest --test-dir build-"$arch"/game --output-on-failure -j2 --timeout 900
  lane_step "the test suite on $arch under qemu-user"
done

# dpkg-shlibdeps leaves a library out of Depends when it finds no dependency information for it:
# every library the game loads must be held by a package the .deb depends on.
for arch in arm64 armhf; do
  deb=$(ls build-"$arch"/brakmor-drosk-2_*_"$arch".deb)
  depends=$(dpkg-deb --field "$deb" Depends)
  # The package names alone, one a line, without their versions.
  depended=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
  missing=0
  for soname in $(readelf -d build-"$arch"/game/game/brakmor-drosk-2 | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    holder=$(find build-"$arch"/sysroot-packages -name "$soname" -printf '%P\n' | cut -d/ -f1 | head -n1)
    if [ -z "$holder" ] || ! grep -qxF "$holder" <<<"$depended"; then
      echo "FAIL - $arch: $soname (package ${holder:-unknown}) is not in Depends: $depends"
      missing=1
    fi
  done
  [ "$missing" = 0 ] || exit 1
  echo "ok   - $arch: Depends names the package of every library the game loads: $depends"
done
lane_step "checking the packages' dependencies"

# The packages as a Raspberry Pi gets them: apt installs each, with what it depends on, into a fresh
# Debian 12 root of its architecture. The installed game is played by the real-window checks on this
# machine's Xvfb; qemu takes the dynamic loader and every library from the root. Within CI's hour the
# arm64 package alone; BRAKMOR_ARM_INSTALLED="arm64 armhf" checks both.
root=
trap 'status=$?; remove_root "$root" proc; lane_time; exit "$status"' EXIT
trap 'exit 130' INT TERM
mapfile -t mirrors < <(recipes/shared/mirror.sh bookworm)
[ ${#mirrors[@]} -gt 0 ] || exit 1
for arch in ${BRAKMOR_ARM_INSTALLED:-arm64}; do
  root=$(mktemp -d "/var/tmp/brakmor-$arch.XXXXXX")
  # The package lists stay in the root, so that apt there can install the game's dependencies.
  mmdebstrap --quiet --variant=apt --architectures="$arch" --skip=cleanup/apt/lists bookworm "$root" "${mirrors[@]}"
  lane_step "making a Debian 12 $arch root"
  deb=$(ls "$checkout/build-$arch/brakmor-drosk-2_"*"_$arch.deb")
  cp "$deb" "$root/tmp/"
  mount -t proc proc "$root/proc"
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")"
  umount "$root/proc"
  chroot "$root" dpkg-query -W -f='installed: ${Package} ${Version} ${Architecture}\n' brakmor-drosk-2
  lane_step "installing the $arch package there with apt"
  QEMU_LD_PREFIX=$root bash tests/e2e/real_window.sh "$root/usr/games" "$checkout/build-$arch/screenshots"
  lane_step "the real-window checks on the installed $arch game"
  remove_root "$root"
  root=
done
