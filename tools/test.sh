#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the project and runs the whole test
# suite. Usage: tools/test.sh [--sanitize]
# Every test program runs whole, once, its cases in shuffled order; the
# seed is printed, and ZEL_TEST_SEED=<seed> runs the same order again.
# The build and the test run use CMAKE_BUILD_PARALLEL_LEVEL jobs when that is
# set (CTEST_PARALLEL_LEVEL, when set, for the test run), else one per
# processor.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/tools/build-rules.sh"
sanitize=
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    *) echo "test.sh: unknown argument '$arg' (usage: tools/test.sh [--sanitize])" >&2; exit 2 ;;
  esac
done
bash "$here/tools/install-deps.sh"
start=$(date +%s)
dir="$here/build"
if [ -n "$sanitize" ]; then
  bash "$here/tools/build.sh" --sanitize
  dir="$here/build-asan"
else
  bash "$here/tools/build.sh"
fi
echo "test.sh: $(basename "$dir") built in $(($(date +%s) - start)) s"
jobs=${CTEST_PARALLEL_LEVEL:-$(zel_jobs)}
export QT_QPA_PLATFORM=offscreen
select=()
if [ -n "$sanitize" ]; then
  # The checks of the data files run no code of the program: once, in the
  # normal run, is enough.
  select=(-LE '^data$')
  # Fast unwinding with tools/lsan-toolkit.supp; the programs that test the
  # project's own fontconfig calls set whole stacks and tools/lsan.supp
  # themselves (zel_test_whole_leak_stacks).
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export LSAN_OPTIONS=suppressions=$here/tools/lsan-toolkit.supp
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
seed="${ZEL_TEST_SEED:-$(((RANDOM << 15 | RANDOM) % 99999 + 1))}"
echo "test.sh: test cases in shuffled order, seed $seed (ZEL_TEST_SEED=$seed repeats it)"
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed"
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 "${select[@]}"
