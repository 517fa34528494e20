#!/usr/bin/env bash
# Builds the batch-file reader's fuzz target with clang in build-fuzz/ and runs it for a bounded time
# (FUZZ_SECONDS, default 60) on a copy of fuzz/corpus/; prints how many inputs ran, fails on a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
BUILD=build-fuzz
TARGET=fuzz_batch_reader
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
cmake --build "$BUILD" -j4 --target "$TARGET" >/dev/null

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/corpus" "$BUILD/fuzz-artifacts"
cp fuzz/corpus/* "$WORK/corpus/"
LOG="$BUILD/fuzz-last-run.log"
echo "fuzz: running $TARGET for ${FUZZ_SECONDS} s on a copy of fuzz/corpus ($(ls fuzz/corpus | wc -l) seeds)"
set +e
# ASan keeps 256 MB of freed memory by default, which would count against the memory limit.
ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}" UBSAN_OPTIONS=print_stacktrace=1 "$BUILD/fuzz/$TARGET" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=512 \
  -max_len=4096 -timeout=10 -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-artifacts/" \
  "$WORK/corpus" >"$LOG" 2>&1
rc=$?
set -e
if [ "$rc" -ne 0 ]; then
  tail -n 40 "$LOG" >&2
  echo "fuzz: $TARGET found a problem (exit $rc); the input is in $BUILD/fuzz-artifacts/, the log in $LOG" >&2
  exit 1
fi
grep -E '^Done [0-9]+ runs in' "$LOG" || true
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$LOG")"
echo "fuzz: ${runs:-?} inputs in ${FUZZ_SECONDS} s, no crash (corpus grew to $(ls "$WORK/corpus" | wc -l) inputs)"
