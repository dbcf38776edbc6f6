#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the project and runs the whole test
# suite. Usage: tools/test.sh [--sanitize]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/install-deps.sh"
bash "$here/tools/build.sh" "$@"
dir="$here/build"
[ "${1:-}" = "--sanitize" ] && dir="$here/build-asan"
jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--sanitize" ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export LSAN_OPTIONS=suppressions=$here/tools/lsan.supp
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
