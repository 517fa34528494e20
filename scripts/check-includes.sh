#!/usr/bin/env bash
# Fails on an include against the direction of the layers. The folders of src/, low to high:
# platform, settings, model, runner, browser, editing, app. A file may include from its own folder
# and the folders below it, never from one above. The core (every folder outside ui/ and resources/)
# never includes a ui/ folder, resources/ or a wx header; a ui/ folder may include the ui/ folders
# of its own and lower folders, and resources/; resources/ includes no ui/ folder. src/tarvex (the
# program) stands above them all and is not checked.
# Usage: check-includes.sh [SOURCE_ROOT] (default: the src/ beside this script's folder). Prints each
# offending include as FILE:LINE: reason, and exits with 1 when there is one.
set -euo pipefail
ROOT=${1:-"$(dirname "$0")/../src"}
[ -d "$ROOT" ] || { echo "check-includes: no folder $ROOT" >&2; exit 2; }
cd "$ROOT"

mapfile -t files < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) ! -path './tarvex/*' | sed 's|^\./||' | sort)
[ ${#files[@]} -gt 0 ] || exit 0
exec awk '
BEGIN {
    n = split("platform settings model runner browser editing app", order, " ")
    for (i = 1; i <= n; ++i) rank[order[i]] = i
    bad = 0
}
FNR == 1 {
    # The file'"'"'s folder and layer: its first path component, and whether it is window code.
    split(FILENAME, component, "/")
    folder = component[1]
    ui = (FILENAME ~ /(^|\/)ui\//) || folder == "resources"
}
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    quote = substr(line, 1, 1)
    name = substr(line, 2)
    sub(/[">].*$/, "", name)
    why = ""
    if (quote == "<") {
        if (!ui && name ~ /^wx\//) why = "the core includes a wx header"
    } else if (index(name, "/") > 0) {
        split(name, inc, "/")
        target = inc[1]
        targetUi = (name ~ /^[^\/]+\/ui\//) || target == "resources"
        if (!ui && targetUi)
            why = "the core includes window code (" target (target == "resources" ? "" : "/ui") ")"
        else if (folder == "resources" && name ~ /^[^\/]+\/ui\//)
            why = "resources includes a ui folder"
        else if ((target in rank) && (folder in rank) && rank[target] > rank[folder])
            why = folder " includes " target ", a folder above it"
    }
    if (why != "") {
        printf "%s:%d: %s: %s\n", FILENAME, FNR, why, $0
        bad = 1
    }
}
END { exit bad }
' "${files[@]}"
