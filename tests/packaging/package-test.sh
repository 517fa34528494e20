#!/usr/bin/env bash
# The Debian package: built with cpack from this build, unpacked into a scratch root, its files where
# the desktop looks for them, and the package, desktop entry, metainfo and manual pages checked by
# their validators. Arguments: the build folder and the source folder.
set -euo pipefail
BUILD=$1
SOURCE=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; fail "cpack"; }
DEB=$(ls "$WORK"/out/tarvex_*.deb)
[ "$(dpkg-deb -f "$DEB" Package)" = tarvex ] || fail "package name"
grep -q 'project(Tarvex VERSION '"$(dpkg-deb -f "$DEB" Version)" "$SOURCE/CMakeLists.txt" || fail "version differs from the project's"
dpkg-deb -f "$DEB" Depends | grep -q 'libwxgtk3.2' || fail "dependencies not found by dpkg-shlibdeps"

ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT"
for f in usr/bin/tarvex usr/bin/tarvex-batch usr/lib/tarvex/modules/tarvex-window.so usr/lib/tarvex/modules/tarvex-notice.so \
         usr/share/applications/tarvex.desktop \
         usr/share/mime/packages/tarvex.xml \
         usr/share/metainfo/com.zellor.Tarvex.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/tarvex.svg \
         usr/share/icons/hicolor/scalable/mimetypes/application-x-qmr.svg \
         usr/share/icons/hicolor/48x48/apps/tarvex.png \
         usr/share/icons/hicolor/256x256/mimetypes/application-x-qmr.png \
         usr/share/man/man1/tarvex.1.gz usr/share/man/man1/tarvex-batch.1.gz \
         usr/share/doc/tarvex/copyright usr/share/doc/tarvex/changelog.gz \
         usr/share/doc/tarvex/examples/nightly.qmr usr/share/tarvex/tarvex-help.zip; do
  [ -s "$ROOT/$f" ] || fail "missing $f"
done
[ -x "$ROOT/usr/bin/tarvex" ] || fail "tarvex is not executable"
dpkg-deb -I "$DEB" | grep -qE '^ +[0-9]+ bytes, +[0-9]+ lines +\* +(postinst|postrm) ' && fail "maintainer scripts in the package"
"$ROOT/usr/bin/tarvex-batch" dump "$ROOT/usr/share/doc/tarvex/examples/nightly.qmr" >/dev/null || fail "installed tarvex-batch"
# The installed program finds its window module: without a display the module itself says so.
WINDOW_OUT=$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" \
  XDG_STATE_HOME="$WORK/state" XDG_DATA_HOME="$WORK/data" "$ROOT/usr/bin/tarvex" 2>&1) && fail "a window start without a display succeeded"
grep -q "needs a display" <<<"$WINDOW_OUT" || fail "the installed window module: $WINDOW_OUT"
# An unattended run maps none of the toolkit's libraries.
ldd "$ROOT/usr/bin/tarvex" | grep -q 'libwx\|libgtk' && fail "tarvex links the toolkit itself"
# Nor GLib: only a run that sends a desktop notice loads it, with tarvex-notice.so.
ldd "$ROOT/usr/bin/tarvex" | grep -q 'libglib\|libgio' && fail "tarvex links GLib itself"

# The help book holds its project, contents, index and every page the program opens.
BOOK_LIST=$(cmake -E tar tf "$ROOT/usr/share/tarvex/tarvex-help.zip")
for member in tarvex.hhp contents.hhc index.hhk index.html messages.html images/mainwindow.png; do
  grep -qx "$member" <<<"$BOOK_LIST" || fail "help book lacks $member"
done

# The MIME database built from the package knows *.qmr by name and by content.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$ROOT/usr/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
  grep -q 'application/x-qmr:\*\.qmr' "$ROOT/usr/share/mime/globs2" || fail "*.qmr not in globs2"
  grep -aq 'application/x-qmr' "$ROOT/usr/share/mime/magic" || fail "no magic for application/x-qmr"
fi

desktop-file-validate "$ROOT/usr/share/applications/tarvex.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$ROOT/usr/share/metainfo/com.zellor.Tarvex.metainfo.xml" >"$WORK/as.log" 2>&1 \
  || { cat "$WORK/as.log"; fail "appstreamcli validate"; }
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 || true
  if grep -q '^E: ' "$WORK/lintian.log"; then cat "$WORK/lintian.log"; fail "lintian errors"; fi
  # A private module needs no ldconfig: the package has no maintainer scripts for it.
  if grep -q 'maintscript-calls-ldconfig' "$WORK/lintian.log"; then cat "$WORK/lintian.log"; fail "ldconfig in maintainer scripts"; fi
fi

# The manual pages format without warnings, and name every switch and option of --help.
for page in tarvex tarvex-batch; do
  out=$(zcat "$ROOT/usr/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null)
  [ -z "$out" ] || fail "man warnings in $page.1: $out"
done
MAN_TEXT=$(zcat "$ROOT/usr/share/man/man1/tarvex.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l - 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g')
for word in $("$BUILD/src/tarvex/tarvex" --help | grep -oE '(^|[[:space:]])(/[A-Z]+|--[a-z][a-z-]*)' | tr -d ' ' | sort -u); do
  grep -qF -- "$word" <<<"$MAN_TEXT" || fail "tarvex(1) does not name $word of --help"
done
BATCH_MAN=$(zcat "$ROOT/usr/share/man/man1/tarvex-batch.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l - 2>/dev/null | sed 's/.\x08//g')
for word in dump build --help; do
  grep -qF -- "$word" <<<"$BATCH_MAN" || fail "tarvex-batch(1) does not name $word"
done
echo "package checks passed: $(basename "$DEB")"
