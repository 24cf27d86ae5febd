#!/usr/bin/env bash
# The test command must build and run every test whatever configured the
# shared build folder before (the run command among others), and must fail
# when a folder holds no test. Usage: BuildStepsTest.sh <source folder>
set -euo pipefail
cd "$1"
source scripts/build-steps.sh
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# A fresh folder configured without tests (as an earlier run command did),
# then by the run command, then by the test command.
cmake -S . -B "$scratch/shared" -DTORVEK_BUILD_TESTS=OFF -DTORVEK_BUILD_BENCH=OFF >/dev/null
torvek_configure_program "$scratch/shared"
torvek_configure_everything "$scratch/shared"
listed="$(cd "$scratch/shared" && ctest -N)"
for test in model_tests gui_tests; do
  if ! grep -q " $test\$" <<<"$listed"; then
    echo "FAIL: $test is not run after the run command configured the folder" >&2
    echo "$listed" >&2
    exit 1
  fi
done

# The sanitizer folder as earlier test commands left it (the plain library
# alone, by the default compiler), then configured by the test command: the
# whole program and its tests, by clang, with every option it states.
cmake -S . -B "$scratch/sanitized" -DTORVEK_SANITIZE=ON -DTORVEK_MODEL_ONLY=ON -DTORVEK_BUILD_TESTS=ON \
  -DTORVEK_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
torvek_configure_sanitized "$scratch/sanitized"
listed="$(cd "$scratch/sanitized" && ctest -N)"
for test in model_tests gui_tests gui_tests_scaled gui_tests_small_screen; do
  if ! grep -q " $test\$" <<<"$listed"; then
    echo "FAIL: $test is not run under the sanitizers" >&2
    exit 1
  fi
done
for setting in "CMAKE_CXX_COMPILER:.*clang++" "TORVEK_SANITIZE:BOOL=ON" "TORVEK_PRECOMPILE_HEADERS:BOOL=ON" \
  "CMAKE_CXX_FLAGS_DEBUG:STRING=-O0 -gline-tables-only"; do
  if ! grep -qx "$setting" "$scratch/sanitized/CMakeCache.txt"; then
    echo "FAIL: the sanitizer folder lacks $setting" >&2
    exit 1
  fi
done

# A folder without tests: the test step must fail, not pass quietly.
cmake -S . -B "$scratch/none" -DTORVEK_MODEL_ONLY=ON -DTORVEK_BUILD_TESTS=OFF -DTORVEK_BUILD_BENCH=OFF >/dev/null
if torvek_run_tests "$scratch/none" 1 >/dev/null 2>&1; then
  echo "FAIL: a test run without tests passed" >&2
  exit 1
fi
# A run lists the test cases skipped inside its tests, each with its test
# and reason, and keeps the run's status.
mkdir "$scratch/skips"
printf '%s\n' '[ RUN      ] Suite.Skips' 'Case.cpp:12: Skipped' 'cannot be tried here' '' \
  '[  SKIPPED ] Suite.Skips (0 ms)' '[ RUN      ] Suite.Runs' '[       OK ] Suite.Runs (0 ms)' \
  '[  SKIPPED ] 1 test, listed below:' '[  SKIPPED ] Suite.Skips' >"$scratch/skips/said"
cat >"$scratch/skips/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.22)
project(skips NONE)
enable_testing()
add_test(NAME passes_with_a_skip COMMAND cat "$scratch/skips/said")
add_test(NAME fails COMMAND false)
EOF
cmake -S "$scratch/skips" -B "$scratch/skips/build" >/dev/null
status=0
said="$(torvek_run_tests "$scratch/skips/build" 2 2>&1)" || status=$?
if [ "$status" -eq 0 ]; then
  echo "FAIL: a run with a failing test passed" >&2
  exit 1
fi
for line in "Skipped test cases: 1" "  passes_with_a_skip: Suite.Skips: cannot be tried here"; do
  if ! grep -qxF "$line" <<<"$said"; then
    echo "FAIL: the run does not list its skipped case (\"$line\"):" >&2
    echo "$said" >&2
    exit 1
  fi
done

echo "build steps: every test is configured, also under the sanitizers, no tests fail the run, and skipped cases are listed"
