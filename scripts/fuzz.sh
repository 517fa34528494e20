#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for a bounded time on a copy of its
# seed corpus: the batch-file reader FUZZ_SECONDS (default 60) on fuzz/corpus/, the hive text reader
# FUZZ_REG_SECONDS (default 20) on fuzz/corpus-reg/. Prints how many inputs ran; fails on a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
FUZZ_REG_SECONDS="${FUZZ_REG_SECONDS:-20}"
BUILD=build-fuzz
INSTRUMENT="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (scripts/install-deps.sh installs it); the fuzz run cannot start" >&2
  exit 1
fi
CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVEX_BUILD_FUZZERS=ON -DTARVEX_BUILD_GUI=OFF -DTARVEX_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$INSTRUMENT" >"$BUILD.configure.log" 2>&1 || {
  cat "$BUILD.configure.log" >&2; echo "fuzz: configuring $BUILD failed" >&2; exit 1; }
rm -f "$BUILD.configure.log"
if ! grep -q '^TARVEX_HAVE_LIBFUZZER:INTERNAL=1' "$BUILD/CMakeCache.txt"; then
  echo "fuzz: clang++ cannot build libFuzzer targets here (is libclang-rt-14-dev installed?)" >&2
  exit 1
fi
cmake --build "$BUILD" -j4 --target fuzz_batch_reader fuzz_reg_text >/dev/null

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$BUILD/fuzz-artifacts"

# run_fuzzer TARGET SEED_FOLDER SECONDS
run_fuzzer() {
  local target="$1" seeds="$2" seconds="$3"
  local corpus="$WORK/$target" log="$BUILD/$target-last-run.log" rc
  mkdir -p "$corpus"
  cp "$seeds"/* "$corpus/"
  echo "fuzz: running $target for ${seconds} s on a copy of $seeds ($(ls "$seeds" | wc -l) seeds)"
  set +e
  # ASan keeps 256 MB of freed memory by default, which would count against the memory limit.
  ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}" UBSAN_OPTIONS=print_stacktrace=1 "$BUILD/fuzz/$target" \
    -max_total_time="$seconds" -rss_limit_mb=512 -max_len=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$BUILD/fuzz-artifacts/" "$corpus" >"$log" 2>&1
  rc=$?
  set -e
  if [ "$rc" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "fuzz: $target found a problem (exit $rc); the input is in $BUILD/fuzz-artifacts/, the log in $log" >&2
    exit 1
  fi
  grep -E '^Done [0-9]+ runs in' "$log" || true
  local runs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  echo "fuzz: $target: ${runs:-?} inputs in ${seconds} s, no crash (corpus grew to $(ls "$corpus" | wc -l) inputs)"
}

run_fuzzer fuzz_batch_reader fuzz/corpus "$FUZZ_SECONDS"
run_fuzzer fuzz_reg_text fuzz/corpus-reg "$FUZZ_REG_SECONDS"
