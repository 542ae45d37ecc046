#!/usr/bin/env bash
# The Debian 13 lane, as root: makes a fresh Debian 13 root from Debian's packages, clones this
# checkout into it, runs the README's test command there (the sanitizer suite left to the Debian 12
# lane), then builds the game's .deb with the README's package command (which checks it with
# lintian), installs it with apt-get, validates the installed desktop entry and AppStream metadata,
# and plays the installed game in a real window.
# The root is removed afterwards, also when a step fails. The lane runs in mount and process
# namespaces of its own: its mounts (the host's /dev among them) are never seen outside it, and when
# it ends, however it ends, even killed, every process it started ends with it and its mounts go.
#   ci/debian13.sh
set -euo pipefail

cd "$(dirname "$0")/.."
checkout=$PWD
. scripts/lib.sh
need_root debian13 "I make a Debian root with mmdebstrap, mount into it and chroot"
lane_timer "Debian 13"
enter_own_namespaces ci/debian13.sh "$@"
export DEBIAN_FRONTEND=noninteractive

step() { echo "== debian13: $* ($(date -u +%H:%M:%S))"; }

# What the lane needs on this machine, installed here rather than assumed.
install_missing mmdebstrap debian-archive-keyring git

# The root is made from the Debian mirror that this machine's apt uses: Debian 13's release.
mapfile -t mirror < <(recipes/shared/mirror.sh --release-only trixie)
[ ${#mirror[@]} -gt 0 ] || exit 1

root=$(mktemp -d /var/tmp/brakmor-debian13.XXXXXX)
mounts=(proc sys dev dev/pts dev/shm)

end_lane() {
  local status=$?
  step "removing the root"
  remove_root "$root" "${mounts[@]}" || true
  lane_time
  exit "$status"
}
trap end_lane EXIT
trap 'exit 130' INT TERM

step "making a Debian 13 root in $root"
mmdebstrap --variant=apt --include=ca-certificates,git trixie "$root" "${mirror[@]}"

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs tmpfs "$root/dev/shm"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

git clone -q "$checkout" "$root/root/brakmor-drosk-2"
inside() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive \
  bash -c "cd /root/brakmor-drosk-2 && $1"; }

# The sanitizer suite checks the game's own code, which is the same on both libraries: the Debian 12
# lane runs it, and leaving it out here keeps the whole of CI within its hour.
step "the README's test command, without the sanitizer suite"
inside "BRAKMOR_SANITIZER_SUITE=off bash scripts/setup test"

step "the README's package command: the .deb, checked with lintian"
inside "bash scripts/setup package"

step "the package installed with apt-get, its metadata validated, the installed game in a real window"
inside "apt-get install -y -q ./build/brakmor-drosk-2_*.deb"
inside "appstreamcli validate --no-net /usr/share/metainfo/org.example.brakmor_drosk.brakmor_drosk_2.metainfo.xml"
inside "desktop-file-validate /usr/share/applications/brakmor-drosk-2.desktop"
inside "tests/e2e/real_window.sh /usr/games"
step "passed"
