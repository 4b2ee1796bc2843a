#!/usr/bin/env bash
# Shows that the harvest keeps memory flat and time linear on the two extreme
# inputs: a file that is one endless token (an address prefix, then address
# characters and colons, never a separator) and a file of nothing but
# separators. Each comes in 256 MiB and 1 GiB, generated into bench/corpus/ on
# first use; tamberlin-harvest runs on each under /usr/bin/time -v.
#   bench/resource_bounds.sh BUILD_DIR
# Prints wall time, throughput and peak resident memory per file: the 1 GiB
# times should be about four times the 256 MiB ones, the peak memory the same.
set -euo pipefail

BUILD=$(cd "${1:?usage: bench/resource_bounds.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
CORPUS=$HERE/corpus
HARVEST=$BUILD/tamberlin-harvest
[ -x "$HARVEST" ] || { echo "missing $HARVEST: build tamberlin-harvest first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time: run scripts/install-deps.sh" >&2; exit 1; }
mkdir -p "$CORPUS"

# make_file NAME MIBIBYTES KIND: writes the file unless it is there already.
make_file() {
  local path=$CORPUS/$1 mib=$2 kind=$3
  [ "$(stat -c %s "$path" 2>/dev/null || echo 0)" -eq $((mib << 20)) ] && return
  python3 - "$path" "$mib" "$kind" <<'PY'
import sys
path, mib, kind = sys.argv[1], int(sys.argv[2]), sys.argv[3]
if kind == "token":
    # Colons every few bytes make the scanner look at every possible prefix.
    head, unit = b"http://", b"ab:cd/ef.gh:"
else:
    # Every kind of separator: controls, blank, quote, < = > ?, brackets, 8-bit.
    head, unit = b"", bytes([0, 9, 10, 13, 32, 34, 60, 61, 62, 63, 91, 93, 123, 124, 125, 127,
                             128, 200, 255, 32])
block = (unit * ((1 << 20) // len(unit) + 1))[: 1 << 20]
with open(path, "wb") as out:
    out.write(head)
    remaining = (mib << 20) - len(head)
    while remaining > 0:
        out.write(block[: min(len(block), remaining)])
        remaining -= len(block)
PY
}

printf '%-24s %10s %10s %14s\n' file seconds "MiB/s" "peak RSS KiB"
for kind in token separators; do
  for mib in 256 1024; do
    name=$kind-${mib}M.bin
    make_file "$name" "$mib" "$kind"
    report=$(mktemp)
    /usr/bin/time -v "$HARVEST" -q "$CORPUS/$name" >/dev/null 2>"$report"
    seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {
      n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$report")
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")
    rm -f "$report"
    awk -v n="$name" -v s="$seconds" -v m="$mib" -v r="$rss" \
      'BEGIN { printf "%-24s %10.2f %10.0f %14d\n", n, s, m / (s + 0.001), r }'
  done
done
