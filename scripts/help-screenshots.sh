#!/usr/bin/env bash
# Makes the help book's screenshots (docs/help/images/*.png) from the real program under Xvfb: a
# scratch home with the bundled example job, the window opened on it, and each dialog reached with
# real keys (xdotool). Run after a build: bash scripts/help-screenshots.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
TARVEX=$(realpath "$BUILD/src/tarvex/tarvex")
BATCH_TOOL=$(realpath "$BUILD/tools/tarvex-batch/tarvex-batch")
OUT=$(realpath docs/help/images)
WORK=/tmp/tarvex-help
rm -rf "$WORK"; mkdir -p "$WORK"
trap 'kill $APP $XVFB 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$WORK"' EXIT

# A small, tidy home: the example's tree and its batch file.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_STATE_HOME="$WORK/home/.local/state"
export XDG_DATA_HOME="$WORK/home/.local/share" LANG=C.UTF-8 LC_ALL=C.UTF-8 NO_AT_BRIDGE=1
EX="$HOME/jobs"
mkdir -p "$EX/source/docs" "$EX/source/photos" "$HOME/Desktop" "$XDG_CONFIG_HOME"
echo "Shopping list" > "$EX/source/list.txt"
echo "# Notes" > "$EX/source/notes.md"
echo "Read me first" > "$EX/source/docs/readme.txt"
head -c 5000 /dev/zero > "$EX/source/photos/beach.jpg"
sed "s|/tmp/tarvex-example|$EX|g" examples/hello.sh > "$EX/hello.sh"
sed "s|/tmp/tarvex-example|$EX|g" examples/nightly.json > "$EX/nightly.json"
"$BATCH_TOOL" build "$EX/nightly.json" "$EX/nightly.qmr"
# A window large enough to show the panes' columns.
mkdir -p "$XDG_CONFIG_HOME/tarvex"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex\\Startup]\n"FrameSizeX"=dword:00000348\n"FrameSizeY"=dword:00000258\n"DriveViewSizeX"=dword:000000dc\n"DriveViewSizeY"=dword:00000140\n"EditViewSizeX"=dword:00000348\n"EditViewSizeY"=dword:000000c8\n' > "$XDG_CONFIG_HOME/tarvex/user.reg"

DISPLAY_NUMBER=97
while [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ]; do DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1)); done
Xvfb ":$DISPLAY_NUMBER" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Waits for a window whose name matches, then saves the screen's part that it covers.
shoot() { # NAME-PATTERN OUTPUT
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window named '$1'" >&2; exit 1; }
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$id")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OUT/$2"
  echo "made $2 (${WIDTH}x${HEIGHT})"
}

# Clicks a point of a window given from its right and bottom edges (buttons without a mnemonic).
click_from_corner() { # NAME-PATTERN FROM-RIGHT FROM-BOTTOM
  local id
  id=$(xdotool search --onlyvisible --name "$1" | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove --window "$id" $((WIDTH - $2)) $((HEIGHT - $3)) click 1
}
gone() { # NAME-PATTERN: waits until no such window is shown
  for _ in $(seq 50); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
}

# The main window on the example job (the splash first goes), then each dialog from its command.
"$TARVEX" "$EX/nightly.qmr" &
APP=$!
sleep 3.5
shoot "^QMR " mainwindow.png
MAIN=$(xdotool search --onlyvisible --name "^QMR " | head -1)
xdotool windowfocus --sync "$MAIN"
xdotool key F6 F6 Home ctrl+e                       # the entry list's first entry: a file-type entry
shoot "^File Type Property Setup$" filetypesetup.png
click_from_corner "^File Type Property Setup$" 166 37   # Advanced >>
shoot "^Set File Processing Attributes$" attributes.png
xdotool key Escape; gone "^Set File Processing Attributes$"
SETUP=$(xdotool search --onlyvisible --name "^File Type Property Setup$" | tail -1)
eval "$(xdotool getwindowgeometry --shell "$SETUP")"
xdotool mousemove --window "$SETUP" $((WIDTH - 42)) 30 click 1   # the source folder's "..."
shoot "^Select Folder$" selectfolder.png
xdotool key Escape; gone "^Select Folder$"
xdotool key Escape; gone "^File Type Property Setup$"
xdotool key Down ctrl+e                             # the second entry: a folder entry
shoot "^Copy Folder Property Setup$" copysetup.png
xdotool key alt+y                                   # File T&ype Setup
shoot "^Folder File Type Setup$" foldertypes.png
xdotool key Escape; gone "^Folder File Type Setup$"
xdotool key Escape; gone "^Copy Folder Property Setup$"
xdotool key Down ctrl+e                             # the third entry: a script entry
shoot "^WSH, Dos Batch File Entry$" scriptentry.png
xdotool key Escape; gone "^WSH, Dos Batch File Entry$"
xdotool key alt+v o                                 # View, Options
shoot "^Set Options$" options.png
xdotool key Escape; gone "^Set Options$"
xdotool key alt+h a                                 # Help, About QMR... (the box: About Tarvex)
shoot "^About Tarvex$" about.png
xdotool key Escape; gone "^About Tarvex$"
xdotool key shift+F8                                # Preview: what the job would do
shoot "^Preview$" preview.png
xdotool key Escape; gone "^Preview$"
kill $APP; wait $APP 2>/dev/null || true

# A run that waits for OK at its end.
"$TARVEX" "$EX/nightly.qmr" /VO &
APP=$!
for _ in $(seq 100); do [ -s "$XDG_STATE_HOME/tarvex/nightly.log" ] && grep -q 'Elapsed' "$XDG_STATE_HOME/tarvex/nightly.log" 2>/dev/null && break; sleep 0.1; done
shoot "^Process Files$" processfiles.png
kill $APP; wait $APP 2>/dev/null || true
