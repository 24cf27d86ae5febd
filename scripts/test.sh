#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole
# suite once, then the plain library's tests (which hold every file reader)
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="${TORVEK_JOBS:-$(nproc)}"

cmake -S . -B build >/dev/null
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DTORVEK_SANITIZE=ON -DTORVEK_MODEL_ONLY=ON -DTORVEK_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")
