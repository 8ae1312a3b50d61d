#!/bin/sh
# Takes the game's screenshots shown in the README, from the repository root:
#   docs/game/make_shots.sh [path/to/burrowers]
# Each script runs offscreen on the driven clock (1/60 s a frame) in a fresh
# data folder, from a first launch or from one of the saves in saves/. The
# start, run and end shots are taken at three screen shapes (9:16, 9:20 and
# 3:4); the merge shots are cropped to the board (crop_png.py).
set -e
BIN=${1:-build/release/burrowers}
run() {  # script, save to start from ("" for a first launch), screenshot of the last frame, size
  dir=$(mktemp -d)
  [ -n "$2" ] && cp "docs/game/saves/$2" "$dir/Save.s"
  "$BIN" --offscreen --size "${4:-540x960}" --data-dir "$dir" --script "docs/game/$1" --screenshot "docs/game/$3"
  rm -rf "$dir"
}
run start_tutorial.txt "" start_tutorial.png
run run_digging.txt mid_game.s run_digging.png
run merge.txt mid_game.s merge_done.png
run end_win.txt mid_game.s end_win.png
run shooting.txt shooting.s shooting.png
for shot in merge_drag merge_done; do
  python3 docs/game/crop_png.py "docs/game/$shot.png" "docs/game/$shot.png" 0 470 540 330
done
for size in 1080x1920 1080x2400 1536x2048; do
  for shot in start run end; do
    run "shape_$shot.txt" mid_game.s "${shot}_$size.png" "$size"
  done
done
