#!/usr/bin/env bash
# instructions.sh - the instructions one start executes, counted by
# callgrind: the program (the start-up probe, quit once its main dialog is
# up and painted) beside its floor (the bare dialog, painted once, that runs
# the same data script in one transaction) and the ratio of the two. Instruction counts do not depend on the machine's
# load, unlike the wall times of Startup_bench.
#
#   bash bench/startup/instructions.sh [build folder] [runs]
#
# Needs valgrind (Debian package valgrind). Each program runs in a scratch
# folder of its own; the probe once before counting, so that its settings
# file exists as after a first start.
set -euo pipefail
build=${1:-build}
runs=${2:-3}
bin=$(cd "$build/bin" && pwd)
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
scratch=$(mktemp -d /tmp/zel-instr-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp "$bin/zel_startup_probe" "$scratch/ZEL-EMF"
cp "$bin/zel_script_floor" "$scratch/floor"
export QT_QPA_PLATFORM=offscreen
(cd "$scratch" && ./ZEL-EMF)

count() {
  local out="$scratch/cg.out"
  (cd "$scratch" && valgrind --tool=callgrind --callgrind-out-file="$out" "./$1" >/dev/null 2>&1)
  awk '/^summary:/ {print $2}' "$out"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

program=$(for _ in $(seq "$runs"); do count ZEL-EMF; done | median)
floor=$(for _ in $(seq "$runs"); do count floor; done | median)
echo "program instructions: $program"
echo "floor instructions:   $floor"
awk -v p="$program" -v f="$floor" 'BEGIN {printf "ratio: %.3f (goal 1.20 at most)\n", p / f}'
