#!/usr/bin/env bash
# Sets up, builds the web site and runs the browser tests in headless Chromium:
# installed and played offline, a new build taken at the next start, a save
# write cut short, the safe-area insets (screenshot in build/web/safe_area.png;
# BURROWERS_SAFE_AREA_SHOT=docs/web/safe_area.png renews the committed one).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web_env.sh
./scripts/setup.sh web
web_need node npm
scripts/web_build.sh
# The test's own packages, exactly as the lockfile pins them (no browser download).
if [ ! -d web/node_modules/playwright-core ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
t0=$(web_now)
# One at a time: each starts its own browser, and the start-up budgets are timed.
(cd web && node --test --test-concurrency=1 test/*.test.mjs)
echo "web_test: browser test in $(web_since "$t0") s" >&2
