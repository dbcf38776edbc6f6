#!/usr/bin/env bash
# Configures and builds the project. Usage: tools/build.sh [--sanitize]
# The normal build goes to build/, the sanitizer build to build-asan/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build"
opts=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$here/build-asan"
  opts+=(-DZEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DZEL_BUILD_BENCH=OFF)
fi
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$dir" -G Ninja "${opts[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
