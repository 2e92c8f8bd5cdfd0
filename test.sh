#!/usr/bin/env bash
# Installs what the build needs, builds (plain and with sanitizers) and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
vl_install_packages

JOBS=$(nproc)
WERROR=ON

echo "== Release build and tests"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTLEAF_WERROR=$WERROR -DVANTLEAF_BENCH=ON >/dev/null
cmake --build build/release -j "$JOBS"
ctest --test-dir build/release -j "$JOBS" --output-on-failure --timeout 300

echo "== Benchmarks, short mode (one repetition; the full run is tools/bench.sh by hand)"
tools/bench.sh --short build/release

echo "== Address + undefined sanitizer build and tests"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTLEAF_WERROR=$WERROR -DVANTLEAF_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan -j "$JOBS" --output-on-failure --timeout 600

echo "== Thread sanitizer: threading tests"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTLEAF_WERROR=$WERROR -DVANTLEAF_TSAN=ON >/dev/null
# Only the test programs that hold threading tests (a test whose name says "Thread") are built.
TSAN_TARGETS=""
for dir in tests/*/; do
  name=$(basename "$dir")
  [ "$name" = harness ] && continue
  # One grep, no pipe: under pipefail an early-exiting `grep -q` would fail its writer at random.
  if grep -qE '^\s*(TEST|TEST_F|TEST_P)\(.*Thread' "$dir"*.cpp 2>/dev/null; then
    TSAN_TARGETS="$TSAN_TARGETS test_$name"
  fi
done
cmake --build build/tsan -j "$JOBS" --target $TSAN_TARGETS
# Every threading test the full build knows must be in the sanitizer's run too.
count_thread_tests() { ctest --test-dir "$1" -N -R 'Thread' | sed -n 's/^Total Tests: //p'; }
if [ "$(count_thread_tests build/tsan)" != "$(count_thread_tests build/release)" ]; then
  echo "the thread sanitizer build misses threading tests: $(count_thread_tests build/tsan) of $(count_thread_tests build/release)" >&2
  exit 1
fi
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build/tsan -j "$JOBS" --output-on-failure --timeout 600 -R 'Thread'

echo "== Fuzz targets over the sanitizer build: every stored input, then a fixed exploration (random long runs: tools/fuzz.sh by hand)"
tools/fuzz.sh --ci
