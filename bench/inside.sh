#!/usr/bin/env bash
# Times looking inside compressed files (-z) and walking folders (-R) against
# doing the same with the usual tools first:
#   - the 1 GiB web corpus as .gz, harvested with -z, beside zcat into a file
#     and a harvest of that file, and beside zcat piped into the harvester;
#   - a folder of 20,000 small files harvested with -R, beside the same files
#     listed by find and handed over on the command line.
#   bench/inside.sh BUILD_DIR
# The corpora are made in bench/corpus/ on first use (web.html.gz and
# folder-20k/ from web.html, which bench/run.sh makes the same way).
set -euo pipefail

BUILD=$(cd "${1:?usage: bench/inside.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
CORPUS=$HERE/corpus
OUT=$CORPUS/results
HARVEST=$BUILD/tamberlin-harvest
read -r -a RUNS <<<"${BENCH_RUNS:---warmup 1 --runs 3}"
FOLDER_FILES=20000

for tool in "$HARVEST" "$BUILD/bench/make_corpus"; do
  [ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }
done
for tool in hyperfine gzip zcat find python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done
mkdir -p "$CORPUS" "$OUT"

[ -f "$CORPUS/web.html" ] || "$BUILD/bench/make_corpus" web "$CORPUS/web.html"
if [ ! -f "$CORPUS/web.html.gz" ]; then
  gzip -c "$CORPUS/web.html" >"$CORPUS/web.html.gz.part"
  mv "$CORPUS/web.html.gz.part" "$CORPUS/web.html.gz"
fi
# 20,000 files of 2 to 6 KB, 200 to a folder, cut from the start of web.html.
if [ "$(find "$CORPUS/folder-20k" -type f 2>/dev/null | wc -l)" -ne "$FOLDER_FILES" ]; then
  rm -rf "$CORPUS/folder-20k"
  python3 - "$CORPUS/web.html" "$CORPUS/folder-20k" "$FOLDER_FILES" <<'PY'
import os, sys
source, root, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
with open(source, "rb") as web:
    for i in range(count):
        folder = os.path.join(root, f"{i // 200:03d}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"page{i:05d}.html"), "wb") as page:
            page.write(web.read(2048 + (i * 7919) % 4096))
PY
fi

summarize() {  # json file, then label=reference pairs to print as ratios
  python3 - "$@" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
for name, r in results.items():
    print(f"  {name:<20} median {r['median']:8.3f} s   (min {r['min']:.3f}, max {r['max']:.3f})"
          f"   cpu {r['user'] + r['system']:.3f} s")
for pair in sys.argv[2:]:
    fast, slow = pair.split("=")
    print(f"  {slow} / {fast}: {results[slow]['median'] / results[fast]['median']:.2f}x")
PY
}

peak_rss() {  # command...; prints the peak resident set in MiB
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident set size/ {printf "%.1f MiB\n", $6 / 1024}'
}

# Standard input as '-' where the harvester takes it, else through /dev/stdin.
STDIN_PATH=/dev/stdin
if printf 'x http://probe.example y\n' | "$HARVEST" -q - 2>/dev/null | grep -q probe; then
  STDIN_PATH=-
fi

GZ=$CORPUS/web.html.gz
LISTMAX=2000000000
echo "== web corpus as .gz: $(du -h "$GZ" | cut -f1) compressed, $(du -h "$CORPUS/web.html" | cut -f1) inside"
hyperfine "${RUNS[@]}" --style basic --export-json "$OUT/inside-gz.json" \
  -n harvest-z "$HARVEST -q -z --listmax $LISTMAX -o $OUT/gz-inside.txt $GZ" \
  -n zcat-file-harvest "zcat $GZ > $OUT/gz-unpacked.html && $HARVEST -q --listmax $LISTMAX -o $OUT/gz-file.txt $OUT/gz-unpacked.html" \
  -n zcat-pipe-harvest "zcat $GZ | $HARVEST -q --listmax $LISTMAX -o $OUT/gz-pipe.txt $STDIN_PATH" \
  >"$OUT/inside-gz.log"
summarize "$OUT/inside-gz.json" harvest-z=zcat-file-harvest harvest-z=zcat-pipe-harvest
cmp -s "$OUT/gz-inside.txt" "$OUT/gz-file.txt" || echo "  WARNING: -z found another list than zcat" >&2
rm -f "$OUT/gz-unpacked.html"
echo "  peak RSS: harvest -z $(peak_rss "$HARVEST" -q -z --listmax $LISTMAX -o "$OUT/gz-inside.txt" "$GZ")"

FOLDER=$CORPUS/folder-20k
echo "== folder of $FOLDER_FILES small files: $(du -sh "$FOLDER" | cut -f1)"
hyperfine "${RUNS[@]}" --style basic --export-json "$OUT/inside-folder.json" \
  -n harvest-R "$HARVEST -q -R --listmax $LISTMAX -o $OUT/folder-walked.txt $FOLDER" \
  -n find-listed "$HARVEST -q --listmax $LISTMAX -o $OUT/folder-found.txt \$(find $FOLDER -type f | LC_ALL=C sort)" \
  >"$OUT/inside-folder.log"
summarize "$OUT/inside-folder.json" harvest-R=find-listed
cmp -s "$OUT/folder-walked.txt" "$OUT/folder-found.txt" || echo "  WARNING: -R found another list than find" >&2
