#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to burrowers.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc)" --target burrowers
exec ./build/release/burrowers "$@"
