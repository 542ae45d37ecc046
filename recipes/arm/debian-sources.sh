#!/usr/bin/env bash
# Prints the sources of Debian <suite> (its release, its updates, its security updates) as
# sources.list lines for mmdebstrap: this machine's own apt sources, each pointed at <suite>, so the
# target's root comes from the same mirrors whatever release this machine runs.
#   recipes/arm/debian-sources.sh bookworm
set -euo pipefail
suite=${1:?usage: debian-sources.sh <suite>}
host_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
sources() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
    awk -v host="$host_codename" -v target="$suite" '
      $2 == host || index($2, host "-") == 1 {
        sub("^" host, target, $2)
        if (!seen[$0]++) print "deb " $1 " " $2 " " $3
      }'
}
# apt lists its sources once it has read their package lists.
lines=$(sources)
if [ -z "$lines" ]; then
  apt-get update -q >&2
  lines=$(sources)
fi
if [ -z "$lines" ]; then
  echo "debian-sources: no Debian mirror for $host_codename in this machine's apt sources" >&2
  exit 1
fi
echo "$lines"
