#!/usr/bin/env bash
# Runs every fuzz target for a bounded time each, starting from its seed corpus.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-30}
found=0
for target in "$build"/fuzz/fuzz_*; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds="fuzz/corpus/${name#fuzz_}"
  [[ -d "$seeds" ]] && cp -r "$seeds"/. "$corpus"/
  echo "fuzzing $name for ${seconds}s"
  "$target" -seed=1 -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>"$corpus.log" \
    || { echo "fuzz target $name found a problem:"; tail -n 40 "$corpus.log"; found=1; }
  rm -rf "$corpus" "$corpus.log"
done
[[ $found -eq 0 ]]
