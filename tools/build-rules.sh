# build-rules.sh - what tools/build.sh, tools/run.sh and tools/test.sh share
# (sourced, not run): how many jobs and which generator.
#
# zel_jobs: CMAKE_BUILD_PARALLEL_LEVEL when it is set, else one per processor.
# zel_configure DIR [cmake options...]: configures DIR quietly. A folder
# configured before keeps its generator (a plain `cmake -S . -B build` one
# builds with make); a new one is made for Ninja when it is installed.

zel_jobs() {
  echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
}

zel_configure() {
  local dir=$1
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
  cmake -S "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)" -B "$dir" "${generator[@]}" "$@" >/dev/null
}
