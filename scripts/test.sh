#!/usr/bin/env bash
# Installs what is missing, builds (warnings are errors), and runs every check: the include
# directions and the whole test suite (ctest), the core and window suites once more with the
# package installed, and as a user without privileges, the runner's tests under
# ThreadSanitizer, the core tests under AddressSanitizer and UndefinedBehaviorSanitizer, then a
# bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DTARVEX_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The same verdict with the package installed into /usr (in a throwaway mount name space).
bash tests/packaging/installed-suites.sh build || [ $? = 77 ]
# The same verdict for the core and window suites as a user without privileges.
bash tests/checks/unprivileged-suites.sh build || [ $? = 77 ]
# The sanitizers, each in a build folder of its own (build-tsan, build-asan) without the window.
bash scripts/sanitize.sh thread
bash scripts/sanitize.sh address
if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
