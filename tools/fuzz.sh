#!/bin/sh
# Builds the libFuzzer targets of the data readers (fuzz/*_fuzz.cpp, each over the game's own
# reading code, with the address and undefined-behaviour sanitizers) with clang through CMake,
# and runs each for a bounded time on its seed corpus (fuzz/corpus/<target>). Exits non-zero
# when a target crashes, hangs or reports; the input that did it is left in $OUT.
#   tools/fuzz.sh [seconds per target, default 4] [target ...]
#   FUZZ_RUNS=1000000 tools/fuzz.sh 0 save_fuzz     # a given number of inputs instead of a time
# The CI run (the default) keeps every target to a few seconds, the whole set (19 targets) within
# two minutes. The scratch folders of the targets go to /dev/shm where there is one.
# New inputs go to a work copy of the corpus under $OUT; the repository's corpus stays small:
# copy what a long run found worth keeping (and every crash, as a regression input) by hand.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="${FUZZ_OUT:-$ROOT/build/fuzz}"
SECONDS_EACH="${1:-4}"
[ $# -gt 0 ] && shift
CC_FUZZ="${CC_FUZZ:-clang}"
CXX_FUZZ="${CXX_FUZZ:-clang++}"
JOBS="${FUZZ_JOBS:-4}"

echo "== building the fuzz targets in $OUT"
CC="$CC_FUZZ" CXX="$CXX_FUZZ" cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTLEAF_FUZZ=ON -DVANTLEAF_TESTS=OFF >/dev/null
cmake --build "$OUT" -j"$JOBS"

if [ $# -gt 0 ]; then
    TARGETS="$*"
else
    TARGETS=$(cd "$ROOT/fuzz" && ls *_fuzz.cpp | sed 's/\.cpp$//')
fi

limit="-max_total_time=$SECONDS_EACH"
[ -n "${FUZZ_RUNS:-}" ] && limit="-runs=$FUZZ_RUNS"

status=0
for target in $TARGETS; do
    corpus="$OUT/corpus/$target"
    mkdir -p "$corpus"
    [ -d "$ROOT/fuzz/corpus/$target" ] && cp -f "$ROOT/fuzz/corpus/$target"/* "$corpus"/ 2>/dev/null || true
    echo "== running $target ($limit)"
    # Absolute paths: a target may make a scratch folder its current directory.
    if ! (cd "$OUT" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
          SDL_AUDIODRIVER=dummy "./$target" $limit -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
          -artifact_prefix="$OUT/$target-" "$corpus" 2>"$OUT/$target.log"); then
        tail -n 40 "$OUT/$target.log" >&2
        echo "!! $target failed (the input is $OUT/$target-crash-*, -timeout-* or -leak-*)" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$OUT/$target.log" | tail -n 1
    fi
done
exit $status
