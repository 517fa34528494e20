#!/usr/bin/env bash
# Benchmark of the "Preview" window's list: 1,000,000 rows stored, first painted, scrolled page by page
# and sorted. Runs under its own Xvfb when there is no display.
# Usage: bench/run-preview-list-bench.sh [--rows N]   (needs a built tree: build/, or $TARVEX_BUILD)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TARVEX_BUILD:-$(pwd)/build}
BENCH="$BUILD/bench/preview_list_bench"
[ -x "$BENCH" ] || { echo "missing: $BENCH (build first)" >&2; exit 2; }
if [ -n "${DISPLAY:-}" ]; then exec "$BENCH" "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BENCH" "$@"
