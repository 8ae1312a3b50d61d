#!/bin/sh
# Takes the screenshots of this folder, from the repository root:
#   docs/screens/make_shots.sh [path/to/burrowers]
# Each script runs offscreen on the driven clock (1/60 s a frame) in a fresh
# data folder, starting from a first launch or from the save in returning/.
set -e
BIN=${1:-build/screens/burrowers}
run() {  # script, save to start from ("" for a first launch), screenshot of the last frame
  dir=$(mktemp -d)
  [ -n "$2" ] && cp "$2" "$dir/Save.s"
  "$BIN" --offscreen --data-dir "$dir" --script "docs/screens/$1" --screenshot "docs/screens/$3"
  rm -rf "$dir"
}
run start_first_launch.txt "" start_first_launch.png
run start.txt docs/screens/returning/Save.s start.png
run run.txt docs/screens/returning/Save.s run_later.png
run end.txt docs/screens/returning/Save.s end_back_to_start.png
run settings.txt docs/screens/returning/Save.s settings.png
