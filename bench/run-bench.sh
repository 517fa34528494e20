#!/usr/bin/env bash
# Benchmark: tarvex "/I" against cp -a, cp -au and rsync -a on three trees; prints wall time and
# peak memory with tarvex's ratios (medians of the repeated runs).
# Usage: bench/run-bench.sh [--small] [--only small|large|mixed] [--repeat N] [FOLDER]
# Each case runs N times (default 3), the tools taking turns; a fresh copy starts from an empty
# destination every time, and each sync-10% run follows its own change of a tenth of the files.
# Needs a built tree (build/, or $TARVEX_BUILD) with tarvex and tarvex-batch, and GNU time and rsync.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT_DIR=$(pwd)
BUILD=${TARVEX_BUILD:-$ROOT_DIR/build}
SMALL=0
ONLY=""
REPEAT=3
BASE=""
while [ $# -gt 0 ]; do
  case "$1" in
    --small) SMALL=1 ;;
    --only) ONLY="$2"; shift ;;
    --repeat) REPEAT="$2"; shift ;;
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

  TARVEX_ENV=(env XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" "$TARVEX")
  for ((run = 1; run <= REPEAT; run++)); do
    # A fresh copy, into an empty destination each time.
    rm -rf "$T/cp" "$T/rsync" "$T/tarvex"
    measure "$name/fresh" cp cp -a "$T/src" "$T/cp"
    measure "$name/fresh" rsync rsync -a "$T/src/" "$T/rsync/"
    measure "$name/fresh" tarvex "${TARVEX_ENV[@]}" "$T/copy.qmr" /I
  done
  for ((run = 1; run <= REPEAT; run++)); do
    # A sync where nothing changed.
    measure "$name/sync-unchanged" cp-u cp -au "$T/src/." "$T/cp"
    measure "$name/sync-unchanged" rsync rsync -a "$T/src/" "$T/rsync/"
    measure "$name/sync-unchanged" tarvex "${TARVEX_ENV[@]}" "$T/sync.qmr" /I
  done
  for ((run = 1; run <= REPEAT; run++)); do
    # A sync after a tenth of the files changed (the same tenth, newer each time).
    "$WORK/make-tree" change "$T/src"
    measure "$name/sync-10%" cp-u cp -au "$T/src/." "$T/cp"
    measure "$name/sync-10%" rsync rsync -a "$T/src/" "$T/rsync/"
    measure "$name/sync-10%" tarvex "${TARVEX_ENV[@]}" "$T/sync.qmr" /I
  done
  cmp -s <(cd "$T/src" && find . -type f | sort) <(cd "$T/tarvex" && find . -type f | sort) ||
    { echo "tarvex's copy of $name differs from the source" >&2; exit 1; }
  rm -rf "$T"
done

echo
echo "Ratios of tarvex (time, peak memory) to each tool, medians of $REPEAT runs:"
awk '
  function median(list, count,    i, j, v, a) {
    split(list, a, " ")
    for (i = 2; i <= count; i++) { v = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > v + 0; j--) a[j + 1] = a[j]; a[j + 1] = v }
    return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
  }
  { key = $1; k = key SUBSEP $2; t[k] = t[k] " " $3; m[k] = m[k] " " $4; c[k]++
    if (!(key in seen)) { seen[key] = 1; order[n++] = key } }
  END {
    printf "%-22s %-8s %9s %9s %8s %8s\n", "case", "tool", "tarvex s", "tool s", "time", "memory"
    for (i = 0; i < n; i++) {
      key = order[i]
      kt = key SUBSEP "tarvex"; tt = median(t[kt], c[kt]); mt = median(m[kt], c[kt])
      split("cp cp-u rsync", list, " ")
      for (j = 1; j <= 3; j++) {
        k = key SUBSEP list[j]
        if (k in c) {
          to = median(t[k], c[k]); mo = median(m[k], c[k])
          ratio = to > 0 ? sprintf("%7.2fx", tt / to) : "    n/a"
          printf "%-22s %-8s %9.2f %9.2f %8s %7.2fx\n", key, list[j], tt, to, ratio, mt / mo
        }
      }
      printf "%-22s %-8s peak memory of tarvex: %.1f MiB; tarvex times:%s\n", key, "", mt / 1024, t[kt]
    }
  }' "$RESULTS"
echo "(trees were built under $WORK)"
