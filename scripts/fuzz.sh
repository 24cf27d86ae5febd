#!/usr/bin/env bash
# Installs clang when it is missing, builds the fuzz targets of the file
# readers and runs them one after the other: every target, or the one named,
# for SECONDS each (60 by default). Each target keeps the inputs it learns
# from in build-fuzz/campaign/<target>/corpus and what fails in
# .../findings; a line per target gives its executions, coverage and
# findings, and the executions of all its runs so far. Fails when anything
# was found. Each target is fuzzed in as many processes at once as the
# machine has cores, or TORVEK_FUZZ_CORES (at most the cores).
#
# Usage: scripts/fuzz.sh [TARGET] [SECONDS]
#   scripts/fuzz.sh                 every target, 60 s each
#   scripts/fuzz.sh 600             every target, 600 s each
#   scripts/fuzz.sh btd_text 1800   one target for half an hour
#   TORVEK_FUZZ_CORES=4 scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
target=all
seconds=60
if [ $# -ge 1 ]; then
  if [[ "$1" =~ ^[0-9]+$ ]]; then seconds="$1"; else target="${1#fuzz_}"; fi
fi
if [ $# -ge 2 ]; then seconds="$2"; fi
cores="$(nproc)"
if [ -n "${TORVEK_FUZZ_CORES:-}" ]; then
  if ! [[ "$TORVEK_FUZZ_CORES" =~ ^[1-9][0-9]*$ ]]; then
    echo "TORVEK_FUZZ_CORES must be a number of cores, not '$TORVEK_FUZZ_CORES'" >&2
    exit 2
  fi
  cores=$((TORVEK_FUZZ_CORES < cores ? TORVEK_FUZZ_CORES : cores))
fi

./scripts/install-deps.sh --fuzz
source scripts/build-steps.sh
torvek_configure_fuzz build-fuzz
cmake --build build-fuzz -j"$(torvek_jobs)"
bash fuzz/make-seeds.sh build-fuzz/fuzz/torvek_fuzz_seeds build-fuzz/seeds >/dev/null

mapfile -t targets < build-fuzz/fuzz-targets.txt
if [ "$target" != all ]; then
  if ! printf '%s\n' "${targets[@]}" | grep -qx "$target"; then
    echo "No fuzz target '$target'. The targets: ${targets[*]}" >&2
    exit 2
  fi
  targets=("$target")
fi

status=0
for t in "${targets[@]}"; do
  bash fuzz/run-target.sh --cores "$cores" "build-fuzz/fuzz/fuzz_$t" "build-fuzz/seeds/$t" "build-fuzz/campaign/$t" \
    "$seconds" || status=1
done
exit $status
