#!/bin/sh
# Runs a command under an X server of its own (Xvfb), for the window tests: the server picks a free
# display itself and tells its number (-displayfd), so any number of these can start at once.
# Exits with the command's status; 77 (ctest's "skipped") when Xvfb is not installed.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: Xvfb is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-xvfb.XXXXXX") || exit 1
mkfifo "$work/display" || { rm -rf "$work"; exit 1; }
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
# The server writes its display number once it listens; it closes the pipe if it fails to start.
if ! read -r number <"$work/display"; then
  echo "Xvfb did not start:" >&2
  cat "$work/server.log" >&2
  wait "$server" 2>/dev/null
  rm -rf "$work"
  exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit "$status"
