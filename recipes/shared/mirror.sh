#!/usr/bin/env bash
# The Debian mirror this machine's apt uses, as sources.list lines for Debian <suite>: each of this
# machine's own Debian sources (its release, its updates, its security updates) pointed at <suite>,
# so that a root made with mmdebstrap, or the source packages the libraries are built from, come
# from the same mirrors whatever release this machine runs. The one place that finds the mirror:
# the ARM roots, the Debian 13 lane's root and the source packages all take it from here.
#   recipes/shared/mirror.sh [--release-only] [--type deb|deb-src] <suite>
#     --release-only   the suite's release alone, without its updates and security updates
#     --type deb-src   source lines (the default is deb)
#   e.g. recipes/shared/mirror.sh bookworm
set -euo pipefail
usage="usage: mirror.sh [--release-only] [--type deb|deb-src] <suite>"
release_only=0
type=deb
while [ $# -gt 0 ]; do
  case "$1" in
    --release-only) release_only=1; shift ;;
    --type) type=${2:?$usage}; shift 2 ;;
    -*) echo "$usage" >&2; exit 2 ;;
    *) break ;;
  esac
done
suite=${1:?$usage}
host_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
sources() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
    awk -v host="$host_codename" -v target="$suite" -v type="$type" -v release_only="$release_only" '
      $2 == host || (!release_only && index($2, host "-") == 1) {
        sub("^" host, target, $2)
        if (!seen[$0]++) print type " " $1 " " $2 " " $3
      }'
}
# apt lists its sources once it has read their package lists.
lines=$(sources)
if [ -z "$lines" ]; then
  apt-get update -q >&2
  lines=$(sources)
fi
if [ -z "$lines" ]; then
  echo "mirror.sh: no Debian mirror for $host_codename in this machine's apt sources" >&2
  exit 1
fi
echo "$lines"
