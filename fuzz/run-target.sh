#!/usr/bin/env bash
# Runs one fuzz target: every seed once, then fuzzing for the given seconds
# from the seeds and the corpus, keeping new inputs in the corpus and
# whatever fails in the findings folder. Prints one summary line; fails when
# anything was found.
# Usage: run-target.sh [--fresh] [--cores N] <target program> <seed folder> <work folder> <seconds>
# --fresh starts from an empty work folder (the test command's short runs).
# --cores N fuzzes in N processes at once (libFuzzer's fork mode: each
# process fuzzes the shared corpus in turns of a few seconds); 1, the
# default, fuzzes in this one process.
set -euo pipefail
fresh=0
cores=1
while [ $# -gt 4 ]; do
  case "$1" in
    --fresh) fresh=1; shift ;;
    --cores) cores="$2"; shift 2 ;;
    *) break ;;
  esac
done
if ! [[ "$cores" =~ ^[1-9][0-9]*$ ]]; then
  echo "run-target.sh: --cores needs a number of processes, not '$cores'" >&2
  exit 2
fi
if [ "$fresh" = 1 ]; then rm -rf "$3"; fi
program="$1"
seeds="$2"
work="$3"
seconds="$4"
name="$(basename "$program")"
name="${name#fuzz_}"
mkdir -p "$work/corpus" "$work/findings"
started="$work/.started"
touch "$started"
# Hangs, leaks, and memory beyond what any reader may take all count as
# findings, like crashes and failed properties. An input takes milliseconds;
# the time limit is generous because on a busy shared machine the sanitizer's
# allocator alone has stalled a run for half a minute.
options=(-timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=512 -detect_leaks=1 -print_final_stats=1
         "-artifact_prefix=$work/findings/")
# TORVEK_FUZZ_RUNS ends a run after that many executions, if the time has
# not run out first.
runs_limit=()
if [ -n "${TORVEK_FUZZ_RUNS:-}" ]; then runs_limit=("-runs=$TORVEK_FUZZ_RUNS"); fi
# Several processes: each is started with the options above and this
# environment. Fork mode would go on after a timeout or running out of
# memory; like one process, it stops at the first finding of any kind.
processes=()
if [ "$cores" -gt 1 ]; then
  processes=("-fork=$cores" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
fi
# A quarantine of 4 MB instead of 256: one input takes well under 1 MB, so a
# use after free within an input is still caught, while the allocator reuses
# its memory instead of faulting in fresh pages for every input, which cost
# the targets more than their own work.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:quarantine_size_mb=4}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed() {
  echo "$name: FAILED ($1); the log ends:"
  tail -n 40 "$2"
  echo "$name: the failing input is in $work/findings/"
  exit 1
}

if ! "$program" "${options[@]}" "$seeds"/* >"$work/seeds.log" 2>&1; then
  failed "on a seed" "$work/seeds.log"
fi
if ! "$program" "${options[@]}" "${processes[@]}" "${runs_limit[@]}" -max_total_time="$seconds" "$work/corpus" \
  "$seeds" >"$work/fuzz.log" 2>&1; then
  failed "while fuzzing" "$work/fuzz.log"
fi
coverageLog="$work/fuzz.log"
if [ "$cores" -gt 1 ]; then
  # The processes' own logs are gone; the parent's lines ("#N: cov: ...")
  # count the executions of every turn that has ended (those still running
  # when the time is up are left out). Its coverage is counted otherwise
  # than one process counts it, so the corpus is read once more in one
  # process for figures that compare with a run on one core.
  runs="$(grep -o '^#[0-9]*: cov:' "$work/fuzz.log" | tail -n 1 | tr -dc '0-9' || true)"
  runs="${runs:-0}"
  coverageLog="$work/coverage.log"
  if ! "$program" "${options[@]}" -runs=0 "$work/corpus" "$seeds" >"$coverageLog" 2>&1; then
    failed "reading the corpus" "$coverageLog"
  fi
else
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/fuzz.log" | tail -n 1 | grep -o '[0-9]*$' || echo 0)"
fi
cov="$(grep -o 'cov: [0-9]*' "$coverageLog" | tail -n 1 | grep -o '[0-9]*$' || echo 0)"
ft="$(grep -o 'ft: [0-9]*' "$coverageLog" | tail -n 1 | grep -o '[0-9]*$' || echo 0)"
corpus="$(find "$work/corpus" -type f | wc -l)"
findings="$(find "$work/findings" -type f -newer "$started" | wc -l)"
seedCount="$(find "$seeds" -type f | wc -l)"
elapsed=$(( $(date +%s) - $(stat -c %Y "$started") ))
summary="$runs executions in ${elapsed} s on $cores core(s), coverage $cov edges, $ft features, corpus $corpus inputs, findings $findings"
echo "$(date -u '+%F %T') $summary" >>"$work/history.log"
total="$(awk '{ sum += $3 } END { print sum }' "$work/history.log")"
echo "$name: $seedCount seeds passed; $summary; $total executions in all runs"
[ "$findings" -eq 0 ] || failed "findings left" "$work/fuzz.log"
