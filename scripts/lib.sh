# The shell library of the CI lanes, scripts/setup and the test and benchmark scripts: what each of
# them would otherwise write again. Sourced, from the top of the tree:
#   . scripts/lib.sh
# It defines functions and the count of failed checks (failures=0), and runs nothing.

# need_root <who> <why>: stops the script, saying why it needs root, unless it runs as root.
need_root() {
  [ "$(id -u)" -eq 0 ] && return 0
  echo "$1: run me as root: $2" >&2
  exit 1
}

# install_missing <Debian package>...: installs, through apt-get (as root), those of the packages
# that are not installed yet.
install_missing() {
  local package missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# lane_timer <lane's name>: starts the lane's clock (or goes on with it, in the lane run again by
# enter_own_namespaces). Then lane_time says how long the whole lane took (a lane calls it from its
# EXIT trap, so that it is said however the lane ends), and lane_step <what> how long <what>, the
# step since the last one, took.
lane_timer() {
  lane_name=$1
  lane_started=${BRAKMOR_LANE_STARTED:-$(date +%s)}
  step_started=$SECONDS
}
lane_time() {
  local seconds=$(($(date +%s) - lane_started))
  echo "$lane_name lane: $((seconds / 60)) min $((seconds % 60)) s in all"
}
lane_step() {
  echo "$lane_name lane: $1 took $((SECONDS - step_started)) s"
  step_started=$SECONDS
}

# enter_own_namespaces <the lane's script> [argument]...: runs the lane again from its start, as the
# first process of mount and process namespaces of its own, unless it already is one
# (in_own_namespaces). Its mounts are never seen outside it, and when it ends, however it ends, even
# killed, every process it started ends with it and its mounts go: unshare waits for it and passes
# on its status, and if unshare is ended, the lane gets SIGTERM.
in_own_namespaces() { [ -n "${BRAKMOR_OWN_NAMESPACES:-}" ]; }
enter_own_namespaces() {
  in_own_namespaces && return 0
  BRAKMOR_OWN_NAMESPACES=1 BRAKMOR_LANE_STARTED=${lane_started:-} exec unshare --mount --propagation private \
    --pid --fork --mount-proc --kill-child=SIGTERM -- "$BASH" "$@"
}

# remove_root <root> [mount point in it]...: unmounts those mount points, the last first, then deletes
# the root (a Debian root a lane made). Nothing of this machine may go with it: while anything is
# still mounted under it, it is left where it is, said, and the call fails.
remove_root() {
  local root=$1 i
  shift
  [ -n "$root" ] && [ -d "$root" ] || return 0
  local mounts=("$@")
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    if mountpoint -q "$root/${mounts[i]}"; then umount -l "$root/${mounts[i]}"; fi
  done
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "mounts remain under $root; leaving it" >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}

# A script's checks: each said as passed or failed, the failures counted for its end.
failures=0
pass() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; failures=$((failures + 1)); }
# check <what> <command>...: passes when the command succeeds.
check() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# start_display [what Xvfb runs under, e.g. nice -n 5]: a virtual display of 800x600 in 24 bits for
# the programs started after it: exports DISPLAY and sets display_pid, which the caller ends. Xvfb
# picks a free display itself and says which, so nothing meets another server; it does not reset
# when its last client leaves, as a program starting during a reset could not connect. Returns once
# the display answers (asked through xdotool where it is installed); fails after 10 s.
start_display() {
  local number _
  number=$(mktemp)
  "$@" Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
  display_pid=$!
  for _ in $(seq 100); do
    if [ -s "$number" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$number")"
      if ! command -v xdotool >/dev/null || xdotool getmouselocation >/dev/null 2>&1; then
        rm -f "$number"
        return 0
      fi
    fi
    sleep 0.1
  done
  rm -f "$number"
  kill "$display_pid" 2>/dev/null
  echo "could not start Xvfb" >&2
  return 1
}

# need_window_tools <what>: the tools a real window's test needs (Xvfb, xdotool, ImageMagick, and
# any named after <what>); where one is missing, says so and ends the script as skipped (77).
need_window_tools() {
  local what=$1 tool
  shift
  for tool in Xvfb xdotool import convert "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $what needs $tool (packages xvfb, xdotool, imagemagick)"
      exit 77
    fi
  done
}

# window_work: a work folder in $work for a script that plays in a window; however the script ends,
# the program it started (game_pid) and the display (display_pid) are ended and the folder goes.
window_work() {
  work=$(mktemp -d)
  display_pid=
  game_pid=
  trap end_window_work EXIT
}
end_window_work() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
  rm -rf "$work"
}

# wait_for <seconds> <command...>: runs the command every 0.2 s until it succeeds; fails after the
# seconds.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.2
  done
}

# check_with_lintian <.deb>: lintian's verdict on a package we built: no error and no warning, its
# informational notes shown too. The set-up runs as root, which lintian would warn of for a package
# of unknown origin; this one was built here, from this tree.
check_with_lintian() { lintian --allow-root --display-info --fail-on error,warning "$1"; }
