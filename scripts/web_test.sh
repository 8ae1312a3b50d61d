#!/usr/bin/env bash
# Sets up, builds the web site and runs the browser test in headless Chromium.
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
(cd web && node --test test/*.test.mjs)
echo "web_test: browser test in $(web_since "$t0") s" >&2
