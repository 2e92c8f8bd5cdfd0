#!/bin/sh
# Builds the pack loader's fuzz targets with clang's libFuzzer (address and undefined-behaviour
# sanitizers) and runs each for a bounded time. Exits non-zero when a target crashes.
#   tools/fuzz.sh [seconds per target, default 20]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="${FUZZ_OUT:-$ROOT/build/fuzz}"
SECONDS_EACH="${1:-20}"
CXX="${CXX_FUZZ:-clang++}"
mkdir -p "$OUT"

# Only what the loader needs: the cache and the platform's file and text layers.
SOURCES="$ROOT/fuzz/StubMessageBox.cpp $ROOT/src/shell/FileCache.cpp $ROOT/src/platform/Files.cpp $ROOT/src/platform/Text.cpp"
FLAGS="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -I$ROOT/src -I$ROOT/fuzz"

status=0
for target in pack_fuzz index_fuzz; do
    echo "== building $target"
    "$CXX" $FLAGS -o "$OUT/$target" "$ROOT/fuzz/$target.cpp" $SOURCES -lpthread

    corpus="$OUT/corpus_$target"
    mkdir -p "$corpus"
    # Seeds: sound packs, a zero size, a negative and a huge size, a long name.
    printf 'a 3\r\nb 4\r\nc 0\r\n' > "$corpus/seed_index1"
    printf 'x 10\r\ny -5\r\nz 99999999999\r\n' > "$corpus/seed_index2"
    printf 'n%0300d 2\r\nq 1' 0 > "$corpus/seed_index3"
    printf '\016\000a 3\r\nb 4\r\naaabbbbcc' > "$corpus/seed_pack1"

    echo "== running $target for ${SECONDS_EACH}s"
    if ! (cd "$OUT" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
          "./$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"); then
        echo "!! $target crashed (see the crash-* file in $OUT)" >&2
        status=1
    fi
done
exit $status
