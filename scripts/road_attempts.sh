#!/usr/bin/env bash
# Plays the level road with the bot for many seeds at once and prints, per band
# of levels, the median and worst number of attempts a level took, the median
# coins at the start of a level and the median cheapest price on the board then.
#
#   scripts/road_attempts.sh [--seeds N] [--runs R] [--levels L] [--jobs J] [--style player|simple] [--bin PATH]
#
# Defaults: 40 seeds, 260 runs each (enough to pass level 150), levels 1 to 150,
# a third of the cores (other builds share the machine), the player style and
# build/release/burrowers. Seeds run as separate processes in parallel; each
# plays from a first launch in a folder of its own, removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=40 runs=260 levels=150 style=player bin=build/release/burrowers
jobs=$(( $(nproc) / 3 )); (( jobs < 1 )) && jobs=1
while (( $# )); do
  case "$1" in
    --seeds) seeds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --style) style=$2; shift 2 ;;
    --bin) bin=$2; shift 2 ;;
    *) echo "road_attempts.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[[ -x "$bin" ]] || { echo "road_attempts.sh: no game at '$bin' (cmake --preset release && cmake --build --preset release --target burrowers)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BURROWERS_BOT_DETAIL=1 bin runs style work
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c \
  '"$bin" --headless --bot "$runs" --bot-style "$style" --seed {} --data-dir "$work/data{}" > "$work/seed{}.txt" 2> "$work/seed{}.err" || true'

# Lines: "# run=K level=L coins=C cheapest=P" before each run, then the run's own line.
awk -v levels="$levels" -v seeds="$seeds" '
  function median(list, n,   a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > t + 0; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n ? a[int((n + 1) / 2)] : "-"
  }
  FNR == 1 { seed++ }
  /^# / {
    split($3, l, "="); split($4, c, "="); split($5, p, "=")
    key = seed SUBSEP l[2]
    if (!(key in tries)) { startCoins[l[2]] = startCoins[l[2]] " " c[2]; cheapest[l[2]] = cheapest[l[2]] " " p[2] }
    tries[key]++
    next
  }
  /^run=/ { split($2, l, "="); if (l[2] + 0 > reached[seed] + 0) reached[seed] = l[2] }
  END {
    bands = "1-5 6-10 11-15 16-20 21-25 26-30 31-45 46-60 61-75 76-90 91-105 106-120 121-135 136-150"
    printf "%-9s %6s %6s %6s %14s %14s\n", "levels", "played", "median", "worst", "coins(median)", "cheapest(med)"
    nb = split(bands, b, " ")
    for (i = 1; i <= nb; i++) {
      split(b[i], r, "-"); if (r[1] + 0 > levels) break
      all = ""; worst = 0; coins = ""; price = ""; played = 0
      for (lv = r[1]; lv <= r[2] && lv <= levels; lv++) {
        for (s = 1; s <= seed; s++) {
          key = s SUBSEP lv
          if (!(key in tries)) continue
          # A level counts once the seed got past it; the one it stopped on
          # (out of runs) still bounds the worst from below.
          if (reached[s] + 0 < lv) continue
          if (reached[s] + 0 == lv) { if (tries[key] > worst) worst = tries[key]; continue }
          all = all " " tries[key]; played++
          if (tries[key] > worst) worst = tries[key]
        }
        coins = coins startCoins[lv]; price = price cheapest[lv]
      }
      printf "%-9s %6d %6s %6d %14s %14s\n", b[i], played, median(all), worst, median(coins), median(price)
    }
    low = ""; for (s = 1; s <= seed; s++) { low = low " " reached[s]; if (min == "" || reached[s] + 0 < min) min = reached[s] }
    printf "seeds %d, lowest level reached %s, median level reached %s\n", seed, min, median(low)
  }' "$work"/seed*.txt
