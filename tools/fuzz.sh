#!/bin/sh
# Fuzzing of the data readers (fuzz/*_fuzz.cpp: each target runs the game's own reading code on
# its input, under the address and undefined-behaviour sanitizers). Two ways:
#
#   tools/fuzz.sh --ci [target ...]
#       What ./test.sh runs; the same verdict on every run of one commit. The targets are built
#       with the sanitizer build (build/asan, or $FUZZ_CI_BUILD) as <name>_replay, a plain driver
#       that runs each file it is given once. For each target: every input of its repository
#       corpus (fuzz/corpus/<target>, the regress_* inputs among them) is run once, then a short
#       exploration: a fixed number (FUZZ_CI_RUNS, default 2000) of mutants of those inputs made
#       with a fixed seed (tools/fuzz_mutate.py), each run once. Targets run side by side.
#
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
#       By hand: libFuzzer's random exploration (a new seed each run) for a time, or for a number
#       of inputs: FUZZ_RUNS=1000000 tools/fuzz.sh 0 save_fuzz. Builds the targets with clang and
#       libFuzzer in $OUT. New inputs gather in a work copy of the corpus under $OUT; the
#       repository corpus stays small. What such a run finds (every crash, hang or leak) comes back
#       as fuzz/corpus/<target>/regress_<what> with a unit test of the mend, so that the CI run
#       replays it from then on.
#
# Exits non-zero when a target crashes, hangs or reports; the input that did it is named in the
# target's log under $OUT (by hand: left in $OUT as <target>-crash-*, -timeout-* or -leak-*).
# The scratch folders of the targets go to /dev/shm where there is one.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# File lists are sorted the same way on every machine (a target may keep state between inputs).
LC_ALL=C
export LC_ALL
JOBS="${FUZZ_JOBS:-$(nproc)}"
CI_RUNS="${FUZZ_CI_RUNS:-2000}"
CI_BUILD="${FUZZ_CI_BUILD:-$ROOT/build/asan}"

all_targets() { (cd "$ROOT/fuzz" && ls *_fuzz.cpp | sed 's/\.cpp$//'); }

# One target of the CI run (called by --ci, a target per process): its stored inputs, then its
# fixed mutants, each file once through <name>_replay. Its lines go to $OUT/<target>.report.
if [ "${1:-}" = "--ci-one" ]; then
    target=$2 OUT=$3
    replay="$CI_BUILD/$(echo "$target" | sed 's/_fuzz$/_replay/')"
    seeds="$ROOT/fuzz/corpus/$target"
    report="$OUT/$target.report"
    : >"$report"
    run_files() { # step, files...: the log is $OUT/<target>.<step>.log
        step=$1
        shift
        ASAN_OPTIONS=detect_leaks=1:max_allocation_size_mb=2048 \
            UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 SDL_AUDIODRIVER=dummy \
            "$replay" -timeout=120 "$@" 2>"$OUT/$target.$step.log"
    }
    fail() {
        { tail -n 40 "$OUT/$target.$1.log"
          echo "!! $target failed in its $1 on $(sed -n 's/^Running: //p' "$OUT/$target.$1.log" | tail -n 1)"
        } >>"$report"
        exit 1
    }
    if [ -d "$seeds" ] && [ -n "$(ls -A "$seeds")" ]; then
        echo "== $target: replayed $(ls "$seeds" | wc -l) stored inputs" >>"$report"
        # shellcheck disable=SC2046
        run_files replay $(ls -d "$seeds"/*) || fail replay
    fi
    # A short exploration that is the same on every run: a fixed set of mutants of the stored
    # inputs (fixed seed and count, no coverage feedback), each run once. The time-out is generous
    # so a loaded machine never turns a slow input into a finding.
    mutants="$OUT/mutants/$target"
    rm -rf "$mutants"
    python3 "$ROOT/tools/fuzz_mutate.py" "$seeds" "$mutants" "$CI_RUNS" 1
    # shellcheck disable=SC2046
    run_files explore $(ls -d "$mutants"/*) || fail explore
    echo "== $target: explored $(grep -c '^Executed ' "$OUT/$target.explore.log") mutants of the stored inputs (seed 1), no finding" >>"$report"
    exit 0
fi

if [ "${1:-}" = "--ci" ]; then
    shift
    OUT="${FUZZ_OUT:-$ROOT/build/fuzz-ci}"
    TARGETS="${*:-$(all_targets)}"
    if [ ! -f "$CI_BUILD/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$CI_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTLEAF_SANITIZE=ON >/dev/null
    fi
    echo "== building the replay drivers in $CI_BUILD"
    # shellcheck disable=SC2046
    cmake --build "$CI_BUILD" -j"$JOBS" --target $(for t in $TARGETS; do echo "$t" | sed 's/_fuzz$/_replay/'; done)
    rm -rf "$OUT"
    mkdir -p "$OUT"
    # xargs ends with a non-zero status when any target failed; every target still runs.
    # shellcheck disable=SC2086
    status=0
    printf '%s\n' $TARGETS | xargs -P "$JOBS" -I{} "$0" --ci-one {} "$OUT" || status=1
    for target in $TARGETS; do cat "$OUT/$target.report"; done
    exit $status
fi

SECONDS_EACH="${1:-60}"
[ $# -gt 0 ] && shift
OUT="${FUZZ_OUT:-$ROOT/build/fuzz}"
# shellcheck source=tools/packages.sh
. "$ROOT/tools/packages.sh"
vl_install_packages $VL_FUZZ_PACKAGES
CC_FUZZ="${CC_FUZZ:-clang}"
CXX_FUZZ="${CXX_FUZZ:-clang++}"

echo "== building the fuzz targets in $OUT"
CC="$CC_FUZZ" CXX="$CXX_FUZZ" cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTLEAF_FUZZ=ON -DVANTLEAF_TESTS=OFF >/dev/null
cmake --build "$OUT" -j"$JOBS"
TARGETS="${*:-$(all_targets)}"

status=0
for target in $TARGETS; do
    seeds="$ROOT/fuzz/corpus/$target"
    corpus="$OUT/corpus/$target"
    mkdir -p "$corpus"
    [ -d "$seeds" ] && cp -f "$seeds"/* "$corpus"/ 2>/dev/null || true
    limit="-max_total_time=$SECONDS_EACH"
    [ -n "${FUZZ_RUNS:-}" ] && limit="-runs=$FUZZ_RUNS"
    echo "== running $target ($limit)"
    # Absolute paths: a target may make a scratch folder its current directory.
    if (cd "$OUT" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        SDL_AUDIODRIVER=dummy "./$target" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$OUT/$target-" $limit -timeout=10 "$corpus" 2>"$OUT/$target.run.log"); then
        grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$OUT/$target.run.log" | tail -n 1
    else
        tail -n 40 "$OUT/$target.run.log" >&2
        echo "!! $target failed (the input is $OUT/$target-crash-*, -timeout-* or -leak-*)" >&2
        status=1
    fi
done
exit $status
