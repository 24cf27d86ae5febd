# The configure and test steps that run.sh and test.sh share; sourced, not run.
#
# Both scripts use the one build folder, so each states every option it
# relies on instead of trusting what the folder's cache holds from the other
# script or from a hand-made configure.

# The jobs a build or test run may use: TORVEK_JOBS, else every core.
torvek_jobs() {
  echo "${TORVEK_JOBS:-$(nproc)}"
}

# Configures $1 to build the editor itself. Optimised without debug
# information: the editor runs as fast, and this folder, the test command's
# biggest build, takes a quarter less time to build than with it.
torvek_configure_program() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DTORVEK_MODEL_ONLY=OFF -DTORVEK_SANITIZE=OFF -DTORVEK_FUZZ=OFF \
    -DTORVEK_PRECOMPILE_HEADERS=OFF >/dev/null
}

# Configures $1 to build the editor with every test and benchmark.
torvek_configure_everything() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DTORVEK_MODEL_ONLY=OFF -DTORVEK_SANITIZE=OFF -DTORVEK_FUZZ=OFF -DTORVEK_BUILD_TESTS=ON \
    -DTORVEK_BUILD_BENCH=ON -DTORVEK_PRECOMPILE_HEADERS=OFF >/dev/null
}

# When the compiler of a configured folder changes, CMake starts its cache
# afresh and drops some of the options given with the change; a folder $1
# configured with another compiler than $2 is therefore made afresh.
torvek_forget_other_compiler() {
  local cache="$1/CMakeCache.txt" compiler
  [ -f "$cache" ] || return 0
  compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")"
  if [ "$(basename "$compiler")" != "$2" ]; then
    rm -rf "$cache" "$1/CMakeFiles"
  fi
}

# Configures $1 to build the whole program, windows and every test included,
# under AddressSanitizer and UndefinedBehaviorSanitizer. Built by clang
# without optimisation, with line tables only (all that the sanitizers'
# reports need) and precompiled headers: building and testing so takes a
# third of the time GCC's debug build takes, and less than at -O1, whose
# faster tests do not make up for its slower build.
torvek_configure_sanitized() {
  torvek_forget_other_compiler "$1" clang++
  cmake -S . -B "$1" -DCMAKE_CXX_COMPILER=clang++ -DTORVEK_SANITIZE=ON -DTORVEK_MODEL_ONLY=OFF -DTORVEK_FUZZ=OFF \
    -DTORVEK_BUILD_TESTS=ON -DTORVEK_BUILD_BENCH=OFF -DTORVEK_PRECOMPILE_HEADERS=ON -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -gline-tables-only" >/dev/null
}

# Configures $1 to build the fuzz targets of the file readers with clang, and
# their short runs as its tests (TORVEK_FUZZ_SMOKE_SECONDS each).
torvek_configure_fuzz() {
  cmake -S . -B "$1" -DCMAKE_CXX_COMPILER=clang++ -DTORVEK_FUZZ=ON -DTORVEK_MODEL_ONLY=ON -DTORVEK_SANITIZE=OFF \
    -DTORVEK_BUILD_TESTS=OFF -DTORVEK_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTORVEK_FUZZ_SMOKE_SECONDS="${TORVEK_FUZZ_SMOKE_SECONDS:-3}" >/dev/null
}

# Runs every test of the build folder $1 with $2 jobs, then lists the test
# cases that were skipped; the status is the run's. A folder that holds no
# test fails: a run that tested nothing must never read as a pass.
torvek_run_tests() {
  local status=0
  (cd "$1" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --no-tests=error -j"$2") || status=$?
  torvek_list_skipped "$1"
  return "$status"
}

# Prints how many test cases the last run in the build folder $1 skipped,
# and which, each with the ctest test it ran in and the reason it gave: a
# GoogleTest case skipped inside a test that passed shows nowhere else. Read
# from ctest's log of the run, which holds every test's whole output.
torvek_list_skipped() {
  local log="$1/Testing/Temporary/LastTest.log"
  [ -f "$log" ] || return 0
  awk '
    /^[0-9]+\/[0-9]+ Testing: / { test = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", test); next }
    /^\[ RUN      \] / { telling = 0; reason = ""; next }
    /: Skipped$/ { telling = 1; reason = ""; next }
    /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ {
      skipped[++n] = "  " test ": " $4 (reason == "" ? "" : ": " reason)
      telling = 0
      next
    }
    telling && NF { reason = reason == "" ? $0 : reason " " $0 }
    END {
      print "Skipped test cases: " (n ? n : "none")
      for (i = 1; i <= n; i++) print skipped[i]
    }' "$log"
}
