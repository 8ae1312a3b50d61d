#!/bin/sh
# Takes the game's screenshots shown in the README, from the repository root:
#   docs/game/make_shots.sh [path/to/burrowers]
# Each script runs offscreen on the driven clock (1/60 s a frame) in a fresh
# data folder, from a first launch or from one of the saves in saves/.
set -e
BIN=${1:-build/release/burrowers}
run() {  # script, save to start from ("" for a first launch), screenshot of the last frame
  dir=$(mktemp -d)
  [ -n "$2" ] && cp "docs/game/saves/$2" "$dir/Save.s"
  "$BIN" --offscreen --data-dir "$dir" --script "docs/game/$1" --screenshot "docs/game/$3"
  rm -rf "$dir"
}
run start_tutorial.txt "" start_tutorial.png
run run_digging.txt mid_game.s run_digging.png
run merge.txt mid_game.s merge_done.png
run end_win.txt mid_game.s end_win.png
run shooting.txt shooting.s shooting.png
