#!/usr/bin/env bash
# Rewrites the golden frames under tests/ from the current build, on purpose only.
# Usage: tools/update_golden.sh [build-dir]   (default build/rel). Review the new pictures before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/rel}"
for t in "$build"/test_render "$build"/test_territory; do
    VANTLEAF_SOURCE_DIR="$PWD" VANTLEAF_UPDATE_GOLDEN=1 "$t" --gtest_filter='*Golden*' >/dev/null || true
done
git status --short tests | grep -i golden || echo "no golden frame changed"
