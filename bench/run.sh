#!/usr/bin/env bash
# Times the harvest side by side with the read limit (cat) and with ripgrep and
# grep pipelines that do the same job roughly, on a large web-page-like corpus,
# an address-dense one and 20,000 small files; then the modern rule
# (--forms=modern) on the web corpus beside the classic rule and a ripgrep
# pipeline; prints medians, ratios and the harvest's peak memory, then runs the
# list merge benchmark.
#   bench/run.sh BUILD_DIR
# The corpora are generated into bench/corpus/ on first use (about 1.5 GB; link
# bench/corpus to a shared folder to make them once for several checkouts).
set -euo pipefail

BUILD=$(cd "${1:?usage: bench/run.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
CORPUS=$HERE/corpus
OUT=$CORPUS/results
MAKE_CORPUS=$BUILD/bench/make_corpus
# The scan alone runs with the malloc setting tamberlin-harvest gives itself
# (see cli/main.cpp), so that both time the engine as it ships.
SCAN_ONLY="env GLIBC_TUNABLES=glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=4294967295 $BUILD/bench/scan_only"
HARVEST=$BUILD/tamberlin-harvest
# BENCH_RUNS overrides the repetitions, e.g. "--runs 1" on a busy machine.
read -r -a RUNS <<<"${BENCH_RUNS:---warmup 1 --runs 3}"

# The token rule as a regular expression: a prefix in any case, then address
# characters. Unlike the scanner it does not insist on a separator before the
# prefix, keeps trailing dots and has no length limit; close enough to time.
RG_PATTERN='(?i:@?http|ftp):[!#-;@-Z\\^-z~]+'
GREP_PATTERN='(@?[Hh][Tt][Tt][Pp]|[Ff][Tt][Pp]):[!#-;@-Z\\^-z~]+'
# The modern rule likewise: a scheme in any case, then the characters of RFC
# 3986 and UTF-8 other than Unicode spaces and quotation marks. No look at the
# byte before, no bracket balance, no trailing punctuation dropped, nothing
# lower-cased; close enough to time.
RG_MODERN_PATTERN='(?i:(?:https?|ftps?)://|mailto:)[-A-Za-z0-9._~:/?#\[\]@!$&'"'"'()*+,;=%\x{80}-\x{10FFFF}&&[^\p{Zs}\x{2028}\x{2029}\x{201C}\x{201D}\x{201E}\x{2018}\x{2019}\x{201A}\x{AB}\x{BB}\x{2039}\x{203A}]]+'

for tool in "$MAKE_CORPUS" "$BUILD/bench/scan_only"; do
  [ -x "$tool" ] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
done
for tool in hyperfine rg /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done

mkdir -p "$CORPUS" "$OUT"
# The web pages gained today's links (https, queries, brackets, quotes, UTF-8
# hosts, mailto) under a new name, so that a web.html made before is not taken
# for them.
WEB=$CORPUS/web-today.html
[ -f "$WEB" ] || "$MAKE_CORPUS" web "$WEB"
[ -f "$CORPUS/dense.txt" ] || "$MAKE_CORPUS" dense "$CORPUS/dense.txt"
# The small files, and the list of their paths every tool is given.
FILES=$CORPUS/files
FILE_LIST=$CORPUS/files.list0
if [ ! -f "$FILE_LIST" ]; then
  rm -rf "$FILES"
  "$MAKE_CORPUS" files "$FILES"
  find "$FILES" -type f -print0 | sort -z >"$FILE_LIST.new"
  mv "$FILE_LIST.new" "$FILE_LIST"
fi

# The command-line harvester is timed when it works; otherwise the scan alone
# stands in for it.
harvester_works() {
  [ -x "$HARVEST" ] || return 1
  printf 'x http://probe.example y\n' >"$OUT/probe.txt"
  rm -f "$OUT/probe-list.txt"
  "$HARVEST" --listmax 100 -o "$OUT/probe-list.txt" "$OUT/probe.txt" >/dev/null 2>&1 &&
    grep -q 'http://probe.example' "$OUT/probe-list.txt"
}
if harvester_works; then HAVE_HARVEST=1; else
  HAVE_HARVEST=0
  echo "note: $HARVEST is not usable yet; timing bench/scan_only in its place" >&2
fi

summarize() {  # json file, then label=reference pairs to print as ratios
  python3 - "$@" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
cpu = {name: r["user"] + r["system"] for name, r in results.items()}
for name, r in results.items():
    print(f"  {name:<14} median {r['median']:8.3f} s   (min {r['min']:.3f}, max {r['max']:.3f})"
          f"   cpu {cpu[name]:.3f} s")
# On a shared machine the processor time is the steadier comparison.
for pair in sys.argv[2:]:
    fast, slow = pair.split("=")
    ratio = results[slow]["median"] / results[fast]["median"]
    print(f"  {slow} / {fast}: {ratio:.2f}x   (cpu {cpu[slow] / cpu[fast]:.2f}x)")
PY
}

peak_rss() {  # command...; prints the peak resident set in MiB
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident set size/ {printf "%.1f MiB\n", $6 / 1024}'
}

bench_corpus() {
  local name=$1 file=$2
  local count listmax harvest
  count=$($SCAN_ONLY "$file")
  listmax=$((count + 1))
  if [ "$HAVE_HARVEST" = 1 ]; then
    harvest="$HARVEST --listmax $listmax -o $OUT/$name-harvest.txt $file"
  else
    harvest="$SCAN_ONLY $file"
  fi
  echo "== $name: $(du -h "$file" | cut -f1), $count distinct addresses"
  hyperfine "${RUNS[@]}" --style basic --export-json "$OUT/$name.json" \
    -n harvest "$harvest" \
    -n cat "cat $file > /dev/null" \
    -n rg-pipeline "rg -ao --no-line-number --no-filename '$RG_PATTERN' $file | LC_ALL=C sort -fu > $OUT/$name-rg.txt" \
    -n grep-pipeline "LC_ALL=C grep -aoE '$GREP_PATTERN' $file | LC_ALL=C sort -fu > $OUT/$name-grep.txt" \
    -n scan-only "$SCAN_ONLY $file" \
    -n rg-alone "rg -ao --no-line-number --no-filename '$RG_PATTERN' $file > /dev/null" \
    >"$OUT/$name-hyperfine.log"
  summarize "$OUT/$name.json" cat=harvest harvest=rg-pipeline harvest=grep-pipeline \
    scan-only=rg-alone
  echo "  peak RSS: harvest $(peak_rss $harvest), scan-only $(peak_rss $SCAN_ONLY "$file")"
}

# The modern rule on the web corpus, beside the classic rule in the same sitting.
bench_modern() {
  local file=$1
  local count listmax
  count=$($SCAN_ONLY --forms=modern "$file")
  listmax=$((count + 1))
  echo "== web, --forms=modern: $count distinct addresses"
  hyperfine "${RUNS[@]}" --style basic --export-json "$OUT/web-modern.json" \
    -n classic "$HARVEST --listmax $listmax -o $OUT/web-classic-harvest.txt $file" \
    -n modern "$HARVEST --forms=modern --listmax $listmax -o $OUT/web-modern-harvest.txt $file" \
    -n rg-modern-pipeline "rg -aoN $(printf %q "$RG_MODERN_PATTERN") $file | LC_ALL=C sort -u > $OUT/web-modern-rg.txt" \
    -n scan-classic "$SCAN_ONLY $file" \
    -n scan-modern "$SCAN_ONLY --forms=modern $file" \
    >"$OUT/web-modern-hyperfine.log"
  summarize "$OUT/web-modern.json" classic=modern modern=rg-modern-pipeline \
    scan-classic=scan-modern
  echo "  peak RSS: modern $(peak_rss $HARVEST --forms=modern --listmax $listmax -o "$OUT/web-modern-harvest.txt" "$file")"
}

# The same list for every tool: the harvester reads it itself; the others get
# it through xargs, in as few runs as the command line allows.
bench_files() {
  local list=$1
  local xargs="xargs -0 -s 1900000 -a $list"
  local harvest="$HARVEST --quiet --listmax 100000000 -o $OUT/files-harvest.txt --files0-from=$list"
  echo "== files: $(tr -cd '\0' <"$list" | wc -c) files, $(du -sh "$FILES" | cut -f1)"
  hyperfine "${RUNS[@]}" --style basic --export-json "$OUT/files.json" \
    -n harvest "$harvest" \
    -n cat "$xargs cat > /dev/null" \
    -n rg-pipeline "$xargs rg -aoN --no-filename '$RG_PATTERN' | LC_ALL=C sort -fu > $OUT/files-rg.txt" \
    -n grep-pipeline "LC_ALL=C $xargs grep -ahoE '$GREP_PATTERN' | LC_ALL=C sort -fu > $OUT/files-grep.txt" \
    >"$OUT/files-hyperfine.log"
  summarize "$OUT/files.json" cat=harvest harvest=rg-pipeline harvest=grep-pipeline
  echo "  peak RSS: harvest $(peak_rss $harvest), $(wc -l <"$OUT/files-harvest.txt") distinct addresses"
}

[ "$HAVE_HARVEST" = 1 ] || echo "harvest = bench/scan_only (harvester not usable)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
bench_corpus web "$WEB"
bench_corpus dense "$CORPUS/dense.txt"
[ "$HAVE_HARVEST" = 1 ] && bench_files "$FILE_LIST"
[ "$HAVE_HARVEST" = 1 ] && bench_modern "$WEB"

# Looking inside compressed files and walking folders, in the same sitting.
echo "== inside compressed files and folders"
"$HERE/inside.sh" "$BUILD"

# The window against the command line on the same small files, and the window
# listing a dropped folder of 100,000 files, offscreen, when they are built.
if [ "$HAVE_HARVEST" = 1 ] && [ -x "$BUILD/bench/many_files_bench" ]; then
  echo "== window, many files"
  "$BUILD/bench/many_files_bench" "$FILE_LIST" "$HARVEST" 3 2>/dev/null
fi
if [ -x "$BUILD/bench/folder_drop_bench" ]; then
  echo "== window, dropped folder"
  "$BUILD/bench/folder_drop_bench" "$CORPUS/folder-100k" 100000 2>/dev/null
fi

# The list merge benchmark, when present, runs in the same sitting.
if [ -x "$HERE/merge.sh" ]; then
  echo "== merge"
  "$HERE/merge.sh" "$BUILD"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
