#!/usr/bin/env bash
# Builds the static site of the web build into build/web/site: index.html,
# page.js, and burrowers.js / .wasm / .data (the assets/ folder and the fonts,
# preloaded). Prints each file's size and the gzipped total.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web_env.sh
web_need emcc emcmake cmake ninja gzip

PREFIX=$(scripts/web_deps.sh | tail -1)
FONTS=/usr/share/fonts/truetype/dejavu
[ -f "$FONTS/DejaVuSans.ttf" ] || { echo "web_build: no DejaVu fonts in $FONTS: run scripts/setup.sh" >&2; exit 1; }

t0=$(web_now)
GAME="$WEB_BUILD/game"
if [ ! -f "$GAME/build.ninja" ] || ! grep -q "WEB_DEPS:PATH=$PREFIX\$" "$GAME/CMakeCache.txt"; then
  emcmake cmake -S web -B "$GAME" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEB_DEPS="$PREFIX" -DWEB_FONTS="$FONTS" >/dev/null
fi
cmake --build "$GAME" --parallel "$(nproc)"
echo "web_build: game built in $(web_since "$t0") s" >&2

SITE="$WEB_BUILD/site"
rm -rf "$SITE"
mkdir -p "$SITE"
cp web/site/index.html web/site/page.js "$GAME"/burrowers.{js,wasm,data} "$SITE/"
total=0
for f in "$SITE"/*; do
  raw=$(stat -c %s "$f")
  gz=$(gzip -9c "$f" | wc -c)
  total=$((total + gz))
  printf '  %-16s %9d bytes  %9d gzipped\n' "$(basename "$f")" "$raw" "$gz" >&2
done
awk -v t="$total" 'BEGIN { printf "web_build: site in build/web/site, %.2f MB gzipped\n", t / 1048576 }' >&2
# What a phone downloads stays within 2.5 MB.
BUDGET=$((5 * 1048576 / 2))
if [ "$total" -gt "$BUDGET" ]; then
  echo "web_build: the site is over its download budget of 2.5 MB gzipped" >&2
  exit 1
fi
