#!/usr/bin/env bash
# The browser lane: the page built as `scripts/setup web` builds it, served on 127.0.0.1 and played
# in Debian's headless Chromium (tests/web/page-test.js), and with a stubbed gamepad
# (tests/web/pad-page-test.js); then the pixel guard's scripted session
# (session_pixels_tests, built with the same toolchain and libraries) played in Chromium by
# tests/web/run-program.js against the "web" digest; the browser's gamepad driver with stubbed pads;
# the zip built a second time elsewhere, which must be the same bytes (scripts/check-reproducible);
# the lane's time at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
lane_timer "Browser"
trap lane_time EXIT
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

bash scripts/setup web
lane_step "building the page"
# The test driver, at the version the lock file pins.
(cd tests/web && npm ci --no-audit --no-fund >/dev/null)
node tests/web/page-test.js build-web/page
# The page played with a stubbed gamepad, and in a host's frame that does not allow gamepads.
node tests/web/pad-page-test.js build-web/page
lane_step "the page test and the pad page test"

# The pixel guard in the browser: the test program alone is built (the page's libraries and asset
# tree are reused), and its exit status is the test's.
recipes/web/build-programs.sh build-web/tests session_pixels_tests pad_driver_tests
node tests/web/run-program.js build-web/tests/tests/session session_pixels_tests.js
# The gamepad driver, with pads of the test's own in place of the browser's (tests/web/pad-stub.js).
node tests/web/run-program.js --init-script=tests/web/pad-stub.js build-web/tests/tests/web pad_driver_tests.js
lane_step "the pixel guard and the gamepad driver's tests"

# The zip built once more from this commit in another folder, under another umask, time zone, locale
# and job count, reusing the libraries' prefix: it must be the same bytes.
BRAKMOR_REPRO_FIRST=. BRAKMOR_REPRO_REUSE_PREFIXES=1 bash scripts/check-reproducible web
lane_step "the zip's second build and comparison"
