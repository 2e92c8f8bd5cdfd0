#!/bin/sh
# Builds the fuzz targets of the pack loader and of the box and hit-effect file readers with clang's libFuzzer (address and undefined-behaviour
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
# The box and hit-effect readers: their parsers and the box arithmetic only.
HIT_SOURCES="$ROOT/src/combat/HitFiles.cpp"
# The layer and stage-object line parsers only.
LAYER_SOURCES="$ROOT/src/render/LayerFiles.cpp"
for target in pack_fuzz index_fuzz hitfile_fuzz layerfile_fuzz; do
    srcs="$SOURCES"
    [ "$target" = hitfile_fuzz ] && srcs="$HIT_SOURCES"
    [ "$target" = layerfile_fuzz ] && srcs="$LAYER_SOURCES"
    echo "== building $target"
    "$CXX" $FLAGS -o "$OUT/$target" "$ROOT/fuzz/$target.cpp" $srcs -lpthread

    corpus="$OUT/corpus_$target"
    mkdir -p "$corpus"
    # Seeds: sound packs, a zero size, a negative and a huge size, a long name.
    printf 'a 3\r\nb 4\r\nc 0\r\n' > "$corpus/seed_index1"
    printf 'x 10\r\ny -5\r\nz 99999999999\r\n' > "$corpus/seed_index2"
    printf 'n%0300d 2\r\nq 1' 0 > "$corpus/seed_index3"
    printf '\016\000a 3\r\nb 4\r\naaabbbbcc' > "$corpus/seed_pack1"
    # Box files and hit-effect lines: whole, short, negative, huge and broken.
    printf '20 80 10 30\r\n-1 0 0 0\r\n10 90 5 40\r\n40 40 10 10\r\n0 0 0 0\r\n' > "$corpus/seed_box1"
    printf '3 -5 -1 -1 12 4 7 6\r\n' > "$corpus/seed_ept1"
    printf '99999999999 -99999999999 2147483647 -2147483648 1 2' > "$corpus/seed_box2"
    printf '1 2 3 4-' > "$corpus/seed_box3"
    # Layer and object lines: whole, short, huge, not-a-number scale.
    printf '0 0 0 0 1024 768 1.0 0 0\r\n' > "$corpus/seed_layer1"
    printf '10 20 0 800 60 900 nan 45 3 1' > "$corpus/seed_layer2"
    printf '2147483647 -2147483648 0 0 99999999999 5 1e39 9 9 9' > "$corpus/seed_layer3"

    echo "== running $target for ${SECONDS_EACH}s"
    if ! (cd "$OUT" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
          "./$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"); then
        echo "!! $target crashed (see the crash-* file in $OUT)" >&2
        status=1
    fi
done
exit $status
