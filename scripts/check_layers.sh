#!/usr/bin/env bash
# The walls between the layers, checked on the include lines of the tree:
#   - the game (sdk/, gameplay/, ui/), the shell and the demos never include a
#     back end: SDL, GL, EGL, Bullet, or the platform's own back-end files;
#   - platform/ includes nothing above it;
#   - shell/ reaches platform/ only; the game never reaches app/, shell/ or demo/;
#     demo/ never reaches app/ or shell/.
# Usage: scripts/check_layers.sh [ROOT]   (exit 1 and one line per breach)
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2

backends='#include[[:space:]]*[<"](SDL|GL/|GLES|EGL|epoxy/|bullet/|btBullet|LinearMath/|BulletCollision/|BulletDynamics/|emscripten)'
backend_files='#include[[:space:]]*"platform/(render/(gl_|sdl_)|physics/detail/|input/sdl_|audio/sdl_|services/sdl_|web/)'
breaches=0

# check DIRS PATTERN WHY
check() {
  local dirs="$1" pattern="$2" why="$3" existing=()
  for d in $dirs; do [ -d "$d" ] && existing+=("$d"); done
  [ ${#existing[@]} -eq 0 ] && return
  while IFS= read -r hit; do
    echo "check_layers: $hit: $why"
    breaches=$((breaches + 1))
  done < <(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "${existing[@]}" | cut -d: -f1,2)
}

check "sdk gameplay ui shell demo" "$backends" "includes a back end; go through platform/"
check "sdk gameplay ui shell demo" "$backend_files" "includes a platform back-end file"
check "platform" '#include[[:space:]]*"(sdk|gameplay|ui|shell|demo|app)/' "platform/ includes code above it"
check "shell" '#include[[:space:]]*"(sdk|gameplay|ui|demo|app)/' "shell/ reaches past platform/"
check "sdk gameplay ui" '#include[[:space:]]*"(app|shell|demo)/' "the game reaches the app, the shell or the demos"
check "demo" '#include[[:space:]]*"(app|shell)/' "demo/ reaches the app or the shell"

if [ "$breaches" -gt 0 ]; then
  echo "check_layers: $breaches include(s) break the layers" >&2
  exit 1
fi
echo "check_layers: the layers hold"
