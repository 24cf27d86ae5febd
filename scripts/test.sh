#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole
# suite once, then the whole program again (windows and every test
# included) under AddressSanitizer and UndefinedBehaviorSanitizer with all
# its tests, then every fuzz target of the file readers over its seeds and
# for a few seconds.
# Whatever configured the build folders before, every test is built and run,
# and a run that finds no test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --tests --fuzz
source scripts/build-steps.sh
jobs="$(torvek_jobs)"

torvek_configure_everything build
cmake --build build -j"$jobs"
torvek_run_tests build "$jobs"

torvek_configure_sanitized build-asan
cmake --build build-asan -j"$jobs"
torvek_run_tests build-asan "$jobs"

torvek_configure_fuzz build-fuzz
cmake --build build-fuzz -j"$jobs"
torvek_run_tests build-fuzz "$jobs"
