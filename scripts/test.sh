#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (ctest, then a bounded fuzz run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The same verdict with the package installed into /usr (in a throwaway mount name space).
bash tests/packaging/installed-suites.sh build || [ $? = 77 ]
if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
