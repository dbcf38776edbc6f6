#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the program (only its own targets,
# with the build's progress shown) and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/install-deps.sh"
dir="$here/build"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$dir" -G Ninja >/dev/null
echo "run: building the program ($dir/bin/ZEL-EMF)"
cmake --build "$dir" --target ZEL-EMF -j "$jobs"
exec "$dir/bin/ZEL-EMF" "$@"
