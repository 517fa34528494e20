#!/usr/bin/env bash
# Configures and builds Tarvex into build/ (Release with debug info), with the fuzzers when clang can build them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
