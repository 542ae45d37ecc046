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

if [ "$(id -u)" -ne 0 ]; then
  echo "debian13: run me as root: I make a Debian root with mmdebstrap, mount into it and chroot" >&2
  exit 1
fi
# The script itself is the first process of the new process namespace. unshare waits for it and
# passes on its status; if unshare is ended, the script gets SIGTERM and removes the root.
if [ -z "${BRAKMOR_DEBIAN13_NAMESPACE:-}" ]; then
  BRAKMOR_DEBIAN13_NAMESPACE=1 exec unshare --mount --propagation private --pid --fork --mount-proc \
    --kill-child=SIGTERM -- "$BASH" "$0" "$@"
fi

cd "$(dirname "$0")/.."
checkout=$PWD
. ci/lane-time.sh "Debian 13"
export DEBIAN_FRONTEND=noninteractive

step() { echo "== debian13: $* ($(date -u +%H:%M:%S))"; }

# What the lane needs on this machine, installed here rather than assumed.
needed=()
for package in mmdebstrap debian-archive-keyring git; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || needed+=("$package")
done
if [ ${#needed[@]} -gt 0 ]; then
  step "installing ${needed[*]}"
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${needed[@]}"
fi

# The root is made from the same Debian mirror that this machine's apt uses (apt lists its sources
# once it has read their package lists).
host_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
host_mirror() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
    awk -v suite="$host_codename" '$2 == suite { print $1; exit }'
}
mirror=$(host_mirror)
if [ -z "$mirror" ]; then
  apt-get update -q
  mirror=$(host_mirror)
fi
if [ -z "$mirror" ]; then
  echo "debian13: no Debian mirror for $host_codename in this machine's apt sources" >&2
  exit 1
fi

root=$(mktemp -d /var/tmp/brakmor-debian13.XXXXXX)
mounts=(proc sys dev dev/pts dev/shm)

remove_root() {
  local status=$?
  step "removing the root"
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    mountpoint -q "$root/${mounts[i]}" && umount -l "$root/${mounts[i]}"
  done
  # Nothing of this machine may go with the root: refuse to delete while anything is still mounted.
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "debian13: mounts remain under $root; leaving it" >&2
  else
    rm -rf --one-file-system "$root"
  fi
  lane_time
  exit "$status"
}
trap remove_root EXIT
trap 'exit 130' INT TERM

step "making a Debian 13 root in $root"
mmdebstrap --variant=apt --include=ca-certificates,git trixie "$root" "deb $mirror trixie main"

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
