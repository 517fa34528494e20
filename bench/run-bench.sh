#!/usr/bin/env bash
# Benchmark: tarvex "/I" against cp -a, cp -au and rsync -a on three trees; prints wall time and
# peak memory with tarvex's ratios. Usage: bench/run-bench.sh [--small] [--only small|large|mixed] [FOLDER]
# Needs a built tree (build/, or $TARVEX_BUILD) with tarvex and tarvex-batch, and GNU time and rsync.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT_DIR=$(pwd)
BUILD=${TARVEX_BUILD:-$ROOT_DIR/build}
SMALL=0
ONLY=""
BASE=""
while [ $# -gt 0 ]; do
  case "$1" in
    --small) SMALL=1 ;;
    --only) ONLY="$2"; shift ;;
    *) BASE="$1" ;;
  esac
  shift
done
TARVEX="$BUILD/src/tarvex/tarvex"
BATCH_TOOL="$BUILD/tools/tarvex-batch/tarvex-batch"
for tool in "$TARVEX" "$BATCH_TOOL" /usr/bin/time rsync; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (build first, install time and rsync)" >&2; exit 2; }
done
if [ -z "$BASE" ]; then BASE=$(mktemp -d /tmp/tarvex-bench.XXXXXX); else mkdir -p "$BASE"; BASE=$(cd "$BASE" && pwd); fi
WORK="$BASE/work"
rm -rf "$WORK"; mkdir -p "$WORK/config" "$WORK/state"
c++ -O2 -std=c++20 -o "$WORK/make-tree" bench/make-tree.cpp

if [ $SMALL = 1 ]; then
  TREES=("small 10000 100 4096" "large 4 1 16777216" "mixed 1000 50 0")
else
  TREES=("small 100000 1000 4096" "large 20 1 67108864" "mixed 10000 100 0")
fi

RESULTS="$WORK/results.txt"
: > "$RESULTS"

# measure NAME TOOL COMMAND...: runs the command under GNU time, appends "name tool seconds kib".
measure() {
  local name=$1 tool=$2; shift 2
  # Each run ends with a sync, so that the write-back of one tool is not paid by the next.
  sync
  /usr/bin/time -f "%e %M" -o "$WORK/time.txt" sh -c '"$@"; rc=$?; sync; exit $rc' sh "$@" >/dev/null 2>"$WORK/stderr.txt" || {
    local rc=$?
    if [ "$tool" != tarvex ] || [ $rc -ne 1 ]; then echo "$tool failed ($rc):" >&2; cat "$WORK/stderr.txt" >&2; exit 1; fi
  }
  read -r secs kib < "$WORK/time.txt"
  echo "$name $tool $secs $kib" >> "$RESULTS"
  printf '  %-22s %-8s %8ss %8s KiB\n' "$name" "$tool" "$secs" "$kib"
}

# A batch file with one file-type entry "*.*" (sub folders, structure kept), plain or sync.
write_batch() {
  local src=$1 dst=$2 flags=$3 file=$4
  cat > "$file.json" <<JSON
{"header":[0,0],"entries":[{"source":"$src","destination":"$dst","flags":$flags,"kind":0,"id":0,"process":["*.*"],"folderTypes":[]}]}
JSON
  "$BATCH_TOOL" build "$file.json" "$file"
}
PLAIN_FLAGS=$((0x10 | 0x40 | 0x100 | 0x4000))
SYNC_FLAGS=$((PLAIN_FLAGS | 0x20))


for tree in "${TREES[@]}"; do
  read -r name files folders size <<< "$tree"
  if [ -n "$ONLY" ] && [ "$ONLY" != "$name" ]; then continue; fi
  echo "tree $name: $files files in $folders folders, size ${size/#0/mixed}"
  T="$WORK/$name"
  mkdir -p "$T"
  "$WORK/make-tree" create "$T/src" "$files" "$folders" "$size"
  write_batch "$T/src" "$T/tarvex" $PLAIN_FLAGS "$T/copy.qmr"
  write_batch "$T/src" "$T/tarvex" $SYNC_FLAGS "$T/sync.qmr"
  find "$T/src" -type f -exec cat {} + > /dev/null   # warm the cache for everyone alike

  # A fresh copy.
  measure "$name/fresh" cp cp -a "$T/src" "$T/cp"
  measure "$name/fresh" rsync rsync -a "$T/src/" "$T/rsync/"
  measure "$name/fresh" tarvex env XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" "$TARVEX" "$T/copy.qmr" /I
  # A sync where nothing changed.
  measure "$name/sync-unchanged" cp-u cp -au "$T/src/." "$T/cp"
  measure "$name/sync-unchanged" rsync rsync -a "$T/src/" "$T/rsync/"
  measure "$name/sync-unchanged" tarvex env XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" "$TARVEX" "$T/sync.qmr" /I
  # A sync after a tenth of the files changed.
  "$WORK/make-tree" change "$T/src"
  measure "$name/sync-10%" cp-u cp -au "$T/src/." "$T/cp"
  measure "$name/sync-10%" rsync rsync -a "$T/src/" "$T/rsync/"
  measure "$name/sync-10%" tarvex env XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" "$TARVEX" "$T/sync.qmr" /I
  cmp -s <(cd "$T/src" && find . -type f | sort) <(cd "$T/tarvex" && find . -type f | sort) ||
    { echo "tarvex's copy of $name differs from the source" >&2; exit 1; }
  rm -rf "$T"
done

echo
echo "Ratios of tarvex (time, peak memory) to each tool:"
awk '
  { key = $1; t[key, $2] = $3; m[key, $2] = $4; if (!(key in seen)) { seen[key] = 1; order[n++] = key } }
  END {
    printf "%-22s %-8s %9s %9s %8s %8s\n", "case", "tool", "tarvex s", "tool s", "time", "memory"
    for (i = 0; i < n; i++) {
      key = order[i]
      split("cp cp-u rsync", list, " ")
      for (j = 1; j <= 3; j++) {
        tool = list[j]
        if ((key, tool) in t) {
          tt = t[key, "tarvex"]; to = t[key, tool]
          ratio = to > 0 ? sprintf("%7.2fx", tt / to) : "    n/a"
          printf "%-22s %-8s %9.2f %9.2f %8s %7.2fx\n", key, tool, tt, to, ratio, m[key, "tarvex"] / m[key, tool]
        }
      }
      printf "%-22s %-8s peak memory of tarvex: %.1f MiB\n", key, "", m[key, "tarvex"] / 1024
    }
  }' "$RESULTS"
echo "(trees were built under $WORK)"
