#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DTORVEK_BUILD_TESTS=OFF -DTORVEK_BUILD_BENCH=OFF >/dev/null
cmake --build build --target torvek -j"$(nproc)"
exec ./build/torvek "$@"
