#!/usr/bin/env bash
# The include-direction check (scripts/check-includes.sh) over small trees of one file each: which
# includes it lets through, and which it refuses, naming the file and line.
# Argument: the source folder.
set -u
CHECK="$1/scripts/check-includes.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

# FILE|INCLUDE LINE|VERDICT (ok, or the words the refusal must contain)
cases=(
  'platform/A.cpp|#include "platform/B.h"|ok'
  'settings/A.cpp|#include "platform/B.h"|ok'
  'editing/A.cpp|#include "browser/B.h"|ok'
  'app/A.cpp|#include "editing/forms/B.h"|ok'
  'model/A.cpp|#include <vector>|ok'
  'model/A.cpp|#include "Local.h"|ok'
  'model/A.cpp|// #include "app/B.h" was here|ok'
  'browser/ui/A.cpp|#include "browser/B.h"|ok'
  'editing/ui/A.cpp|#include "browser/ui/B.h"|ok'
  'app/ui/A.cpp|#include "resources/B.h"|ok'
  'app/ui/A.cpp|#include <wx/frame.h>|ok'
  'resources/A.cpp|#include "settings/B.h"|ok'
  'tarvex/main.cpp|#include "app/ui/B.h"|ok'
  'platform/A.cpp|#include "settings/B.h"|platform includes settings, a folder above it'
  'model/A.h|#include "runner/B.h"|model includes runner, a folder above it'
  'browser/A.cpp|#include "editing/B.h"|browser includes editing, a folder above it'
  'editing/forms/A.cpp|#include "app/B.h"|editing includes app, a folder above it'
  'model/A.cpp|  #  include "app/B.h"|model includes app, a folder above it'
  'runner/A.cpp|#include "runner/ui/B.h"|the core includes window code (runner/ui)'
  'model/A.cpp|#include "resources/B.h"|the core includes window code (resources)'
  'settings/A.cpp|#include <wx/string.h>|the core includes a wx header'
  'browser/ui/A.cpp|#include "editing/ui/B.h"|browser includes editing, a folder above it'
  'model/ui/A.cpp|#include "app/B.h"|model includes app, a folder above it'
  'resources/A.cpp|#include "app/ui/B.h"|resources includes a ui folder'
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line verdict <<<"$c"
  n=$((n + 1))
  root="$WORK/$n"
  mkdir -p "$root/$(dirname "$file")"
  printf '#pragma once\n\n%s\n' "$line" >"$root/$file"
  out=$(bash "$CHECK" "$root" 2>&1)
  status=$?
  if [ "$verdict" = ok ]; then
    [ $status = 0 ] || { echo "FAIL: $file with '$line' refused: $out"; failures=$((failures + 1)); }
  elif [ $status != 1 ] || ! grep -qF "$file:3: $verdict" <<<"$out"; then
    echo "FAIL: $file with '$line': status $status, said: $out (wanted $verdict)"
    failures=$((failures + 1))
  fi
done

# Several files: every offence is named, the clean file is not.
root="$WORK/many"
mkdir -p "$root/platform" "$root/model" "$root/app"
printf '#include "app/X.h"\n' >"$root/platform/P.cpp"
printf '#include "model/X.h"\n#include "runner/Y.h"\n' >"$root/model/M.h"
printf '#include "platform/X.h"\n' >"$root/app/A.cpp"
out=$(bash "$CHECK" "$root" 2>&1)
[ $? = 1 ] && grep -q '^platform/P.cpp:1: ' <<<"$out" && grep -q '^model/M.h:2: ' <<<"$out" &&
  ! grep -q 'app/A.cpp\|model/M.h:1:' <<<"$out" || { echo "FAIL: several files: $out"; failures=$((failures + 1)); }

# A folder that is not there is an error of its own, not a pass.
bash "$CHECK" "$WORK/none" >/dev/null 2>&1
[ $? = 2 ] || { echo "FAIL: a missing folder was not an error"; failures=$((failures + 1)); }

[ $failures = 0 ] && echo "include check: all cases as expected"
exit $((failures > 0))
