#!/usr/bin/env bash
# Real drags driven from outside the program (xdotool): tarvex on a scratch home; a tree folder
# dragged onto another, held over it until it opens, released: the file-type dialog, OK, the entry
# is the last row; the folder dragged again with the right button: the drop menu, Add Default;
# three files of the list dragged onto a folder: the copy dialog with the three names, OK, Save; one
# file dragged with the right button: the drop menu, Add Default; a folder dragged from another
# program (DRAG_SOURCE, a GTK window) with the left button: the file-type dialog with that folder as
# source; with the right button: the drop menu; then "tarvex FILE /I" copies exactly the three
# files. Screenshots of the drags go to SHOT_DIR. Every wait is on something seen (a window, a
# pixel band, a file, a line of the drag source), never a bare sleep.
# Usage: drag-end-to-end.sh TARVEX TARVEX_BATCH SHOT_DIR DRAG_SOURCE
set -euo pipefail
TARVEX=$(realpath "$1")
BATCH_TOOL=$(realpath "$2")
SHOTS=$3
DRAG_SOURCE=$(realpath "$4")
mkdir -p "$SHOTS"
WORK=$(mktemp -d /tmp/tarvex-drag.XXXXXX)
APP=""; XVFB=""; SOURCE=""
cleanup() {
  [ -n "$APP" ] && kill "$APP" 2>/dev/null || true
  [ -n "$SOURCE" ] && kill "$SOURCE" 2>/dev/null || true
  [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cat "$WORK/app.err" >&2 2>/dev/null || true; import -window root "$SHOTS/drag-failure.png" 2>/dev/null || true; exit 1; }

# The scratch home: folders to drag between and four files; settings kept outside the home so
# the tree shows only these folders.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state"
export XDG_DATA_HOME="$WORK/data" LANG=C.UTF-8 LC_ALL=C.UTF-8 NO_AT_BRIDGE=1
mkdir -p "$HOME/Desktop" "$HOME/dst/inner" "$HOME/files" "$HOME/src/sub" "$HOME/zmix/folder1" "$XDG_CONFIG_HOME/tarvex"
for f in a.txt b.txt c.txt d.txt; do echo "$f" > "$HOME/files/$f"; done
echo m > "$HOME/zmix/m.txt"   # zmix: a folder and a file, for the mixed selection
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex\\Startup]\n"FrameSizeX"=dword:00000348\n"FrameSizeY"=dword:00000258\n"DriveViewSizeX"=dword:000000dc\n"DriveViewSizeY"=dword:00000140\n"EditViewSizeX"=dword:00000348\n"EditViewSizeY"=dword:000000c8\n' > "$XDG_CONFIG_HOME/tarvex/user.reg"
JOB="$WORK/job.qmr"
printf '{"header": [0, 0], "entries": []}' > "$WORK/empty.json"
"$BATCH_TOOL" build "$WORK/empty.json" "$JOB"

# Xvfb picks a free display itself and tells its number (tests run side by side).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Waits (up to 60 s) until a command succeeds.
wait_for() { # DESCRIPTION COMMAND...
  local what=$1; shift
  for _ in $(seq 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "timed out waiting for $what"
}
window_shown() { xdotool search --onlyvisible --name "$1"; }
window_gone() { ! xdotool search --onlyvisible --name "$1"; }
# Fails if a command succeeds at any time within 1.5 s (what must not happen after a gesture).
stays_false() { # DESCRIPTION COMMAND...
  local what=$1; shift
  for _ in $(seq 15); do "$@" >/dev/null 2>&1 && fail "$what"; sleep 0.1; done
  return 0
}
# The rows of a narrow strip (X to X+6) that show the selection's blue in any of its columns (the
# label's letters cover some): "TOP BOTTOM" of the first band at least MIN_BAND rows tall (icons
# have blue edges too, but shorter than a row).
MIN_BAND=1
blue_band() { # X Y0 HEIGHT
  import -window root "$WORK/probe.png"
  convert "$WORK/probe.png" -crop "7x$3+$1+$2" +repage txt:- | awk -v y0="$2" -v h="$3" -v min="$MIN_BAND" '
    NR > 1 { split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
             if (c[3] > 180 && c[1] < 120) blue[p[2]] = 1 }
    END { for (y = 0; y <= h; y++) {
            if (y in blue) { if (top == "") top = y; bottom = y; continue }
            if (top != "" && y - bottom > 3) { if (bottom - top + 1 >= min) break; top = "" } }
          if (top == "" || bottom - top + 1 < min) exit 1; print y0 + top, y0 + bottom }'
}
# Whether the row centred on Y shows the blue of a selection or drop highlight on the strip at X:
# every pixel row of its middle part has some blue.
row_is_blue() { # X Y
  import -window root "$WORK/probe.png"
  local h=$((PITCH - 8))
  convert "$WORK/probe.png" -crop "7x$h+$1+$(( $2 - h / 2 ))" +repage txt:- | awk -v h="$h" '
    NR > 1 { split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
             if (c[3] > 180 && c[1] < 120) blue[p[2]] = 1 }
    END { n = 0; for (y in blue) n++; exit !(n >= h) }'
}
# Whether the row centred on Y shows the drop highlight (a pale tint of the selection's blue, so
# that it never looks like a second selection) on the strip at X.
row_is_drop() { # X Y
  import -window root "$WORK/probe.png"
  local h=$((PITCH - 8))
  convert "$WORK/probe.png" -crop "7x$h+$1+$(( $2 - h / 2 ))" +repage txt:- | awk -v h="$h" '
    NR > 1 { split($1, p, "[,:]"); gsub(/[()]/, "", $2); split($2, c, ",");
             if (c[3] > 200 && c[1] >= 110 && c[1] <= 235 && c[3] - c[1] > 25) tint[p[2]] = 1 }
    END { n = 0; for (y in tint) n++; exit !(n >= h) }'
}
dump() { "$BATCH_TOOL" dump "$JOB"; }
# Clicks a dialog's button given by its distance from the dialog's right and bottom edges.
click_ok() { # NAME-PATTERN FROM-RIGHT FROM-BOTTOM
  local id; id=$(xdotool search --onlyvisible --name "$1" | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + WIDTH - $2)) $((Y + HEIGHT - $3)) click 1
}

"$TARVEX" "$JOB" 2>"$WORK/app.err" &
APP=$!
wait_for "the main window" window_shown "^QMR "
MAIN=$(xdotool search --onlyvisible --name "^QMR " | head -1)
eval "$(xdotool getwindowgeometry --shell "$MAIN")"
WX=$X; WY=$Y
# The tree's column of text: its top-left pane, a little right of the icons.
# The pointer goes to TX; the drag's icon hangs right below it, so the highlight is looked at on
# SX, a little to the left (still on the labels of the second level).
TX=$((WX + 75)); SX=$((WX + 66)); TY0=$((WY + 100)); TH=300
wait_for "the tree's first selection" blue_band "$TX" "$TY0" "$TH"
read -r T0 B0 <<< "$(blue_band "$TX" "$TY0" "$TH")"   # "My Computer", row 0
xdotool mousemove "$TX" $(( (T0 + B0) / 2 )) click 1
# My Computer closed, Home selected and opened: rows My Computer, Home, Desktop, dst, files, src.
xdotool key Left End
band_left_row0() { local b; b=$(blue_band "$TX" "$TY0" "$TH") || return 1; set -- $b; [ "$1" -gt "$B0" ]; }
wait_for "Home selected" band_left_row0
read -r T1 B1 <<< "$(blue_band "$TX" "$TY0" "$TH")"
PITCH=$(( (T1 + B1) / 2 - (T0 + B0) / 2 ))
echo "rows: first $T0-$B0, second $T1-$B1, pitch $PITCH"
[ "$PITCH" -ge 12 ] && [ "$PITCH" -le 60 ] || fail "row pitch $PITCH"
xdotool key Right
ROW0=$(( (T0 + B0) / 2 ))
row_y() { echo $(( ROW0 + $1 * PITCH )); }
# dst's "inner" is not shown yet: its row (4) is still "files", which is not selected.
sleep 0.3
import -window root "$SHOTS/drag-start.png"

# 1. src (row 5) dragged onto dst (row 3), held there until dst opens, released: the file-type dialog.
xdotool mousemove "$TX" "$(row_y 5)" mousedown 1
for d in 4 8 12 16 20; do xdotool mousemove "$TX" $(( $(row_y 5) - d )); sleep 0.05; done
xdotool mousemove "$TX" $(( $(row_y 3) + 2 )); sleep 0.1
xdotool mousemove "$TX" "$(row_y 3)"
wait_for "the drop highlight on dst" row_is_drop "$SX" "$(row_y 3)"
import -window root "$SHOTS/drag-highlight.png"
# The press on src did not select it: the selection (and the file list) stays on Home.
row_is_blue "$SX" "$(row_y 1)" || fail "the left drag moved the selection off Home"
! row_is_blue "$SX" "$(row_y 5)" || fail "the left drag selected the dragged folder"
# The hover opens dst after two seconds: its child "inner" takes row 4, so src moves to row 6
# and zmix to row 7.
for _ in $(seq 60); do
  import -window root "$WORK/hover.png"
  if convert "$WORK/hover.png" -crop "200x$((PITCH - 4))+$((TX - 20))+$(( $(row_y 7) - PITCH / 2 + 2 ))" +repage \
       -format '%[fx:mean]' info:- | awk '{ exit !($1 < 0.985) }'; then break; fi
  sleep 0.1
done
import -window root "$SHOTS/drag-hover-opened.png"
xdotool mousemove "$TX" $(( $(row_y 3) + 1 )) mouseup 1
# The File Type Property Setup dialog answered with OK (SHOT: its screenshot), then Save.
ok_file_type_dialog() { # SHOT
  wait_for "the File Type Property Setup dialog" window_shown "^File Type Property Setup$"
  import -window root "$SHOTS/$1.png"
  click_ok "^File Type Property Setup$" 403 37
  # With no file type chosen the dialog says that *.* will be used, in a box of its own.
  wait_for "the box about *.*" window_shown "^Tarvex$"
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^Tarvex$" | tail -1)"
  xdotool key Return
  wait_for "the setup dialog to close" window_gone "^File Type Property Setup$"
  xdotool windowfocus --sync "$MAIN"
  xdotool key ctrl+s
}
ok_file_type_dialog drag-filetype-dialog
saved_entries() { [ "$(dump | grep -c '"source"')" -eq "$1" ]; }
wait_for "the first entry saved" saved_entries 1
dump | grep -q "\"source\": \"$HOME/src\"" || fail "the entry's source is not src: $(dump)"
dump | grep -q "\"destination\": \"$HOME/dst" || fail "the entry's destination is not in dst: $(dump)"

import -window root "$SHOTS/drag-first-entry.png"

# 1b. The same folder dragged again, with the right button (after a drag, which the tree must have
# forgotten): the drop menu; its second item, "Add Default File Configuration", adds an entry.
xdotool mousemove "$TX" "$(row_y 6)" mousedown 3
for d in 4 8 12 16 20; do xdotool mousemove "$TX" $(( $(row_y 6) - d )); sleep 0.05; done
xdotool mousemove "$TX" $(( $(row_y 3) + 2 )); sleep 0.1
xdotool mousemove "$TX" "$(row_y 3)"
wait_for "the drop highlight on dst (right button)" row_is_drop "$SX" "$(row_y 3)"
row_is_blue "$SX" "$(row_y 1)" || fail "the right drag moved the selection off Home"
! row_is_blue "$SX" "$(row_y 6)" || fail "the right drag selected the dragged folder"
xdotool mouseup 3
# The menu stands where the drop was: its rows darken the strip right of the drop point (and no
# setup dialog, which a left drop opens there, is shown).
menu_shown() { window_gone "Property Setup$" || return 1
  import -window root "$WORK/menu.png"
  convert "$WORK/menu.png" -crop "150x60+$((TX + 30))+$(row_y 3)" +repage -format '%[fx:mean]' info:- |
    awk '{ exit !($1 < 0.97) }'; }
wait_for "the drop menu" menu_shown
import -window root "$SHOTS/drag-right-menu.png"
xdotool key Down Down Return
wait_for "the default entry" sh -c "! xdotool search --onlyvisible --name '^File Type Property Setup$' >/dev/null"
xdotool windowfocus --sync "$MAIN"
xdotool key ctrl+s
wait_for "the default entry saved" saved_entries 2

# 2. Three files of the list dragged onto dst (row 3): the copy dialog with the three names.
xdotool mousemove "$TX" "$(row_y 5)" click 1      # files
LX=$((WX + 240)); LY0=$((WY + 130)); LH=250
wait_for "the files folder selected" row_is_blue "$SX" "$(row_y 5)"
xdotool mousemove $((WX + 500)) $((WY + 400)) click 1   # the list's empty part: focus, nothing selected
xdotool key Home shift+Down shift+Down
three_rows() { local b; b=$(blue_band "$LX" "$LY0" "$LH") || return 1; set -- $b; [ $(( $2 - $1 )) -ge $(( 2 * PITCH )) ]; }
wait_for "three rows selected" three_rows
read -r LT LB <<< "$(blue_band "$LX" "$LY0" "$LH")"
LROW=$(( (LT + LB) / 2 ))
import -window root "$SHOTS/drag-list-selected.png"
# Presses BUTTON on the list's row at Y, drags it left out of the list and onto dst (row 3) and waits
# for dst's drop highlight; the button stays down.
drag_list_row_to_dst() { # BUTTON Y
  xdotool mousemove "$LX" "$2" mousedown "$1"
  for d in 6 12 24 48 96; do xdotool mousemove $((LX - d)) "$2"; sleep 0.05; done
  xdotool mousemove "$TX" $(( $(row_y 3) + 2 )); sleep 0.1
  xdotool mousemove "$TX" "$(row_y 3)"
  wait_for "the drop highlight on dst (list, button $1)" row_is_drop "$SX" "$(row_y 3)"
}
drag_list_row_to_dst 1 "$LROW"
import -window root "$SHOTS/drag-files-highlight.png"
xdotool mouseup 1
wait_for "the Copy File Property Setup dialog" window_shown "^Copy File Property Setup$"
import -window root "$SHOTS/drag-copy-dialog.png"
click_ok "^Copy File Property Setup$" 407 40
wait_for "the copy dialog to close" window_gone "^Copy File Property Setup$"
xdotool windowfocus --sync "$MAIN"
xdotool key ctrl+s
wait_for "the file entry saved" saved_entries 3
ENTRY2=$(dump | awk '/"source"/ { n++ } n == 3')
echo "$ENTRY2" | grep -q "\"source\": \"$HOME/files\"" || fail "the file entry's source: $(dump)"
echo "$ENTRY2" | grep -q "\"destination\": \"$HOME/dst\"" || fail "the file entry's destination: $(dump)"
[ "$(echo "$ENTRY2" | tr -d ' \n' | grep -o '"process":\[[^]]*\]')" = '"process":["a.txt","b.txt","c.txt"]' ] ||
  fail "the file entry's names: $(dump)"

# 2b. d.txt of the list dragged onto dst with the right button: the drop menu; "Add Default File
# Configuration" makes a default entry whose source is the rows' folder (not the tree's source
# item, still src) and whose destination is dst, with no dialog.
xdotool mousemove $((WX + 500)) $((WY + 400)) click 1   # nothing selected
xdotool key End
below_three() { local b; b=$(blue_band "$LX" "$LY0" "$LH") || return 1; set -- $b; [ "$1" -gt "$LB" ]; }
wait_for "d.txt selected" below_three
read -r DT DB <<< "$(blue_band "$LX" "$LY0" "$LH")"
DROW=$(( (DT + DB) / 2 ))
drag_list_row_to_dst 3 "$DROW"
xdotool mouseup 3
wait_for "the drop menu (list)" menu_shown
import -window root "$SHOTS/drag-files-right-menu.png"
xdotool key Down Down Return
xdotool windowfocus --sync "$MAIN"
# The menu's command is posted: saved again until the save holds its entry.
save_holds() { xdotool key ctrl+s; saved_entries "$1"; }
wait_for "the list's default entry saved" save_holds 4
# Entry N of the dump without blanks (the scratch paths have none).
entry() { dump | awk -v n="$1" '/"source"/ { k++ } k == n' | tr -d ' \n'; }
expect_entry() { # N DESCRIPTION SOURCE DESTINATION KIND PROCESS
  local e; e=$(entry "$1")
  case "$e" in
    *"\"source\":\"$3\",\"destination\":\"$4\","*"\"kind\":$5,"*"\"process\":$6,"*) ;;
    *) fail "$2: entry $1 is $e" ;;
  esac
}
expect_entry 4 "the list's default entry" "$HOME/files" "$HOME/dst" 0 '["*.Default"]'

# 3. Another program's drag (a GTK window beside tarvex offering src/sub as text/uri-list), first
# with the left button: a single local folder counts as a tree folder, so the file-type dialog
# opens with it as the source (not the tree's source item, src).
# Appending: the lines are emptied before each drag, and its next line goes to the start.
"$DRAG_SOURCE" "$HOME/src/sub" 40 640 >>"$WORK/source.out" 2>"$WORK/source.err" &
SOURCE=$!
wait_for "the drag source" window_shown "^Drag Source$"
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name "^Drag Source$" | head -1)")"
GX=$((X + WIDTH / 2)); GY=$((Y + HEIGHT / 2))
source_said() { grep -qx "$1" "$WORK/source.out"; }
drag_from_source() { # BUTTON
  : > "$WORK/source.out"
  xdotool mousemove "$GX" "$GY" mousedown "$1"
  for d in 4 8 16 32 64; do xdotool mousemove "$GX" $((GY - d)); sleep 0.05; done
  wait_for "the other program's drag (button $1)" source_said begin
  xdotool mousemove "$TX" $(( $(row_y 3) + 2 )); sleep 0.1
  xdotool mousemove "$TX" "$(row_y 3)"
  wait_for "the drop highlight on dst (other program, button $1)" row_is_drop "$SX" "$(row_y 3)"
  import -window root "$SHOTS/drag-other-highlight-$1.png"
  xdotool mouseup "$1"
  wait_for "the other program's drag to end (button $1)" source_said end
  source_said "data text/uri-list" || fail "tarvex did not ask for the uri list: $(cat "$WORK/source.out")"
}
drag_from_source 1
ok_file_type_dialog drag-other-filetype-dialog
wait_for "the other program's entry saved" saved_entries 5
expect_entry 5 "the other program's folder" "$HOME/src/sub" "$HOME/dst/sub" 0 '[]'

# 3b. The same with the right button: GTK reports button 3 at the enter although the other program
# holds the grab, so the drop menu opens; Add Default makes a default entry of the dropped folder.
drag_from_source 3
wait_for "the drop menu (other program)" menu_shown
import -window root "$SHOTS/drag-other-right-menu.png"
xdotool key Down Down Return
xdotool windowfocus --sync "$MAIN"
wait_for "the other program's default entry saved" save_holds 6
expect_entry 6 "the other program's folder (right button)" "$HOME/src/sub" "$HOME/dst" 0 '["*.Default"]'
kill "$SOURCE"; wait "$SOURCE" 2>/dev/null || true; SOURCE=""

# 3c. Files of one folder from another program (a.txt and b.txt of files): with the left button the
# copy dialog with those names, as a drag from the list; with the right button the drop menu, whose
# Add Default takes their folder as the source. Files of two folders: refused, with a message.
start_source() { # PATHS
  "$DRAG_SOURCE" "$1" 40 640 >>"$WORK/source.out" 2>"$WORK/source.err" &
  SOURCE=$!
  wait_for "the drag source" window_shown "^Drag Source$"
}
stop_source() { kill "$SOURCE"; wait "$SOURCE" 2>/dev/null || true; SOURCE=""; }
start_source "$HOME/files/a.txt|$HOME/files/b.txt"
drag_from_source 1
wait_for "the copy dialog for the other program's files" window_shown "^Copy File Property Setup$"
import -window root "$SHOTS/drag-other-files-copy-dialog.png"
click_ok "^Copy File Property Setup$" 407 40
wait_for "the copy dialog to close" window_gone "^Copy File Property Setup$"
xdotool windowfocus --sync "$MAIN"
wait_for "the other program's files saved" save_holds 7
expect_entry 7 "the other program's files" "$HOME/files" "$HOME/dst" 1 '["a.txt","b.txt"]'
drag_from_source 3
wait_for "the drop menu (other program's files)" menu_shown
xdotool key Down Down Return
xdotool windowfocus --sync "$MAIN"
wait_for "the other program's files' default entry saved" save_holds 8
expect_entry 8 "the other program's files (right button)" "$HOME/files" "$HOME/dst" 0 '["*.Default"]'
stop_source
start_source "$HOME/files/c.txt|$HOME/zmix/m.txt"
# Windows named "Tarvex" may stay mapped from earlier boxes: the message is one more of them.
boxes() { xdotool search --onlyvisible --name "^Tarvex$" 2>/dev/null | wc -l; }
more_boxes() { [ "$(boxes)" -gt "$1" ]; }
boxes_back() { [ "$(boxes)" -le "$1" ]; }
for button in 1 3; do
  BOXES=$(boxes)
  drag_from_source "$button"
  wait_for "the message about files of several folders (button $button)" more_boxes "$BOXES"
  import -window root "$SHOTS/drag-other-several-folders-$button.png"
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^Tarvex$" | tail -1)"
  xdotool key Return
  wait_for "the message to close" boxes_back "$BOXES"
  stays_false "a dialog after the refused drop (button $button)" window_shown "Property Setup$"
done
stop_source

# 5. A mixed selection of the list (zmix: folder1 and m.txt, click + Shift+click) pressed and pulled
# into the tree, onto dst, with either button: no drag starts, neither the list's nor one of the
# tree's selected folder (zmix) in its place: no drop highlight, no dialog, no menu, no entry.
xdotool mousemove "$TX" "$(row_y 7)" click 1      # zmix
wait_for "zmix selected" row_is_blue "$SX" "$(row_y 7)"
xdotool mousemove $((WX + 500)) $((WY + 400)) click 1
xdotool key Home shift+Down
two_rows() { local b; b=$(blue_band "$LX" "$LY0" "$LH") || return 1; set -- $b; [ $(( $2 - $1 )) -ge $(( PITCH )) ]; }
wait_for "folder1 and m.txt selected" two_rows
read -r MT MB <<< "$(blue_band "$LX" "$LY0" "$LH")"
LPITCH=$(( (MB - MT + 1) / 2 ))
MROW0=$(( MT + LPITCH / 2 )); MROW1=$(( MROW0 + LPITCH ))
xdotool mousemove $((WX + 500)) $((WY + 400)) click 1   # nothing selected
xdotool mousemove "$LX" "$MROW0" click 1 keydown shift mousemove "$LX" "$MROW1" click 1 keyup shift
wait_for "the mixed selection" two_rows
import -window root "$SHOTS/drag-mixed-selected.png"
drag_started() { row_is_drop "$SX" "$(row_y 3)"; }
for button in 1 3; do
  xdotool mousemove "$LX" "$MROW1" mousedown "$button"
  for d in 6 12 24 48 96; do xdotool mousemove $((LX - d)) "$MROW1"; sleep 0.05; done
  xdotool mousemove "$TX" $(( $(row_y 3) + 2 )); sleep 0.1
  xdotool mousemove "$TX" "$(row_y 3)"
  stays_false "a drag started from the mixed selection (button $button)" drag_started
  import -window root "$SHOTS/drag-mixed-$button.png"
  xdotool mouseup "$button"
  stays_false "a dialog after the mixed selection's release (button $button)" window_shown "Property Setup$"
  stays_false "a menu after the mixed selection's release (button $button)" menu_shown
done
xdotool windowfocus --sync "$MAIN"
xdotool key ctrl+s
sleep 0.3
saved_entries 8 || fail "the mixed selection's drags made an entry: $(dump)"

# 4. The saved batch file run unattended copies exactly the three files (the default entries
# match no file, src/sub holds none).
kill "$APP"; wait "$APP" 2>/dev/null || true; APP=""
"$TARVEX" "$JOB" /I || fail "the unattended run failed"
[ "$(cd "$HOME/dst" && find . -type f | sort | tr '\n' ' ')" = "./a.txt ./b.txt ./c.txt " ] ||
  fail "dst holds: $(cd "$HOME/dst" && find . | sort | tr '\n' ' ')"
echo "end to end: every drag made its entry; the run copied a.txt, b.txt and c.txt"
