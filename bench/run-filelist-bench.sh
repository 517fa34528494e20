#!/usr/bin/env bash
# Benchmark of the file list: a folder of 100,000 files listed, sorted and first painted, page-by-page
# scrolling in the five presentations, memory per row. Runs under its own Xvfb when there is no display.
# Usage: bench/run-filelist-bench.sh [--files N] [FOLDER]   (needs a built tree: build/, or $TARVEX_BUILD)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TARVEX_BUILD:-$(pwd)/build}
BENCH="$BUILD/bench/filelist_bench"
[ -x "$BENCH" ] || { echo "missing: $BENCH (build first)" >&2; exit 2; }
if [ -n "${DISPLAY:-}" ]; then exec "$BENCH" "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BENCH" "$@"
