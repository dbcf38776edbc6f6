#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ with clang's libFuzzer (the whole
# project in its own CMake build folder, instrumented for coverage,
# AddressSanitizer and UndefinedBehaviorSanitizer, apart from the main
# build, with the code's asserts on) and runs each a fixed number of runs
# from seeds taken from the tests' own data; any crash, leak, sanitizer
# report, failed assert or failed round trip fails the script. Leaks are
# unwound whole, so that tools/lsan.supp can tell the libraries' own apart.
#
#   tools/fuzz.sh                 build and run every target (FUZZ_RUNS each)
#   tools/fuzz.sh ttf settings    only these targets
# Environment: FUZZ_BUILD_DIR (default build-fuzz), FUZZ_RUNS (default
# 20000), FUZZ_SECONDS (a target stops after this many seconds even when
# its runs are not done; default: no limit), FUZZ_JOBS (build jobs, default:
# the processors), FUZZ_PARALLEL (targets run side by side, default 1),
# FUZZ_SEED (libFuzzer's random seed: the same seed and seeds give the same
# runs, as CI wants; default: a new seed each run, as a search wants).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
RUNS="${FUZZ_RUNS:-20000}"
SECONDS_LIMIT="${FUZZ_SECONDS:-0}"
JOBS="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
PARALLEL="${FUZZ_PARALLEL:-1}"
SEED_OPTION=()
if [ -n "${FUZZ_SEED:-}" ]; then SEED_OPTION=(-seed="$FUZZ_SEED"); fi
# The slowest targets first, so that side by side the others fill the
# processors while they run instead of leaving one to finish alone.
ALL=(report csvtables datascript logcfg afm xmlnesting mail picture pfm fontconfig rc respack ttf translator
     settings userunits records xmlvalues numberformat maskededit datetime skin printer)
TARGETS=("$@")
if [ "${#TARGETS[@]}" -eq 0 ]; then TARGETS=("${ALL[@]}"); fi
for t in "${TARGETS[@]}"; do
  [ -f "$ROOT/tests/fuzz/fuzz_$t.cpp" ] || { echo "fuzz: no target '$t'"; exit 2; }
done

started=$(date +%s)
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
mkdir -p "$OUT"
B="$OUT/cmake"
cmake -S "$ROOT" -B "$B" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link $SAN" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DZEL_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF \
  >"$OUT/cmake.log" 2>&1 || { cat "$OUT/cmake.log"; exit 1; }
build=(zel-rc)
for t in "${TARGETS[@]}"; do build+=("fuzz_$t"); done
cmake --build "$B" --target "${build[@]}" -j "$JOBS" >"$OUT/build.log" 2>&1 || { tail -50 "$OUT/build.log"; exit 1; }
echo "fuzz: targets built in $(($(date +%s) - started)) s"
started=$(date +%s)

# Resource packs compiled by zel-rc from the tests' resource scripts.
PACKS="$OUT/seed-packs"
make_packs() {
  rm -rf "$PACKS" && mkdir -p "$PACKS"
  local rc n=0
  for rc in "$ROOT"/tests/*/*/data/*.rc "$ROOT"/tests/*/*/*/data/*.rc "$ROOT"/tests/*/data/*.rc "$ROOT/resources/ZEL-EMF.rc"; do
    [ -f "$rc" ] || continue
    n=$((n + 1))
    "$B/bin/zel-rc" -I "$ROOT/resources" -I "$(dirname "$rc")" --pack "$PACKS/$n-$(basename "$rc" .rc).dll" "$rc" \
      >/dev/null 2>&1 || true
  done
}

# The seeds of a target: files of the tests (and of tests/fuzz/seeds/<target>,
# where the reproducers of findings are kept too). Fails when a listed file
# is missing.
seeds() {
  local own="$ROOT/tests/fuzz/seeds/$1"
  if [ -d "$own" ]; then find "$own" -type f; fi
  case "$1" in
    afm) ls /usr/share/fonts/type1/urw-base35/{StandardSymbolsPS,NimbusMonoPS-Regular}.afm ;;
    pfm) ls "$ROOT"/tests/Libraries/ReportLib/fonts/data/*.pfm ;;
    ttf) ls "$ROOT"/tests/Libraries/ReportLib/fonts/data/*.ttf ;;
    translator | xmlvalues | xmlnesting)
      ls "$ROOT"/resources/translator/*.xml "$ROOT"/tests/Libraries/Translator/data/*.xml \
         "$ROOT"/tests/platform/posix/resources/data/*.xml "$ROOT"/tests/Libraries/WinAppEx/base/data/*.xml ;;
    csvtables) ls "$ROOT"/resources/data/*.csv ;;
    datascript) ls "$ROOT"/tests/platform/posix/resources/data/script.sql ;;
    respack) ls "$PACKS"/*.dll ;;
    rc) ls "$ROOT"/tests/tools/rc/data/*.rc "$ROOT"/tests/platform/qt/data/windows.rc \
           "$ROOT"/tests/Libraries/Dialogs/data/dialogs.rc ;;
  esac
}

run_target() {
  local t="$1" corpus="$OUT/corpus-$1"  # a scratch copy: libFuzzer adds what it finds
  rm -rf "$corpus" "$OUT/tmp-$t" && mkdir -p "$corpus" "$OUT/tmp-$t"
  local list
  list=$(seeds "$t") || { echo "fuzz: $t: a seed file is missing"; return 1; }
  [ -n "$list" ] || { echo "fuzz: $t has no seeds"; return 1; }
  # shellcheck disable=SC2086
  cp $list "$corpus/" || { echo "fuzz: $t: the seeds could not be copied"; return 1; }
  # Report templates carry their pictures: no length control, so that inputs
  # grow to the -max_len at once instead of staying near the seeds' length.
  local options=()
  case "$t" in report | picture) options=(-len_control=0) ;; esac
  if (cd "$OUT/tmp-$t" && TMPDIR="$OUT/tmp-$t" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 \
        LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp" \
        "$B/fuzz/fuzz_$t" -runs="$RUNS" -max_total_time="$SECONDS_LIMIT" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        "${options[@]}" "${SEED_OPTION[@]}" -artifact_prefix="$OUT/crash-$t-" "$corpus" >"$OUT/fuzz_$t.log" 2>&1); then
    echo "fuzz: $t: $(grep -E "^Done [0-9]+ runs" "$OUT/fuzz_$t.log" || tail -1 "$OUT/fuzz_$t.log")"
  else
    echo "fuzz: $t FAILED (see $OUT/fuzz_$t.log)"
    tail -40 "$OUT/fuzz_$t.log"
    return 1
  fi
}

for t in "${TARGETS[@]}"; do [ "$t" = respack ] && make_packs; done
echo "fuzz: ${#TARGETS[@]} targets, $RUNS runs each${FUZZ_SECONDS:+ (at most $SECONDS_LIMIT s)}"
status=0
# A free place goes to the next target as soon as any running one ends.
running=0
for t in "${TARGETS[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
echo "fuzz: targets ran in $(($(date +%s) - started)) s"
exit $status
