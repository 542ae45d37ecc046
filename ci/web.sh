#!/usr/bin/env bash
# The browser lane: the page built as `scripts/setup web` builds it, served on 127.0.0.1 and played
# in Debian's headless Chromium (tests/web/page-test.js); the lane's time at its end.
# (The pixel guard's browser build, tests/web/run-program.js, is not in the lane yet: in Chromium its
# session did not finish within 10 minutes.)
set -euo pipefail
cd "$(dirname "$0")/.."
. ci/lane-time.sh "Browser"
trap lane_time EXIT
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

bash scripts/setup web
# The test driver, at the version the lock file pins.
(cd tests/web && npm ci --no-audit --no-fund >/dev/null)
node tests/web/page-test.js build-web/page
