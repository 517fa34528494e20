#!/usr/bin/env bash
# Builds and runs tests under a sanitizer, in a build folder of its own without the window:
#   thread   ThreadSanitizer in build-tsan/: the runner's tests (test_runner: the run, its threads
#            and copy pipeline, stops and kills, the program's unattended runs)
#   address  AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/: every core test
# Only the targets those tests need are built. A report of either sanitizer fails the test it came
# from (the test programs and the programs they start exit with an error). JOBS sets the build's
# and ctest's -j (default: the processors).
set -euo pipefail
cd "$(dirname "$0")/.."
KIND=${1:-}
JOBS=${JOBS:-$(nproc)}
case "$KIND" in
  thread)
    BUILD=build-tsan
    FLAGS="-fsanitize=thread"
    TARGETS=(--target test_runner)
    LABEL=test_runner
    export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
    ;;
  address)
    BUILD=build-asan
    FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    TARGETS=()
    LABEL=core
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1 strict_string_checks=1 detect_stack_use_after_return=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1 halt_on_error=1}"
    ;;
  *)
    echo "usage: sanitize.sh thread|address" >&2
    exit 2
    ;;
esac

start=$SECONDS
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_BUILD_GUI=OFF \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$FLAGS" >/dev/null
cmake --build "$BUILD" -j"$JOBS" "${TARGETS[@]}" >"$BUILD/build.log" 2>&1 || { tail -n 60 "$BUILD/build.log" >&2; exit 1; }
built=$SECONDS
ctest --test-dir "$BUILD" -L "^$LABEL\$" -j"$JOBS" --output-on-failure
echo "sanitize $KIND: built in $((built - start)) s, tests ran in $((SECONDS - built)) s"
