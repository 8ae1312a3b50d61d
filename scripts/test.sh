#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [debug|release|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
./scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
if [ "$preset" = "sanitize" ]; then
  # Mesa unloads its driver when a GL context ends, and LeakSanitizer can then
  # no longer see that the driver's blocks are still referenced, nor name the
  # library they came from. Loaded from the start, the driver stays for the
  # process's life; cmake/lsan.supp names those libraries for what is left.
  preload=""
  for lib in "$(ldconfig -p | awk '/libEGL_mesa[.]so[.]0 .*x86-64/ {print $NF; exit}')" /usr/lib/*/dri/swrast_dri.so; do
    if [ -f "$lib" ]; then preload="${preload:+$preload:}$lib"; fi
  done
  # The sanitizer's runtime then is not first in the list; it works all the same.
  export LD_PRELOAD="$preload" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
fi
ctest --preset "$preset" --parallel "$(nproc)"
