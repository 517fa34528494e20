#!/usr/bin/env bash
# Runs one test command in surroundings of its own, so that its verdict is the same on any machine,
# with Tarvex installed or not: HOME and the XDG base folders (config, data, state, cache, runtime,
# the config folders where the desktop's default applications are listed) point into a scratch
# folder made for this run and removed after it, and so do the data folders ($XDG_DATA_DIRS, where
# desktop entries, MIME types and icon themes are looked up). The data folder holds the tests' own
# MIME database (tests/support/share) and, of the machine, only what the toolkit itself needs and no
# installed program changes: the Adwaita icon theme, the hicolor theme's index (not its icons) and
# the compiled GSettings schemas (GSettings keeps its values in memory).
# Usage: run-in-test-home.sh SCRATCH_ROOT TEST_SHARE COMMAND [ARGUMENT...]; exits with the command's status.
set -u
root=$1 share=$2
shift 2
mkdir -p "$root" || exit 1
work=$(mktemp -d "$root/home.XXXXXX") || exit 1
cleanup() { chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/home" "$work/config" "$work/data" "$work/state" "$work/cache" "$work/config-dirs" \
  "$work/share/icons/hicolor" "$work/share/glib-2.0" "$work/runtime" || exit 1
chmod 700 "$work/runtime"
ln -s "$share/mime" "$work/share/mime" || exit 1
[ -d /usr/share/icons/Adwaita ] && ln -s /usr/share/icons/Adwaita "$work/share/icons/Adwaita"
[ -f /usr/share/icons/hicolor/index.theme ] && ln -s /usr/share/icons/hicolor/index.theme "$work/share/icons/hicolor/index.theme"
[ -d /usr/share/glib-2.0/schemas ] && ln -s /usr/share/glib-2.0/schemas "$work/share/glib-2.0/schemas"
env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u XDG_SESSION_DESKTOP \
  HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
  XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_DIRS="$work/config-dirs" \
  XDG_DATA_DIRS="$work/share" GSETTINGS_BACKEND=memory "$@"
