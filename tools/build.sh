#!/usr/bin/env bash
# Configures and builds the project. Usage: tools/build.sh [--sanitize]
# The normal build goes to build/, the sanitizer build to build-asan/, with
# the generator and job rules of tools/build-rules.sh (a folder keeps its
# generator, a new one uses Ninja when installed; CMAKE_BUILD_PARALLEL_LEVEL
# jobs, else one per processor). ZEL_WERROR=ON in the environment makes
# warnings of the project's own code errors (CI).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/tools/build-rules.sh"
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
if [ -n "${ZEL_WERROR:-}" ]; then
  opts+=("-DZEL_WERROR=$ZEL_WERROR")
fi
zel_configure "$dir" "${opts[@]}"
cmake --build "$dir" -j "$(zel_jobs)"
