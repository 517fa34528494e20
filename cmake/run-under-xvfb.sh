#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb), for the window tests: the server picks a free
# display itself and tells its number (-displayfd), so any number of these can start at once. A
# server that has not told its number within 30 s is ended and another one started (three tries).
# Exits with the command's status; 77 (ctest's "skipped") when Xvfb is not installed.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: Xvfb is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-xvfb.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
number=""
for attempt in 1 2 3; do
  rm -f "$work/display"
  mkfifo "$work/display" || exit 1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
  server=$!
  # The server writes its display number once it listens; it closes the pipe if it fails to start.
  if read -r -t 30 number <"$work/display" && [ -n "$number" ]; then
    break
  fi
  echo "Xvfb did not start (try $attempt):" >&2
  cat "$work/server.log" >&2
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  number=""
done
[ -n "$number" ] || exit 1
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
