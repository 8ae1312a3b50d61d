#!/usr/bin/env bash
# Builds the web site and measures it in headless Chromium: load to first
# frame and to a tappable play button, and the frame times of a run with a
# full board (18 bodies), with a screenshot of it in docs/web/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web_env.sh
./scripts/setup.sh web
scripts/web_build.sh
if [ ! -d web/node_modules/playwright-core ]; then
  (cd web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
mkdir -p docs/web
node web/test/measure.mjs "$@"
