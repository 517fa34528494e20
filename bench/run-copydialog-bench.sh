#!/usr/bin/env bash
# Benchmark of the copy dialog: opened on 20,000 dropped names (names to shown), and Cancel (to gone).
# Usage: bench/run-copydialog-bench.sh [--names N] [FOLDER]   (needs a built tree: build/, or $TARVEX_BUILD)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TARVEX_BUILD:-$(pwd)/build}
BENCH="$BUILD/bench/copydialog_bench"
[ -x "$BENCH" ] || { echo "missing: $BENCH (build first)" >&2; exit 2; }
if [ -n "${DISPLAY:-}" ]; then exec "$BENCH" "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BENCH" "$@"
