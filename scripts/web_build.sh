#!/usr/bin/env bash
# Builds the static site of the web build into build/web/site: index.html,
# page.js, burrowers.js / .wasm / .data (the assets/ folder and the fonts,
# preloaded), the home-screen icons and manifest, and the service worker that
# keeps the whole build for offline play. Prints each file's size and the
# gzipped total.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web_env.sh
web_need emcc emcmake cmake ninja gzip node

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
cp web/site/index.html web/site/page.js web/site/sw.js "$GAME"/burrowers.{js,wasm,data} "$SITE/"

# The home-screen icons, drawn by the desktop program's renderer offscreen
# (the same scene code as the game). BURROWERS_DESKTOP names a built program;
# otherwise the debug build's, built here if need be.
t0=$(web_now)
DESKTOP=${BURROWERS_DESKTOP:-}
if [ -z "$DESKTOP" ]; then
  [ -f build/debug/build.ninja ] || cmake --preset debug >/dev/null
  cmake --build --preset debug --target burrowers --parallel "$(nproc)" >/dev/null
  DESKTOP=build/debug/burrowers
fi
ICON_DATA=$(mktemp -d)
trap 'rm -rf "$ICON_DATA"' EXIT
icon() {  # scene size file
  if ! "$DESKTOP" --scene "$1" --offscreen --size "$2" --frames 2 --data-dir "$ICON_DATA" --screenshot "$SITE/$3" >/dev/null 2>"$ICON_DATA/log" ||
     [ ! -s "$SITE/$3" ]; then
    echo "web_build: the icon $3 could not be drawn: $(tail -1 "$ICON_DATA/log")" >&2
    exit 1
  fi
}
icon icon 192x192 icon-192.png
icon icon 512x512 icon-512.png
icon icon-maskable 512x512 icon-maskable-512.png
# The manifest, the theme colour and the service worker's list of this build's files.
BUILD_ID=$(node web/stamp_site.mjs --dir "$SITE" --palette app/content/palette.h)
echo "web_build: icons and build $BUILD_ID stamped in $(web_since "$t0") s" >&2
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
