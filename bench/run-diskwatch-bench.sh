#!/usr/bin/env bash
# Benchmark of the file list following 10,000 files created in the folder it shows (time, reads per second).
# Usage: bench/run-diskwatch-bench.sh [--files N] [FOLDER]   (needs a built tree: build/, or $TARVEX_BUILD)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TARVEX_BUILD:-$(pwd)/build}
BENCH="$BUILD/bench/diskwatch_bench"
[ -x "$BENCH" ] || { echo "missing: $BENCH (build first)" >&2; exit 2; }
if [ -n "${DISPLAY:-}" ]; then exec "$BENCH" "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BENCH" "$@"
