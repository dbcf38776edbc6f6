#!/usr/bin/env bash
# Runs every test program of a build whole, in shuffled order and repeated,
# as other projects run them: faults that hide when each case has a process
# of its own (state one test leaves for the next, a test that only passes
# first) show here. Each program runs with the filter of its whole CTest
# run (the cases of zel_test_fresh_process left out), from the build's bin
# folder, on the offscreen Qt platform.
#
#   tools/shuffle-tests.sh [-b BUILD] [-r REPEAT] [-s SEED] [-j JOBS] [REGEX]
#     -b  build folder (default build)          -r  repeats (default 3)
#     -s  first seed (default: a random one)    -j  programs side by side (default 2)
#     REGEX  only the programs whose name matches
# A program that fails is named with its seed and the end of its output;
# the whole output is in BUILD/shuffle/NAME.log. The seed of iteration k is
# SEED + k - 1 (GoogleTest's --gtest_repeat with --gtest_random_seed), so
#   BUILD/bin/NAME --gtest_shuffle --gtest_random_seed=SEED --gtest_repeat=REPEAT
# repeats a failure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
repeat=3
seed=$(((RANDOM << 15 | RANDOM) % 99999 + 1))
jobs=2
while getopts "b:r:s:j:" opt; do
  case "$opt" in
    b) build=$(cd "$OPTARG" && pwd) ;;
    r) repeat=$OPTARG ;;
    s) seed=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,17p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
pattern="${1:-.}"
list="$build/test-programs.txt"
[ -f "$list" ] || { echo "shuffle-tests.sh: no $list (configure and build first)" >&2; exit 2; }
logs="$build/shuffle"
# A sanitizer build's programs run with the leak rules of tools/test.sh's
# run (tools/lsan-toolkit.supp, fast unwinding).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tools/lsan-toolkit.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$logs"
echo "shuffle-tests.sh: seed $seed, $repeat shuffled runs of each program"

run_one() {  # program filter
  local prog="$1" filter="$2" name start status
  name=$(basename "$prog")
  start=$(date +%s)
  status=0
  (cd "$build/bin" && QT_QPA_PLATFORM=offscreen "$prog" "--gtest_filter=$filter" --gtest_shuffle \
     "--gtest_random_seed=$seed" "--gtest_repeat=$repeat") >"$logs/$name.log" 2>&1 || status=$?
  if [ $status -eq 0 ]; then
    echo "ok      $name ($(($(date +%s) - start)) s)"
  else
    echo "FAILED  $name (exit $status, seed $seed): $logs/$name.log"
    grep -E "^\[  FAILED  \]|Randomizing|^Repeating" "$logs/$name.log" | tail -20 | sed 's/^/        /'
    return 1
  fi
}

status=0
pids=()
while IFS=$'\t' read -r prog filter; do
  [ -n "$prog" ] || continue
  basename "$prog" | grep -Eq -- "$pattern" || continue
  run_one "$prog" "$filter" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done <"$list"
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
