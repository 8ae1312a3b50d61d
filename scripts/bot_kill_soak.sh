#!/usr/bin/env bash
# The bot on one save, killed (SIGKILL, no save on the way out) at random
# moments of its first runs and started again, then left to play: it must
# still reach level 3 within ten runs of its last start.
# Usage: scripts/bot_kill_soak.sh [BURROWERS] [KILLS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/debug/burrowers}"
kills="${2:-8}"
seed="${3:-1}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
RANDOM=$seed
for ((k = 1; k <= kills; ++k)); do
  "$bin" --headless --bot 6 --seed "$k" --data-dir "$dir" > "$dir/run.log" 2>&1 &
  pid=$!
  # Somewhere in the first runs: 20 to 600 ms of wall time.
  sleep "0.$(printf '%03d' $((RANDOM % 580 + 20)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  printf 'kill %d: after %s run line(s)\n' "$k" "$(grep -c '^run=' "$dir/run.log" || true)"
done
"$bin" --headless --bot 10 --seed "$seed" --data-dir "$dir" | tee "$dir/final.log"
level=$(awk -F'[ =]' '/^run=/{for(i=1;i<=NF;i++) if($i=="level") l=$(i+1)} END{print l+0}' "$dir/final.log")
# A won last run moves the saved level one on.
if grep -q '^run=10 .*won=1' "$dir/final.log"; then level=$((level + 1)); fi
echo "level after the soak: $level"
[ "$level" -ge 3 ]
