#!/bin/sh
# Builds the libFuzzer targets of the data readers (fuzz/*_fuzz.cpp, each over the game's own
# reading code, with the address and undefined-behaviour sanitizers) with clang through CMake,
# and runs them. Two ways:
#
#   tools/fuzz.sh --ci [target ...]
#       What ./test.sh runs; the same verdict on every run of one commit. For each target: every
#       input of its repository corpus (fuzz/corpus/<target>, the regress_* inputs among them) is
#       run once, then a short exploration: a fixed number (FUZZ_CI_RUNS, default 2000) of mutants
#       of those inputs made with a fixed seed (tools/fuzz_mutate.py), each run once.
#
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
#       By hand: random exploration (a new seed each run) for a time, or for a number of inputs:
#       FUZZ_RUNS=1000000 tools/fuzz.sh 0 save_fuzz. New inputs gather in a work copy of the corpus
#       under $OUT; the repository corpus stays small. What such a run finds (every crash, hang or
#       leak) comes back as fuzz/corpus/<target>/regress_<what> with a unit test of the mend, so
#       that the CI run replays it from then on.
#
# Exits non-zero when a target crashes, hangs or reports; the input that did it is left in $OUT.
# The scratch folders of the targets go to /dev/shm where there is one.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="${FUZZ_OUT:-$ROOT/build/fuzz}"
CI_MODE=0
if [ "${1:-}" = "--ci" ]; then
    CI_MODE=1
    shift
else
    SECONDS_EACH="${1:-60}"
    [ $# -gt 0 ] && shift
fi
CC_FUZZ="${CC_FUZZ:-clang}"
CXX_FUZZ="${CXX_FUZZ:-clang++}"
JOBS="${FUZZ_JOBS:-$(nproc)}"
CI_RUNS="${FUZZ_CI_RUNS:-2000}"

echo "== building the fuzz targets in $OUT"
CC="$CC_FUZZ" CXX="$CXX_FUZZ" cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTLEAF_FUZZ=ON -DVANTLEAF_TESTS=OFF >/dev/null
cmake --build "$OUT" -j"$JOBS"

if [ $# -gt 0 ]; then
    TARGETS="$*"
else
    TARGETS=$(cd "$ROOT/fuzz" && ls *_fuzz.cpp | sed 's/\.cpp$//')
fi

# Runs one target in $OUT (absolute paths: a target may make a scratch folder its current
# directory); its output goes to $OUT/<target>.<step>.log.
run_target() {
    target=$1 step=$2
    shift 2
    (cd "$OUT" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        SDL_AUDIODRIVER=dummy "./$target" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$OUT/$target-" "$@" 2>"$OUT/$target.$step.log")
}

fail() {
    tail -n 40 "$OUT/$1.$2.log" >&2
    echo "!! $1 failed in its $2 (the input is $OUT/$1-crash-*, -timeout-* or -leak-*, or the replayed file above)" >&2
    status=1
}

status=0
for target in $TARGETS; do
    seeds="$ROOT/fuzz/corpus/$target"
    if [ "$CI_MODE" = 1 ]; then
        # Every stored input once (a list of files is run one by one, no mutation).
        if [ -d "$seeds" ] && [ -n "$(ls -A "$seeds")" ]; then
            echo "== $target: replaying $(ls "$seeds" | wc -l) stored inputs"
            # shellcheck disable=SC2046
            run_target "$target" replay -timeout=120 $(ls -d "$seeds"/*) || { fail "$target" replay; continue; }
        fi
        # A short exploration that is the same on every run: a fixed set of mutants of the stored
        # inputs (fixed seed and count, no coverage feedback), each run once. The time-out is
        # generous so a loaded machine never turns a slow input into a finding.
        mutants="$OUT/ci-mutants/$target"
        rm -rf "$mutants"
        python3 "$ROOT/tools/fuzz_mutate.py" "$seeds" "$mutants" "$CI_RUNS" 1
        echo "== $target: exploring ($CI_RUNS mutants of the stored inputs, seed 1)"
        # shellcheck disable=SC2046
        if run_target "$target" explore -timeout=120 $(ls -d "$mutants"/*); then
            echo "   $(grep -c '^Executed ' "$OUT/$target.explore.log") inputs, no finding"
        else
            fail "$target" explore
        fi
    else
        corpus="$OUT/corpus/$target"
        mkdir -p "$corpus"
        [ -d "$seeds" ] && cp -f "$seeds"/* "$corpus"/ 2>/dev/null || true
        limit="-max_total_time=$SECONDS_EACH"
        [ -n "${FUZZ_RUNS:-}" ] && limit="-runs=$FUZZ_RUNS"
        echo "== running $target ($limit)"
        if run_target "$target" run $limit -timeout=10 "$corpus"; then
            grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$OUT/$target.run.log" | tail -n 1
        else
            fail "$target" run
        fi
    fi
done
exit $status
