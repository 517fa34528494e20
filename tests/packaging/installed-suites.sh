#!/usr/bin/env bash
# The core and window suites once more with the Debian package installed into the machine's own
# prefix: the suites must give the same verdict with Tarvex installed as without. The package is
# installed with dpkg (its triggers rebuild the MIME database, the icon cache and the desktop
# entries' cache) into a mount name space of this script's own, where /usr and /var are overlays
# over the machine's that go away with it: the machine itself keeps nothing of the installation.
# Needs root, unshare and overlayfs; without them it says why and exits with 77 (skipped).
# Argument: the build folder; TARVEX_TEST_JOBS sets ctest's -j (default: the processors).
set -euo pipefail
BUILD=$(cd "$1" && pwd)
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "installing the package into /usr needs root"
command -v unshare >/dev/null || skip "unshare is not installed"
command -v dpkg >/dev/null || skip "dpkg is not installed"
grep -qw overlay /proc/filesystems || modprobe overlay 2>/dev/null || skip "the kernel has no overlayfs"
unshare -m --propagation private true 2>/dev/null || skip "no mount name space can be made here"
if dpkg-query -W -f '${Status}' tarvex 2>/dev/null | grep -q installed; then
  skip "tarvex is installed on this machine already"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; exit 1; }
DEB=$(ls "$WORK"/out/tarvex_*.deb)
mkdir -p "$WORK/usr.up" "$WORK/usr.work" "$WORK/var.up" "$WORK/var.work"

# In the name space: the overlays, the installation, a look that it took, then the suites.
unshare -m --propagation private env WORK="$WORK" DEB="$DEB" BUILD="$BUILD" JOBS="${TARVEX_TEST_JOBS:-$(nproc)}" bash -c '
  set -euo pipefail
  for dir in usr var; do
    mount -t overlay overlay -o lowerdir=/$dir,upperdir="$WORK/$dir.up",workdir="$WORK/$dir.work" /$dir 2>"$WORK/mount.log" ||
      { echo "skipped: no overlay can be mounted on /$dir here: $(cat "$WORK/mount.log")"; exit 77; }
  done
  dpkg -i "$DEB" >"$WORK/dpkg.log" 2>&1 || { cat "$WORK/dpkg.log"; echo "FAIL: dpkg -i" >&2; exit 1; }
  for f in /usr/bin/tarvex /usr/share/applications/tarvex.desktop /usr/share/mime/packages/tarvex.xml; do
    [ -e "$f" ] || { echo "FAIL: $f not installed" >&2; exit 1; }
  done
  if [ -f /usr/share/mime/globs2 ]; then
    grep -q "application/x-qmr" /usr/share/mime/globs2 || { echo "FAIL: the MIME database lacks *.qmr" >&2; exit 1; }
  fi
  echo "installed $(basename "$DEB") into /usr (a private overlay); the core and window suites:"
  ctest --test-dir "$BUILD" -L "^(core|gui)$" -j"$JOBS" --output-on-failure
'
