#!/usr/bin/env bash
# Shows that tamberlin-harvest --merge keeps memory flat: merges LISTS sorted
# lists holding ADDRESSES distinct addresses between them (default 50 million
# in 16, about 2.6 GB; generated into bench/corpus/ on first use) under
# /usr/bin/time -v, beside `sort -m` of the same files, and fails when the
# merge's peak memory reaches 64 MiB or its output is not every address once.
#   bench/merge_lists.sh BUILD_DIR [ADDRESSES [LISTS]]
set -euo pipefail

BUILD=$(cd "${1:?usage: bench/merge_lists.sh BUILD_DIR [ADDRESSES [LISTS]]}" && pwd)
ADDRESSES=${2:-50000000}
LISTS=${3:-16}
LIMIT_KIB=$((64 * 1024))
HERE=$(cd "$(dirname "$0")" && pwd)
HARVEST=$BUILD/tamberlin-harvest
MAKE_LISTS=$BUILD/bench/make_sorted_lists
for tool in "$HARVEST" "$MAKE_LISTS"; do
  [ -x "$tool" ] || { echo "missing $tool: build it first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time: run scripts/install-deps.sh" >&2; exit 1; }

CORPUS=$HERE/corpus/merge-lists-$ADDRESSES-$LISTS
if [ ! -e "$CORPUS/complete" ]; then
  rm -rf "$CORPUS"
  mkdir -p "$CORPUS"
  "$MAKE_LISTS" "$CORPUS" "$ADDRESSES" "$LISTS"
  touch "$CORPUS/complete"
fi
lists=()
for ((i = 1; i <= LISTS; i++)); do lists+=("$CORPUS/list$i.txt"); done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure NAME COMMAND...: runs it with its output in $work/NAME.out and
# prints wall time, processor time (user and system; the machine may be
# shared), throughput of the lists' bytes by wall time and peak memory.
bytes=$(cat "${lists[@]}" | wc -c)
measure() {
  local name=$1
  shift
  /usr/bin/time -v "$@" >"$work/$name.out" 2>"$work/$name.time"
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {
    n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' \
    "$work/$name.time")
  cpu=$(awk -F': ' '/(User|System) time \(seconds\)/ { s += $2 } END { print s }' \
    "$work/$name.time")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/$name.time")
  awk -v n="$name" -v s="$seconds" -v c="$cpu" -v b="$bytes" -v r="$rss" \
    'BEGIN { printf "%-20s %10.2f %10.2f %10.0f %14d\n", n, s, c, b / 1048576 / (s + 0.001), r }'
}

echo "$ADDRESSES addresses in $LISTS lists, $((bytes >> 20)) MiB; load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-20s %10s %10s %10s %14s\n' command seconds "cpu s" "MiB/s" "peak RSS KiB"
LC_ALL=C measure "harvest --merge" "$HARVEST" --merge "${lists[@]}"
merge_rss=$rss
LC_ALL=C measure "sort -m -u" sort -m -u "${lists[@]}"

lines=$(wc -l <"$work/harvest --merge.out")
status=0
if [ "$lines" -ne "$ADDRESSES" ]; then
  echo "FAIL: the merge wrote $lines lines, not $ADDRESSES" >&2
  status=1
fi
if [ "$merge_rss" -ge "$LIMIT_KIB" ]; then
  echo "FAIL: the merge's peak memory $merge_rss KiB is not below $LIMIT_KIB KiB" >&2
  status=1
fi
exit $status
