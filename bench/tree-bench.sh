#!/bin/bash
# Times the drive tree (opening 10,000 sub folders; Refresh of 50 open folders of 1,000) under Xvfb.
# Usage: bench/tree-bench.sh [BUILD] [FOLDER]   (BUILD defaults to ./build; FOLDER to a temporary one)
set -euo pipefail
BUILD=${1:-build}
shift || true
cmake --build "$BUILD" -j6 --target tree_bench >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/bench/tree_bench" "$@"
