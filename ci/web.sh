#!/usr/bin/env bash
# The browser lane: the page built as `scripts/setup web` builds it, served on 127.0.0.1 and played
# in Debian's headless Chromium (tests/web/), then its time.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

bash scripts/setup web
# The test driver, at the version the lock file pins.
(cd tests/web && npm ci --no-audit --no-fund >/dev/null)
node tests/web/page-test.js build-web/page

echo "Browser lane: $(($(date +%s) - start)) s"
