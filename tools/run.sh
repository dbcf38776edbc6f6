#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the program (only its own targets,
# with the build's progress shown) and starts it. The build runs
# CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set, else one per processor.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/install-deps.sh"
dir="$here/build"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$here" -B "$dir" -G Ninja >/dev/null
echo "run: building the program ($dir/bin/ZEL-EMF) with $jobs jobs"
cmake --build "$dir" --target ZEL-EMF -j "$jobs"
echo "run: build done; starting $dir/bin/ZEL-EMF (its log: $dir/bin/ZEL-EMF.log)"
exec "$dir/bin/ZEL-EMF" "$@"
