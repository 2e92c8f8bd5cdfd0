#!/usr/bin/env bash
# Runs the benchmarks and pairs them into ratios against their floors.
#   tools/bench.sh [build-dir]          full mode (repetitions, the medians compared)
#   tools/bench.sh --short [build-dir]  one repetition, small minimum time (CI: keeps them from rotting)
# Goals: frame <= 3x the full-screen copy at both sizes; round tick <= 2% of 16.7 ms;
# pack load >= 70% of the raw read speed. Exits 1 when a benchmark fails to run (not on a goal).
set -euo pipefail
cd "$(dirname "$0")/.."
SHORT=0
if [ "${1:-}" = "--short" ]; then SHORT=1; shift; fi
BUILD=${1:-build/release}
BIN="$BUILD/vantleaf_bench"
if [ ! -x "$BIN" ]; then
  echo "no $BIN: configure with -DVANTLEAF_BENCH=ON and build first" >&2
  exit 1
fi
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
FILTER='BM_(RoundFrame|FullScreenCopy|RoundTick|PackLoad|PackLoadParked|RawRead|StartUp)'
if [ "$SHORT" = 1 ]; then
  "$BIN" --benchmark_filter="$FILTER" --benchmark_repetitions=1 --benchmark_min_time=0.05 \
    --benchmark_format=json --benchmark_out="$OUT" --benchmark_out_format=json >/dev/null
else
  "$BIN" --benchmark_filter="$FILTER" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.5 --benchmark_format=json --benchmark_out="$OUT" --benchmark_out_format=json >/dev/null
fi
python3 - "$OUT" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
t = {}
for b in data["benchmarks"]:
    if b.get("error_occurred"):
        print(f"{b['name']}: {b.get('error_message')}", file=sys.stderr); sys.exit(1)
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
        continue
    name = b.get("run_name", b["name"])
    unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    t[name] = b["real_time"] * unit
def need(n):
    if n not in t: print(f"missing {n}", file=sys.stderr); sys.exit(1)
    return t[n]
rows = []
for size in ("1024/768", "1920/1080"):
    f, c = need(f"BM_RoundFrame/{size}"), need(f"BM_FullScreenCopy/{size}")
    rows.append((f"frame {size.replace('/', 'x')} / full-screen copy", f"{f*1e6:.0f} us / {c*1e6:.0f} us", f"{f/c:.2f}x", "<= 3x", f/c <= 3))
tick = need("BM_RoundTick")
rows.append(("round tick / 16.7 ms", f"{tick*1e6:.1f} us", f"{tick/16.7e-3*100:.2f}%", "<= 2%", tick/16.7e-3 <= 0.02))
p, r = need("BM_PackLoad"), need("BM_RawRead")
rows.append(("pack load speed / raw read speed", f"{p*1e6:.0f} us / {r*1e6:.0f} us", f"{r/p*100:.0f}%", ">= 70%", r/p >= 0.70))
q = need("BM_PackLoadParked")
rows.append(("  the same, loader threads parked", f"{q*1e6:.0f} us / {r*1e6:.0f} us", f"{r/q*100:.0f}%", "-", True))
s = need("BM_StartUp")
rows.append(("start-up to the first title frame", f"{s*1e3:.1f} ms", "-", "-", True))
print(f"| {'measure':38} | {'times':24} | {'ratio':8} | {'goal':6} | ok |")
print(f"|{'-'*40}|{'-'*26}|{'-'*10}|{'-'*8}|----|")
for m, times, ratio, goal, ok in rows:
    print(f"| {m:38} | {times:24} | {ratio:8} | {goal:6} | {'yes' if ok else 'NO ':3}|")
PY
