#!/usr/bin/env bash
# Installs what is missing, builds, and shows the bundled example batch file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
./build/tools/tarvex-batch/tarvex-batch dump examples/nightly.qmr
