#!/usr/bin/env bash
# Runs the benchmarks and pairs them into ratios against their floors.
#   tools/bench.sh [build-dir]          full mode (repetitions, the medians compared)
#   tools/bench.sh --short [build-dir]  one repetition, small minimum time (CI: keeps them from rotting)
# Goals: headless frame <= 3x the full-screen copy at both sizes; round tick <= 2% of 16.7 ms;
# pack load >= 70% of the raw read speed; in a real window (the benchmark starts a virtual X
# server when there is no display): steady frame <= 2x the window copy, the first frame after
# a new picture <= 10x; the paced round presents at the pacing controller's balance (+-15%) at
# GameSpeed 4 and 10, with CPU of the whole process per presented frame <= 2x the copy
# presented at the same pace; the built game takes at most 6 s from a new game's save dialog
# to its first round frame, and at most 6 s from the title's STORY to the same frame (shown
# beside the new game's, as a ratio). Exits 1 when a benchmark fails to run (not on a goal);
# the window rows are left out, with a note, when no display can be had at all.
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
WOUT=$(mktemp)
trap 'rm -f "$OUT" "$WOUT"' EXIT
FILTER='BM_(RoundFrame|FullScreenCopy|RoundTick|PackLoad|PackLoadParked|RawRead|StartUp)'
WFILTER='BM_(WindowFrameWarm|WindowFrameCold|WindowCopyWarm|WindowCopyCold|RoundPacing|WindowCopyPaced|NewGameToRound|StoryToRound)/'
if [ "$SHORT" = 1 ]; then
  # One run (the sample data is written once), the window rows at 1024x768 and speed 4 only.
  VANTLEAF_BENCH_PACING_FRAMES=10 "$BIN" \
    --benchmark_filter="$FILTER|BM_(WindowFrameWarm|WindowFrameCold|WindowCopyWarm)/1024/|BM_(RoundPacing|WindowCopyPaced)/4/|BM_(NewGameToRound|StoryToRound)/" \
    --benchmark_repetitions=1 --benchmark_min_time=0.05 \
    --benchmark_format=json --benchmark_out="$OUT" --benchmark_out_format=json >/dev/null 2>&1
  echo '{"benchmarks": []}' > "$WOUT"
else
  "$BIN" --benchmark_filter="$FILTER" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.5 --benchmark_format=json --benchmark_out="$OUT" --benchmark_out_format=json >/dev/null
  "$BIN" --benchmark_filter="$WFILTER" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.5 --benchmark_format=json --benchmark_out="$WOUT" --benchmark_out_format=json \
    >/dev/null 2>&1
fi
python3 - "$SHORT" "$OUT" "$WOUT" <<'PY'
import json, sys
short = sys.argv[1] == "1"
t, c = {}, {}
nodisplay = None
for path in sys.argv[2:]:
    for b in json.load(open(path))["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            msg = b.get("error_message", "")
            if msg.startswith("no display"):
                nodisplay = msg
                continue
            print(f"{b['name']}: {msg}", file=sys.stderr); sys.exit(1)
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        t[name] = b["real_time"] * unit
        c[name] = b
def need(n):
    if n not in t: print(f"missing {n}", file=sys.stderr); sys.exit(1)
    return t[n]
def counter(n, k):
    need(n)
    return float(c[n][k])
def find(prefix):
    for n in t:
        if n.startswith(prefix): return n
    if short: return None  # the short run has the window rows at one size and one speed
    print(f"missing {prefix}", file=sys.stderr); sys.exit(1)
rows = []
for size in ("1024/768", "1920/1080"):
    f, cp = need(f"BM_RoundFrame/{size}"), need(f"BM_FullScreenCopy/{size}")
    rows.append((f"frame {size.replace('/', 'x')} / full-screen copy", f"{f*1e6:.0f} us / {cp*1e6:.0f} us", f"{f/cp:.2f}x", "<= 3x", f/cp <= 3))
tick = need("BM_RoundTick")
rows.append(("round tick / 16.7 ms", f"{tick*1e6:.1f} us", f"{tick/16.7e-3*100:.2f}%", "<= 2%", tick/16.7e-3 <= 0.02))
p, r = need("BM_PackLoad"), need("BM_RawRead")
rows.append(("pack load speed / raw read speed", f"{p*1e6:.0f} us / {r*1e6:.0f} us", f"{r/p*100:.0f}%", ">= 70%", r/p >= 0.70))
q = need("BM_PackLoadParked")
rows.append(("  the same, loader threads parked", f"{q*1e6:.0f} us / {r*1e6:.0f} us", f"{r/q*100:.0f}%", "-", True))
s = need("BM_StartUp")
rows.append(("start-up to the first title frame", f"{s*1e3:.1f} ms", "-", "-", True))
if nodisplay and not any(n.startswith("BM_Window") for n in t):
    rows.append(("window rows", nodisplay[:24], "-", "-", True))
else:
    for size in ("1024/768", "1920/1080"):
        wx = size.replace('/', 'x')
        copy = find(f"BM_WindowCopyWarm/{size}")
        if copy is None: continue
        cv = t[copy]
        for kind, goal in (("Warm", 2), ("Cold", 10)):
            fr = find(f"BM_WindowFrame{kind}/{size}")
            fv = t[fr]
            what = "steady" if kind == "Warm" else "cold"
            rows.append((f"window frame {wx}, {what} / window copy", f"{fv*1e6:.0f} us / {cv*1e6:.0f} us", f"{fv/cv:.2f}x", f"<= {goal}x", fv/cv <= goal))
        fw = find(f"BM_WindowFrameWarm/{size}")
        a, b = counter(fw, "cpu_ms"), counter(copy, "cpu_ms")
        rows.append((f"  CPU per frame {wx}, frame / copy", f"{a:.1f} ms / {b:.1f} ms", f"{a/b:.2f}x", "-", True))
    for speed in (4, 10):
        pr = find(f"BM_RoundPacing/{speed}/")
        if pr is None: continue
        got, bal = counter(pr, "presents_per_s"), counter(pr, "balance_per_s")
        rows.append((f"round presents a second, speed {speed} / balance", f"{got:.1f} / {bal:.1f}", f"{got/bal*100:.0f}%", "85-115%", 0.85 <= got/bal <= 1.15))
        cp = find(f"BM_WindowCopyPaced/{speed}/")
        a, b = counter(pr, "cpu_ms"), counter(cp, "cpu_ms")
        rows.append((f"  CPU per present, speed {speed} / paced copy", f"{a:.1f} ms / {b:.1f} ms", f"{a/b:.2f}x", "<= 2x", a/b <= 2))
    ng = find("BM_NewGameToRound/")
    if ng is not None:
        v = t[ng]
        rows.append(("new game, save dialog's OK to the round", f"{v*1e3:.0f} ms", "-", "<= 6 s", v <= 6.0))
        q, d = counter(ng, "question_ms"), counter(ng, "dialog_ms")
        rows.append(("  choice to question, yes to save dialog", f"{q:.0f} ms / {d:.0f} ms", "-", "-", True))
    st = find("BM_StoryToRound/")
    if st is not None:
        v = t[st]
        times, ratio = f"{v*1e3:.0f} ms", "-"
        if ng is not None:
            times, ratio = f"{v*1e3:.0f} ms / {t[ng]*1e3:.0f} ms", f"{v/t[ng]:.2f}x"
        rows.append(("STORY, the choice to the round / new game", times, ratio, "<= 6 s", v <= 6.0))
print(f"| {'measure':48} | {'times':24} | {'ratio':8} | {'goal':7} | ok |")
print(f"|{'-'*50}|{'-'*26}|{'-'*10}|{'-'*9}|----|")
for m, times, ratio, goal, ok in rows:
    print(f"| {m:48} | {times:24} | {ratio:8} | {goal:7} | {'yes' if ok else 'NO ':3}|")
PY
