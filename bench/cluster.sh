#!/usr/bin/env bash
# Times tamberlin-cluster on the folder of 20,000 small files beside one harvest
# of the same files:
#   - harvest-R: tamberlin-harvest -R, one process;
#   - cluster-local: the driver starting (and stopping) a cluster of two
#     workers on this machine, as a user without a scheduler runs it;
#   - cluster-running: the driver against a dask-scheduler and two dask-worker
#     processes already running here, which leaves out the start of a cluster.
# Then shows one run's plan (shards, merge levels, bytes of the lists each
# level made) and checks that every run made the same list as the harvest.
#   bench/cluster.sh BUILD_DIR
# The folder comes from bench/inside.sh (bench/corpus/folder-20k).
set -euo pipefail

BUILD=$(cd "${1:?usage: bench/cluster.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
CORPUS=$HERE/corpus
OUT=$CORPUS/results
FOLDER=$CORPUS/folder-20k
HARVEST=$BUILD/tamberlin-harvest
DRIVER=$HERE/../scripts/tamberlin-cluster
read -r -a RUNS <<<"${BENCH_RUNS:---warmup 1 --runs 3}"
NO_CAP=2147483647
WORKERS=2

[ -x "$HARVEST" ] || { echo "missing $HARVEST: build first" >&2; exit 1; }
[ -d "$FOLDER" ] || { echo "missing $FOLDER: run bench/inside.sh $1 first" >&2; exit 1; }
for tool in hyperfine dask-scheduler dask-worker setpriv; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done
mkdir -p "$OUT"

# A scheduler and its workers for the cluster-running case; they die with this
# script (setpriv), and are stopped at its end.
work=$(mktemp -d)
pids=()
stop_cluster() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop_cluster EXIT
setpriv --pdeathsig KILL -- dask-scheduler --host 127.0.0.1 --port 0 \
  --dashboard-address 127.0.0.1:0 --scheduler-file "$work/scheduler.json" \
  >"$work/scheduler.log" 2>&1 &
pids+=($!)
for _ in $(seq 600); do [ -s "$work/scheduler.json" ] && break; sleep 0.1; done
scheduler=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["address"])' \
  "$work/scheduler.json")
for number in $(seq "$WORKERS"); do
  setpriv --pdeathsig KILL -- dask-worker --scheduler-file "$work/scheduler.json" \
    --host 127.0.0.1 --nthreads 1 --no-dashboard --local-directory "$work/worker-$number" \
    >"$work/worker-$number.log" 2>&1 &
  pids+=($!)
done

echo "== folder of small files, $(du -sh "$FOLDER" | cut -f1), load average $(cut -d' ' -f1-3 /proc/loadavg)"
DRIVE="$DRIVER --harvester $HARVEST -q -R"
hyperfine "${RUNS[@]}" --style basic --export-json "$OUT/cluster.json" \
  -n harvest-R "$HARVEST -q -R --listmax $NO_CAP -o $OUT/cluster-harvest.txt $FOLDER" \
  -n cluster-local "$DRIVE --workers $WORKERS -o $OUT/cluster-local.txt $FOLDER" \
  -n cluster-running "$DRIVE --scheduler $scheduler -o $OUT/cluster-running.txt $FOLDER" \
  >"$OUT/cluster.log"
python3 - "$OUT/cluster.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
for name, r in results.items():
    print(f"  {name:<16} median {r['median']:7.2f} s   (min {r['min']:.2f}, max {r['max']:.2f})"
          f"   cpu of the command {r['user'] + r['system']:.2f} s")
base = results["harvest-R"]["median"]
for name in ("cluster-local", "cluster-running"):
    print(f"  {name} / harvest-R: {results[name]['median'] / base:.2f}x")
PY
echo "  load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== one run against the running cluster, as the driver reports it"
$DRIVER --harvester "$HARVEST" --scheduler "$scheduler" -R -o "$OUT/cluster-running.txt" "$FOLDER" 2>&1 |
  sed 's/^/  /'
for run in local running; do
  cmp -s "$OUT/cluster-harvest.txt" "$OUT/cluster-$run.txt" ||
    echo "  WARNING: cluster-$run made another list than one harvest" >&2
done
echo "  list: $(wc -l <"$OUT/cluster-harvest.txt") addresses, $(du -h "$OUT/cluster-harvest.txt" | cut -f1)"
