#!/usr/bin/env bash
# Builds the web site and serves it on http://127.0.0.1:8080/.
# Usage: scripts/web_serve.sh [--host ADDRESS] [--port N]
#   --host 0.0.0.0   also answers other machines: a phone on the same network
#                    opens http://<this computer's address>:8080/
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh web
scripts/web_build.sh
exec node web/serve.mjs --dir build/web/site "$@"
