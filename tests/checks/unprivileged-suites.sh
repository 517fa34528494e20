#!/usr/bin/env bash
# The core and window suites once more as a user without privileges (user and group 65534, through setpriv):
# its verdict must be the one it gives as root (cases that only root can set up skip or narrow
# themselves). Needs root, to become that user, and setpriv; without them it says why and exits
# with 77 (skipped). Argument: the build folder; TARVEX_TEST_JOBS sets ctest's -j.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
JOBS=${TARVEX_TEST_JOBS:-$(nproc)}
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "not root: the suite ran unprivileged already"
command -v setpriv >/dev/null || skip "setpriv is not installed"
AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all)
"${AS_USER[@]}" test -r "$BUILD/CTestTestfile.cmake" || skip "user 65534 cannot reach $BUILD"

# The case lists are brought up to date as root (ctest rewrites them when a program is newer), and
# the user gets the places the cases write to: the scratch root, the screenshots and ctest's own
# log folder.
ctest --test-dir "$BUILD" -N -L '^(core|gui)$' >/dev/null
mkdir -p "$BUILD/test-scratch" "$BUILD/Testing/Temporary" "$BUILD/screenshots"
chmod 1777 "$BUILD/test-scratch" "$BUILD/Testing/Temporary"
chmod -R a+rwX "$BUILD/screenshots"
chmod a+rw "$BUILD"/Testing/Temporary/* 2>/dev/null || true
echo "the core and window suites as user 65534:"
"${AS_USER[@]}" env HOME=/nonexistent ctest --test-dir "$BUILD" -L '^(core|gui)$' -j"$JOBS" --output-on-failure
