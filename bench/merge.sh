#!/usr/bin/env bash
# Times the merge of a million distinct addresses into the sorted list against
# `LC_ALL=C sort -fu` of the same lines, and shows the merge's peak memory.
# Usage: bench/merge.sh BUILD_DIR   (the list collates by the caller's locale)
set -euo pipefail

build_dir=${1:?usage: bench/merge.sh BUILD_DIR}
bench="$build_dir/bench/merge_bench"
[ -x "$bench" ] || { echo "no $bench: build the merge_bench target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lines="$work/addresses.txt"
"$bench" --lines >"$lines"

echo "locale for the list: ${LC_ALL:-${LC_COLLATE:-${LANG:-unset}}}"
"$bench" "$lines"

hyperfine --warmup 1 --runs 5 --export-csv "$work/times.csv" \
  -n merge_bench "$bench $lines" \
  -n "sort -fu" "LC_ALL=C sort -fu $lines >/dev/null"

# Columns: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, 'NR == 2 { ours = $4 } NR == 3 { theirs = $4 }
  END {
    printf "median merge_bench %.3f s, sort -fu %.3f s, ratio %.2f (below 1: faster)\n",
      ours, theirs, ours / theirs
  }' "$work/times.csv"
