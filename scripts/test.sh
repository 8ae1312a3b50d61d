#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [debug|release|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
./scripts/setup.sh
./scripts/check_layers.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
if [ "$preset" = "sanitize" ]; then
  # Mesa unloads its driver when a GL context ends, and LeakSanitizer can then
  # no longer see that the driver's blocks are still referenced, nor name the
  # library they came from. Loaded from the start, the driver stays for the
  # process's life; cmake/lsan.supp names those libraries for what is left.
  # The window tests start an X server of their own, which must not get the
  # driver forced on it: they run after the others, without it.
  driver=""
  for lib in /usr/lib/*/dri/swrast_dri.so; do
    if [ -f "$lib" ]; then driver="$lib"; break; fi
  done
  # The sanitizer's runtime then is not first in the list; it works all the same.
  LD_PRELOAD="$driver" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    ctest --preset "$preset" --parallel "$(nproc)" -E '^WindowTest[.]'
  ctest --preset "$preset" --parallel "$(nproc)" -R '^WindowTest[.]'
  exit 0
fi
ctest --preset "$preset" --parallel "$(nproc)"
