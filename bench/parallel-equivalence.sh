#!/usr/bin/env bash
# The long run of the equivalence test: generated trees and batches run with one and with eight
# threads must leave the same trees and logs, stopped or not, on SEEDS seeds (default 500).
# Usage: bench/parallel-equivalence.sh [SEEDS]   (needs a built tree: build/, or $TARVEX_BUILD)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TARVEX_BUILD:-$(pwd)/build}
TARVEX_PARALLEL_SEEDS=${1:-500} "$BUILD/tests/runner/test_runner" --gtest_filter='ParallelRunTest.*'
