#!/usr/bin/env bash
# Configures and builds the project. Usage: tools/build.sh [--sanitize]
# The normal build goes to build/, the sanitizer build to build-asan/. A
# folder configured before keeps its generator (a plain `cmake -S . -B
# build` one builds with make); a new one is made for Ninja when it is
# installed. ZEL_WERROR=ON in the environment makes warnings of the
# project's own code errors (CI).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build"
opts=()
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      dir="$here/build-asan"
      opts+=(-DZEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DZEL_BUILD_BENCH=ON)
      ;;
    *) echo "build.sh: unknown argument '$arg' (usage: tools/build.sh [--sanitize])" >&2; exit 2 ;;
  esac
done
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  opts+=(-G Ninja)
fi
if [ -n "${ZEL_WERROR:-}" ]; then
  opts+=("-DZEL_WERROR=$ZEL_WERROR")
fi
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$dir" "${opts[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
