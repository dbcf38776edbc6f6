#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the program (only its own targets,
# with the build's progress shown) and starts it, with the generator and job
# rules of tools/build-rules.sh (CMAKE_BUILD_PARALLEL_LEVEL jobs when that is
# set, else one per processor).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/tools/build-rules.sh"
bash "$here/tools/install-deps.sh"
dir="$here/build"
jobs=$(zel_jobs)
zel_configure "$dir"
echo "run: building the program ($dir/bin/ZEL-EMF) with $jobs jobs"
cmake --build "$dir" --target ZEL-EMF -j "$jobs"
echo "run: build done; starting $dir/bin/ZEL-EMF (its log: $dir/bin/ZEL-EMF.log)"
exec "$dir/bin/ZEL-EMF" "$@"
