#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` CMake preset: clang with
# -fsanitize=fuzzer,address,undefined) and runs each for SECONDS (default 60),
# all at once, starting from the seeds in fuzz/corpus/.
# Usage: scripts/fuzz.sh [SECONDS]
# Exit status 1 when any target crashed or broke one of its checks; the input
# that did it is kept in build/fuzz/findings/<target>/ and the log in
# build/fuzz/<target>.log. Inputs found on the way go to build/fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac

./scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)"

targets=(fuzz_save fuzz_text_table fuzz_level_file fuzz_settings fuzz_shell_flow fuzz_script)
pids=()
for t in "${targets[@]}"; do
  seeds="fuzz/corpus/${t#fuzz_}"
  work="build/fuzz/corpus/$t"
  findings="build/fuzz/findings/$t"
  mkdir -p "$work" "$findings"
  # New inputs are written to the first folder only: the seeds stay as committed.
  "build/fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$work" "$seeds" >"build/fuzz/$t.log" 2>&1 &
  pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(grep -E '^stat::number_of_executed_units' "build/fuzz/$t.log" | awk '{print $2}')
    echo "fuzz: $t: ${runs:-?} executions in ${seconds} s, no crash"
  else
    echo "fuzz: $t FAILED: see build/fuzz/$t.log; the input is in build/fuzz/findings/$t/" >&2
    grep -E 'ERROR|promise broken|SUMMARY' "build/fuzz/$t.log" | head -5 >&2 || true
    status=1
  fi
done
exit "$status"
