#!/usr/bin/env bash
# Benchmark: tarvex "/I" against cp -a, cp -au and rsync -a on three trees (fresh copy, sync of an
# unchanged and of a 10 % changed tree), and tarvex alone on an incremental backup of a 10 % changed
# tree; prints wall time, CPU time (user + system) and peak memory with tarvex's ratios (medians).
# Usage: bench/run-bench.sh [--small] [--only small|large|mixed] [--repeat N] [--threads "1 2 4 8"]
#        [--base BUILD] [FOLDER]
# tarvex runs once for each thread count of --threads (its own copies each); the table gives the
# thread count in a column of its own and each count's time against the one-thread run (the only
# ratio of the incremental backup, which cp and rsync cannot make). --base runs the tarvex of
# another build tree as one more tool ("base"), for before/after figures under the same conditions.
# Each case runs N times (default 3), the tools taking turns; each fresh copy goes to a new
# destination (for the tree of many small files the copies of all runs stay until its cases are
# done: N copies per tool, and one more per tarvex for the backups, must fit on the disk), and each
# sync-10% and incremental-10% run follows its own change of a tenth of the files.
# Needs a built tree (build/, or $TARVEX_BUILD) with tarvex and tarvex-batch, and GNU time and rsync.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT_DIR=$(pwd)
BUILD=${TARVEX_BUILD:-$ROOT_DIR/build}
SMALL=0
ONLY=""
REPEAT=3
BASE_BUILD=""
BASE=""
THREAD_COUNTS="1 2 4 8"
while [ $# -gt 0 ]; do
  case "$1" in
    --small) SMALL=1 ;;
    --only) ONLY="$2"; shift ;;
    --repeat) REPEAT="$2"; shift ;;
    --base) BASE_BUILD="$2"; shift ;;
    --threads) THREAD_COUNTS="$2"; shift ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run-bench.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) BASE="$1" ;;
  esac
  shift
done
TARVEX="$BUILD/src/tarvex/tarvex"
BATCH_TOOL="$BUILD/tools/tarvex-batch/tarvex-batch"
BASE_TARVEX=${BASE_BUILD:+$BASE_BUILD/src/tarvex/tarvex}
for tool in "$TARVEX" "$BATCH_TOOL" /usr/bin/time rsync $BASE_TARVEX; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (build first, install time and rsync)" >&2; exit 2; }
done
if [ -z "$BASE" ]; then BASE=$(mktemp -d /tmp/tarvex-bench.XXXXXX); else mkdir -p "$BASE"; BASE=$(cd "$BASE" && pwd); fi
WORK="$BASE/work"
rm -rf "$WORK"; mkdir -p "$WORK/config" "$WORK/state" "$WORK/state-base"
c++ -O2 -std=c++20 -o "$WORK/make-tree" bench/make-tree.cpp

if [ $SMALL = 1 ]; then
  TREES=("small 10000 100 4096" "large 4 1 16777216" "mixed 1000 50 0")
else
  TREES=("small 100000 1000 4096" "large 20 1 67108864" "mixed 10000 100 0")
fi

RESULTS="$WORK/results.txt"
: > "$RESULTS"

# measure NAME TOOL COMMAND...: runs the command under GNU time, appends "name tool seconds kib
# cpu-seconds threads" (CPU time is user + system, less disturbed by other load on a shared
# machine; threads is tarvex's thread count, "-" for the other tools).
measure() {
  local name=$1 tool=$2; shift 2
  local threads=${THREADS:--}
  # Each run ends with a sync, so that the write-back of one tool is not paid by the next.
  sync
  /usr/bin/time -f "%e %M %U %S" -o "$WORK/time.txt" sh -c '"$@"; rc=$?; sync; exit $rc' sh "$@" >/dev/null 2>"$WORK/stderr.txt" || {
    local rc=$?
    if { [ "$tool" != tarvex ] && [ "$tool" != base ]; } || [ $rc -ne 1 ]; then echo "$tool failed ($rc):" >&2; cat "$WORK/stderr.txt" >&2; exit 1; fi
  }
  read -r secs kib user sys < "$WORK/time.txt"
  local cpu
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
  echo "$name $tool $secs $kib $cpu $threads" >> "$RESULTS"
  printf '  %-22s %-8s %3s %8ss %8s KiB %8ss cpu\n' "$name" "$tool" "$threads" "$secs" "$kib" "$cpu"
}

# A batch file with one file-type entry "*.*" (sub folders, structure kept), plain, sync or
# incremental backup (the old file of each newer source kept under a numbered name).
write_batch() {
  local src=$1 dst=$2 flags=$3 file=$4
  cat > "$file.json" <<JSON
{"header":[0,0],"entries":[{"source":"$src","destination":"$dst","flags":$flags,"kind":0,"id":0,"process":["*.*"],"folderTypes":[]}]}
JSON
  "$BATCH_TOOL" build "$file.json" "$file"
}
PLAIN_FLAGS=$((0x10 | 0x40 | 0x100 | 0x4000))
SYNC_FLAGS=$((PLAIN_FLAGS | 0x20))
INCREMENTAL_FLAGS=$((PLAIN_FLAGS | 0x20000))
TARVEX_ENV=(env XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" "$TARVEX")
BASE_ENV=(env XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state-base" "$BASE_TARVEX")
# The incremental backup has no counterpart in cp or rsync: tarvex (and base) only.
BACKUP_TOOLS=()
for n in $THREAD_COUNTS; do BACKUP_TOOLS+=("tarvex$n"); done
if [ -n "$BASE_TARVEX" ]; then BACKUP_TOOLS+=(base); fi
TOOLS=(cp rsync "${BACKUP_TOOLS[@]}")

# run_tool CASE TOOL RUN: one tool's run of a case. Every fresh copy goes to a destination of its
# own: deleting the last one just before would make the copy pay for the deleted inodes, which ext4
# passes over for a minute or more before it hands them out again. The syncs work on the last run's
# copies.
run_tool() {
  local kind=$1 tool=$2 run=$3
  case "$kind/$tool" in
    fresh/cp) measure "$name/$kind" cp cp -a "$T/src" "$T/cp.$run" ;;
    fresh/rsync) measure "$name/$kind" rsync rsync -a "$T/src/" "$T/rsync.$run/" ;;
    fresh/tarvex*)
      local n=${tool#tarvex}
      write_batch "$T/src" "$T/tarvex$n.$run" $PLAIN_FLAGS "$T/copy$n-$run.qmr"
      THREADS=$n measure "$name/$kind" tarvex "${TARVEX_ENV[@]}" "$T/copy$n-$run.qmr" /I --threads=$n ;;
    fresh/base)
      write_batch "$T/src" "$T/base.$run" $PLAIN_FLAGS "$T/base-copy$run.qmr"
      measure "$name/$kind" base "${BASE_ENV[@]}" "$T/base-copy$run.qmr" /I ;;
    incremental-10%/tarvex*)
      local n=${tool#tarvex}
      THREADS=$n measure "$name/$kind" tarvex "${TARVEX_ENV[@]}" "$T/backup$n.qmr" /I --threads=$n ;;
    incremental-10%/base) measure "$name/$kind" base "${BASE_ENV[@]}" "$T/base-backup.qmr" /I ;;
    */base) measure "$name/$kind" base "${BASE_ENV[@]}" "$T/base-sync.qmr" /I ;;
    */cp) measure "$name/$kind" cp-u cp -au "$T/src/." "$T/cp.$REPEAT" ;;
    */rsync) measure "$name/$kind" rsync rsync -a "$T/src/" "$T/rsync.$REPEAT/" ;;
    */tarvex*)
      local n=${tool#tarvex}
      THREADS=$n measure "$name/$kind" tarvex "${TARVEX_ENV[@]}" "$T/sync$n.qmr" /I --threads=$n ;;
  esac
}

# check_backups DIR: DIR holds the source's files and, for some of them (the changed tenth), the
# numbered backups 1 to N of the N incremental runs, and nothing else.
check_backups() {
  (cd "$T/src" && find . -type f; echo "--"; cd "$1" && find . -type f) | awk -v runs="$REPEAT" '
    $0 == "--" { dest = 1; next }
    !dest { source[$0] = 1; nsource++; next }
    # The tree names its files f + 7 digits + .dat; a backup has its number after the digits.
    { slash = match($0, /\/f[0-9][0-9][0-9][0-9][0-9][0-9][0-9]/); if (!slash) exit 1
      name = substr($0, 1, slash + 8) ".dat"; number = substr($0, slash + 9, length($0) - slash - 12)
      if (!(name in source) || substr($0, length($0) - 3) != ".dat" || number !~ /^[0-9]*$/) exit 1
      if (number == "") { seen[name] = 1; nseen++ } else { backups[name]++; sum[name] += number } }
    END {
      if (nseen != nsource) exit 1
      for (name in backups) {
        nchanged++
        if (backups[name] != runs || sum[name] != runs * (runs + 1) / 2) exit 1
      }
      exit nchanged > 0 ? 0 : 1
    }'
}

for tree in "${TREES[@]}"; do
  read -r name files folders size <<< "$tree"
  if [ -n "$ONLY" ] && [ "$ONLY" != "$name" ]; then continue; fi
  echo "tree $name: $files files in $folders folders, size ${size/#0/mixed}"
  T="$WORK/$name"
  mkdir -p "$T"
  "$WORK/make-tree" create "$T/src" "$files" "$folders" "$size"
  for n in $THREAD_COUNTS; do
    write_batch "$T/src" "$T/tarvex$n.$REPEAT" $SYNC_FLAGS "$T/sync$n.qmr"
    write_batch "$T/src" "$T/backup$n" $INCREMENTAL_FLAGS "$T/backup$n.qmr"
  done
  write_batch "$T/src" "$T/base.$REPEAT" $SYNC_FLAGS "$T/base-sync.qmr"
  write_batch "$T/src" "$T/base-backup" $INCREMENTAL_FLAGS "$T/base-backup.qmr"
  find "$T/src" -type f -exec cat {} + > /dev/null   # warm the cache for everyone alike

  for case in fresh sync-unchanged sync-10% incremental-10%; do
    tools=("${TOOLS[@]}")
    if [ "$case" = incremental-10% ]; then
      tools=("${BACKUP_TOOLS[@]}")
      # Each backup destination starts as a complete copy of the source as it is now (not timed);
      # its runs then add one numbered backup of each changed file.
      for tool in "${tools[@]}"; do
        if [ "$tool" = base ]; then cp -a "$T/src" "$T/base-backup"; else cp -a "$T/src" "$T/backup${tool#tarvex}"; fi
      done
    fi
    for ((run = 1; run <= REPEAT; run++)); do
      # Each sync-10% and incremental-10% run follows its own change of the same tenth of the files
      # (newer each time).
      if [ "$case" = sync-10% ] || [ "$case" = incremental-10% ]; then "$WORK/make-tree" change "$T/src"; fi
      # Trees of few files drop the last run's copies (few inodes to pass over, much disk space).
      if [ "$case" = fresh ] && [ "$files" -le 10000 ] && [ $run -gt 1 ]; then
        rm -rf "$T/cp.$((run - 1))" "$T/rsync.$((run - 1))" "$T/base.$((run - 1))"
        for n in $THREAD_COUNTS; do rm -rf "$T/tarvex$n.$((run - 1))"; done
      fi
      # The tools take turns in a rotating order, so that none always runs first.
      for ((k = 0; k < ${#tools[@]}; k++)); do
        tool=${tools[(run + k) % ${#tools[@]}]}
        run_tool "$case" "$tool" "$run"
        # A fresh copy of a tree of few (large) files goes again at once, but for the last run's,
        # which the syncs work on: otherwise each round's later runs pay for reclaiming the page
        # cache that the earlier copies filled (seconds of CPU, whichever tool runs there).
        if [ "$case" = fresh ] && [ "$files" -le 10000 ] && [ "$run" -lt "$REPEAT" ]; then
          rm -rf "$T/$tool.$run"; sync
        fi
      done
    done
  done
  for n in $THREAD_COUNTS; do
    cmp -s <(cd "$T/src" && find . -type f | sort) <(cd "$T/tarvex$n.$REPEAT" && find . -type f | sort) ||
      { echo "tarvex's copy of $name with $n threads differs from the source" >&2; exit 1; }
    check_backups "$T/backup$n" || { echo "tarvex's backup of $name with $n threads is not the source with $REPEAT backups of each changed file" >&2; exit 1; }
  done
  rm -rf "$T"
done

echo
echo "Ratios of tarvex (time, CPU time, peak memory) to each tool, medians of $REPEAT runs:"
awk -v counts="$THREAD_COUNTS" '
  function median(list, count,    i, j, v, a) {
    split(list, a, " ")
    for (i = 2; i <= count; i++) { v = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > v + 0; j--) a[j + 1] = a[j]; a[j + 1] = v }
    return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
  }
  { key = $1; tool = $2 == "tarvex" ? "tarvex" $6 : $2; k = key SUBSEP tool
    t[k] = t[k] " " $3; m[k] = m[k] " " $4; u[k] = u[k] " " $5; c[k]++
    if (!(key in seen)) { seen[key] = 1; order[n++] = key } }
  END {
    nc = split(counts, threads, " ")
    printf "%-22s %7s %-8s %9s %9s %8s %9s %9s %8s %8s\n", "case", "threads", "tool", "tarvex s", "tool s", "time", "tarvex cpu", "tool cpu", "cpu", "memory"
    for (i = 0; i < n; i++) {
      key = order[i]
      for (h = 1; h <= nc; h++) {
        kt = key SUBSEP "tarvex" threads[h]
        if (!(kt in c)) continue
        tt = median(t[kt], c[kt]); mt = median(m[kt], c[kt]); ut = median(u[kt], c[kt])
        split("cp cp-u rsync base tarvex1", list, " ")
        for (j = 1; j <= 5; j++) {
          k = key SUBSEP list[j]
          if ((k in c) && k != kt) {
            to = median(t[k], c[k]); mo = median(m[k], c[k]); uo = median(u[k], c[k])
            ratio = to > 0 ? sprintf("%7.3fx", tt / to) : "    n/a"
            uratio = uo > 0 ? sprintf("%7.3fx", ut / uo) : "    n/a"
            printf "%-22s %7s %-8s %9.2f %9.2f %8s %9.2f %9.2f %8s %7.2fx\n", key, threads[h], list[j], tt, to, ratio, ut, uo, uratio, mt / mo
          }
        }
        printf "%-22s %7s %-8s peak memory of tarvex: %.1f MiB; tarvex times:%s; CPU:%s\n", key, threads[h], "", mt / 1024, t[kt], u[kt]
      }
      kb = key SUBSEP "base"
      if (kb in c) printf "%-22s %7s %-8s base times:%s; CPU:%s\n", key, "", "", t[kb], u[kb]
    }
  }' "$RESULTS"
echo "(trees were built under $WORK)"
