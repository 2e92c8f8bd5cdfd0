#!/usr/bin/env bash
# Installs what the game needs, builds it in Release, builds the sample data and starts the game inside it.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
vl_install_packages
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTLEAF_TESTS=OFF >/dev/null
cmake --build build/play -j "$(nproc)"
DATA="$PWD/data"
./build/play/vantleaf_sampledata "$DATA"
cd "$DATA"
exec "$OLDPWD/build/play/vantleaf"
