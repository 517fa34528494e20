#!/usr/bin/env bash
# Benchmark: tarvex "/I" against cp -a (cp -au), rsync -a and rclone sync on several trees: fresh
# copies (warm cache, and cold where the machine lets us drop the caches), syncs of an unchanged
# and of a 10 % changed tree, and for tarvex alone an incremental backup of a 10 % changed tree.
# Prints wall time, CPU time (user + system) and peak memory with tarvex's ratios (medians), then
# the figures the targets of bench/README.md are set in.
# Usage: bench/run-bench.sh [--scale small|full] [--small] [--cases "PATTERN ..."] [--only TREE]
#        [--repeat N] [--threads "1 8"] [--base BUILD] [--base-threads N] [--list] [FOLDER]
# --scale (or $BENCH_SCALE) picks the sizes: full (default) or small (a few minutes in all).
# --cases (or $BENCH_CASES) picks cases by name: TREE or TREE/CASE, shell patterns allowed
# ("deep", "deep-big/fresh", "*/sync-10%"); --list prints the names. --only TREE is --cases TREE.
# tarvex runs once for each thread count of --threads (its own copies each). --base runs the
# tarvex of another build tree as one more tool ("base"; with --base-threads N given --threads=N).
# Each case runs N times (default 5, at small scale 3), the tools taking turns in a rotating
# order; each timed run ends with sync, and each result is checked by content against the source.
# Needs a built tree (build/, or $TARVEX_BUILD) with tarvex and tarvex-batch, and GNU time and
# rsync; installs rclone (and xfsprogs or btrfs-progs for the reflink tree) with apt-get when missing.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
ROOT_DIR=$(pwd)
BUILD=${TARVEX_BUILD:-$ROOT_DIR/build}
SCALE=${BENCH_SCALE:-full}
CASES=${BENCH_CASES:-}
REPEAT=""
BASE_BUILD=""
BASE_THREADS=""
BASE=""
LIST=0
THREAD_COUNTS="1 8"
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) SCALE="$2"; shift ;;
    --small) SCALE=small ;;
    --cases) CASES="$2"; shift ;;
    --only) CASES="$CASES $2"; shift ;;
    --repeat) REPEAT="$2"; shift ;;
    --base) BASE_BUILD="$2"; shift ;;
    --base-threads) BASE_THREADS="$2"; shift ;;
    --threads) THREAD_COUNTS="$2"; shift ;;
    --list) LIST=1 ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    -*) echo "run-bench.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) BASE="$1" ;;
  esac
  shift
done

# The trees: name, layout (flat: FILES spread over SPREAD folders; deep: ten sub folders to a
# folder, about SPREAD files in each), files, spread, size (bytes; 0 = mixed sizes; for a deep
# tree the largest size), where (disk: the benchmark's folder; loop: a loop-mounted file system
# that can clone, source and copies on it) and the cases run on it.
ALL_CASES="fresh fresh-cold sync-unchanged sync-10% incremental-10%"
case "$SCALE" in
  full)
    TREES=("small flat 100000 1000 4096 disk $ALL_CASES"
           "large flat 20 1 67108864 disk fresh sync-unchanged sync-10% incremental-10%"
           "mixed flat 10000 100 0 disk fresh sync-unchanged sync-10% incremental-10%"
           "deep deep 100000 90 8192 disk fresh fresh-cold sync-unchanged sync-10%"
           "deep-big deep 1000000 90 8192 disk fresh sync-unchanged sync-10%"
           "huge flat 20 1 268435456 disk fresh"
           "reflink flat 20 1 268435456 loop fresh")
    REPEAT=${REPEAT:-5} ;;
  small)
    TREES=("small flat 10000 100 4096 disk $ALL_CASES"
           "large flat 4 1 16777216 disk fresh sync-unchanged sync-10% incremental-10%"
           "mixed flat 1000 50 0 disk fresh sync-unchanged sync-10% incremental-10%"
           "deep deep 10000 90 8192 disk fresh fresh-cold sync-unchanged sync-10%"
           "deep-big deep 30000 90 8192 disk fresh sync-unchanged sync-10%"
           "huge flat 2 1 16777216 disk fresh"
           "reflink flat 2 1 16777216 loop fresh")
    REPEAT=${REPEAT:-3} ;;
  *) echo "run-bench.sh: the scale is small or full, not $SCALE" >&2; exit 2 ;;
esac

# selected TREE CASE: whether a pattern of --cases names the case (no patterns: every case).
selected() {
  [ -z "${CASES// /}" ] && return 0
  local pattern patterns
  read -ra patterns <<< "$CASES"
  for pattern in "${patterns[@]}"; do
    if [[ "$pattern" == */* ]]; then
      # shellcheck disable=SC2053
      [[ "$1/$2" == $pattern ]] && return 0
    else
      # shellcheck disable=SC2053
      [[ "$1" == $pattern ]] && return 0
    fi
  done
  return 1
}

if [ $LIST = 1 ]; then
  echo "cases at scale $SCALE (TREE/CASE):"
  for tree in "${TREES[@]}"; do
    read -r name layout files spread size place cases <<< "$tree"
    for c in $cases; do
      if selected "$name" "$c"; then printf '  %-28s %s files, %s, %s\n' "$name/$c" "$files" \
        "$([ "$layout" = deep ] && echo "deep, about $spread a folder, 0-$size B" || echo "$spread folders, size ${size/#0/mixed}")" \
        "$([ "$place" = loop ] && echo "on a loop-mounted xfs or btrfs" || echo "on the disk")"; fi
    done
  done
  exit 0
fi

TARVEX="$BUILD/src/tarvex/tarvex"
BATCH_TOOL="$BUILD/tools/tarvex-batch/tarvex-batch"
BASE_TARVEX=${BASE_BUILD:+$BASE_BUILD/src/tarvex/tarvex}
for tool in "$TARVEX" "$BATCH_TOOL" /usr/bin/time rsync $BASE_TARVEX; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (build first, install time and rsync)" >&2; exit 2; }
done

# ensure_tool COMMAND PACKAGE: installs the Debian package of a command that is missing (as root,
# with apt-get); fails where it cannot.
APT_UPDATED=0
ensure_tool() {
  command -v "$1" >/dev/null && return 0
  [ "$(id -u)" -eq 0 ] || return 1
  echo "installing $2 (for $1)"
  if [ $APT_UPDATED = 0 ]; then apt-get update -qq >/dev/null 2>&1 || true; APT_UPDATED=1; fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$2" >/dev/null 2>&1 || true
  command -v "$1" >/dev/null
}
RCLONE_NOTE=""
if ensure_tool rclone rclone; then HAVE_RCLONE=1; else HAVE_RCLONE=0; RCLONE_NOTE="rclone: not installed and not installable here, its column is left out"; fi

if [ -z "$BASE" ]; then BASE=$(mktemp -d /tmp/tarvex-bench.XXXXXX); else mkdir -p "$BASE"; BASE=$(cd "$BASE" && pwd); fi
WORK="$BASE/work"
rm -rf "$WORK"; mkdir -p "$WORK/config" "$WORK/state" "$WORK/state-base"
: > "$WORK/rclone.conf"
c++ -O2 -std=c++20 -pthread -o "$WORK/make-tree" bench/make-tree.cpp

# Cold cache: the caches are dropped before each run of a fresh-cold case. Writing 4 (only the bit
# that quiets the kernel's message) tells whether we may, without dropping anything.
COLD_NOTE=""
if [ "$(id -u)" -ne 0 ]; then COLD_NOTE="not root"
elif ! (echo 4 > /proc/sys/vm/drop_caches) 2>/dev/null; then COLD_NOTE="/proc/sys/vm/drop_caches cannot be written on this machine"
fi
drop_caches() {
  sync
  echo 3 > /proc/sys/vm/drop_caches
}

# The loop-mounted file system of the reflink tree, unmounted on every way out.
LOOP_MOUNT=""
LOOP_FS=""
LOOP_NOTE=""
cleanup() {
  if [ -n "$LOOP_MOUNT" ]; then umount "$LOOP_MOUNT" 2>/dev/null || umount -l "$LOOP_MOUNT" 2>/dev/null || true; fi
  LOOP_MOUNT=""
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# setup_loop_fs DIR IMAGE BYTES: makes an image of BYTES (sparse), an xfs with reflink on it (else
# a btrfs), and mounts it on DIR; on failure sets LOOP_NOTE to the reason.
setup_loop_fs() {
  local dir=$1 image=$2 bytes=$3 fs=""
  if [ "$(id -u)" -ne 0 ]; then LOOP_NOTE="not root (a loop mount needs root)"; return 1; fi
  if grep -qw xfs /proc/filesystems && ensure_tool mkfs.xfs xfsprogs; then fs=xfs
  elif grep -qw btrfs /proc/filesystems && ensure_tool mkfs.btrfs btrfs-progs; then fs=btrfs
  else LOOP_NOTE="this kernel has neither xfs nor btrfs, or their mkfs cannot be installed"; return 1
  fi
  rm -f "$image"
  truncate -s "$bytes" "$image"
  if [ $fs = xfs ]; then mkfs.xfs -q -f -m reflink=1 "$image" >"$WORK/mkfs.txt" 2>&1
  else mkfs.btrfs -q -f "$image" >"$WORK/mkfs.txt" 2>&1
  fi || { LOOP_NOTE="mkfs.$fs failed: $(head -c 300 "$WORK/mkfs.txt")"; rm -f "$image"; return 1; }
  mkdir -p "$dir"
  if ! mount -o loop "$image" "$dir" 2>"$WORK/mount.txt"; then
    LOOP_NOTE="no loop device could be set up and mounted: $(head -c 300 "$WORK/mount.txt")"
    rm -f "$image"; return 1
  fi
  LOOP_MOUNT=$dir
  LOOP_FS=$fs
}

RESULTS="$WORK/results.txt"
TREE_INFO="$WORK/trees.txt"
: > "$RESULTS"
: > "$TREE_INFO"

# measure NAME TOOL COMMAND...: runs the command under GNU time, appends "name tool seconds kib
# cpu-seconds threads written" (with $COLD 1, after the caches are dropped; CPU time is user + system, less disturbed by other load on a
# shared machine; threads is tarvex's thread count, "-" for the other tools; written is the MiB
# that the file system of $WRITTEN_ON gained, "-" where not measured).
measure() {
  local name=$1 tool=$2; shift 2
  local threads=${THREADS:--} written=- used_before=""
  # Each run ends with a sync, so that the write-back of one tool is not paid by the next.
  sync
  if [ "${COLD:-0}" = 1 ]; then drop_caches; fi
  if [ -n "${WRITTEN_ON:-}" ]; then used_before=$(df -B1M --output=used "$WRITTEN_ON" | tail -1); fi
  # The wall time is taken here, to the millisecond (GNU time gives hundredths).
  local start=$EPOCHREALTIME rc=0
  /usr/bin/time -f "%e %M %U %S" -o "$WORK/time.txt" sh -c '"$@"; rc=$?; sync; exit $rc' sh "$@" >/dev/null 2>"$WORK/stderr.txt" || rc=$?
  local end=$EPOCHREALTIME
  if [ $rc -ne 0 ] && { { [ "$tool" != tarvex ] && [ "$tool" != base ]; } || [ $rc -ne 1 ]; }; then
    echo "$tool failed ($rc):" >&2; cat "$WORK/stderr.txt" >&2; exit 1
  fi
  if [ -n "$used_before" ]; then written=$(( $(df -B1M --output=used "$WRITTEN_ON" | tail -1) - used_before )); fi
  local secs kib user sys cpu
  read -r secs kib user sys < "$WORK/time.txt"
  secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
  echo "$name $tool $secs $kib $cpu $threads $written" >> "$RESULTS"
  printf '  %-26s %-8s %3s %9ss %8s KiB %8ss cpu%s\n' "$name" "$tool" "$threads" "$secs" "$kib" "$cpu" \
    "$([ "$written" = - ] || echo " $written MiB written")"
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
BASE_ARGS=()
if [ -n "$BASE_THREADS" ]; then BASE_ARGS=("--threads=$BASE_THREADS"); fi
RCLONE=(env RCLONE_CONFIG="$WORK/rclone.conf" rclone sync --transfers 8 --checkers 16 --links)
# The incremental backup has no counterpart in cp, rsync or rclone: tarvex (and base) only.
BACKUP_TOOLS=()
for n in $THREAD_COUNTS; do BACKUP_TOOLS+=("tarvex$n"); done
if [ -n "$BASE_TARVEX" ]; then BACKUP_TOOLS+=(base); fi
TOOLS=(cp rsync)
if [ $HAVE_RCLONE = 1 ]; then TOOLS+=(rclone); fi
TOOLS+=("${BACKUP_TOOLS[@]}")

# dest_of CASE TOOL RUN: where a tool's run of a case writes. Every fresh copy goes to a
# destination of its own: deleting the last one just before would make the copy pay for the
# deleted inodes, which ext4 passes over for a minute or more before it hands them out again. The
# syncs work on the last fresh run's copies.
dest_of() {
  local kind=$1 tool=$2 run=$3
  case "$kind" in
    fresh) echo "$T/$tool.$run" ;;
    fresh-cold) echo "$T/$tool.cold$run" ;;
    incremental-10%) echo "$T/$tool.backup" ;;
    *) echo "$T/$tool.$REPEAT" ;;
  esac
}

# check_result CASE TOOL RUN DEST: the result holds the source's content, nothing more or less (a
# backup destination may hold numbered backups beside: they are checked by check_backups).
check_result() {
  local kind=$1 tool=$2 run=$3 dst=$4
  if [ "$kind" = incremental-10% ]; then
    "$WORK/make-tree" digest "$dst" | grep -v -E ' (.*/)?f[0-9]{7}[0-9]+\.dat$' > "$WORK/digest.txt" || true
  else
    "$WORK/make-tree" digest "$dst" > "$WORK/digest.txt"
  fi
  if ! cmp -s "$T/src.digest" "$WORK/digest.txt"; then
    echo "the result of $tool on $name/$kind (run $run) differs from the source (< source, > result):" >&2
    diff "$T/src.digest" "$WORK/digest.txt" | head -n 10 >&2
    exit 1
  fi
}

# run_tool CASE TOOL RUN: one tool's timed run of a case, then its check.
run_tool() {
  local kind=$1 tool=$2 run=$3 dst batch flags
  dst=$(dest_of "$kind" "$tool" "$run")
  COLD=0
  if [ "$kind" = fresh-cold ]; then COLD=1; fi
  case "$tool" in
    cp)
      case "$kind" in
        fresh*) measure "$name/$kind" cp cp -a "$T/src" "$dst" ;;
        *) measure "$name/$kind" cp-u cp -au "$T/src/." "$dst" ;;
      esac ;;
    rsync) measure "$name/$kind" rsync rsync -a "$T/src/" "$dst/" ;;
    rclone) measure "$name/$kind" rclone "${RCLONE[@]}" "$T/src" "$dst" ;;
    tarvex*|base)
      case "$kind" in
        fresh*) flags=$PLAIN_FLAGS; batch="$T/$tool-$kind-$run.qmr"; write_batch "$T/src" "$dst" $flags "$batch" ;;
        incremental-10%) batch="$T/$tool-backup.qmr" ;;
        *) batch="$T/$tool-sync.qmr" ;;
      esac
      if [ "$tool" = base ]; then
        THREADS=${BASE_THREADS:--} measure "$name/$kind" base "${BASE_ENV[@]}" "$batch" /I "${BASE_ARGS[@]}"
      else
        THREADS=${tool#tarvex} measure "$name/$kind" tarvex "${TARVEX_ENV[@]}" "$batch" /I --threads="${tool#tarvex}"
      fi ;;
  esac
  COLD=0
  check_result "$kind" "$tool" "$run" "$dst"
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

echo "scale $SCALE, $REPEAT runs of each case, tarvex with ${THREAD_COUNTS// /, } threads; $(nproc) cores;" \
  "$(findmnt -no FSTYPE,OPTIONS -T "$BASE" 2>/dev/null | cut -c1-80) under $BASE"
if [ -n "$COLD_NOTE" ]; then echo "cold cache: the caches cannot be dropped here ($COLD_NOTE): the fresh-cold cases are skipped"
else echo "cold cache: each fresh-cold run follows sync and echo 3 > /proc/sys/vm/drop_caches"
fi
if [ -n "$RCLONE_NOTE" ]; then echo "$RCLONE_NOTE"; else echo "rclone: $(rclone version 2>/dev/null | head -1) (sync --transfers 8 --checkers 16 --links)"; fi

for tree in "${TREES[@]}"; do
  read -r name layout files spread size place cases <<< "$tree"
  run_cases=()
  for c in $cases; do
    if ! selected "$name" "$c"; then continue; fi
    if [ "$c" = fresh-cold ] && [ -n "$COLD_NOTE" ]; then echo "$name/fresh-cold: skipped, the caches cannot be dropped here ($COLD_NOTE)"; continue; fi
    run_cases+=("$c")
  done
  if [ ${#run_cases[@]} -eq 0 ]; then continue; fi
  T="$WORK/$name"
  WRITTEN_ON=""
  if [ "$place" = loop ]; then
    # Room for the source and one copy that is not a clone (the copies go right after their runs).
    bytes=$(( files * size * 2 + files * 8 * 1048576 + 1024 * 1048576 ))
    if ! setup_loop_fs "$T" "$WORK/$name.img" "$bytes"; then
      echo "tree $name: skipped, $LOOP_NOTE"
      continue
    fi
    WRITTEN_ON=$T
  else
    mkdir -p "$T"
  fi
  if [ "$layout" = deep ]; then
    echo "tree $name: $files files, deep (ten sub folders to a folder, about $spread files in each), 0 to $size bytes${LOOP_FS:+, on a loop-mounted $LOOP_FS}"
    "$WORK/make-tree" deep "$T/src" "$files" "$spread" "$size"
  else
    echo "tree $name: $files files in $spread folders, size ${size/#0/mixed}${LOOP_FS:+, on a loop-mounted $LOOP_FS}"
    "$WORK/make-tree" create "$T/src" "$files" "$spread" "$size"
  fi
  sync
  # The listing reads every file: it warms the cache for everyone alike.
  "$WORK/make-tree" digest "$T/src" > "$T/src.digest"
  tree_bytes=$(awk '$1 == "f" { s += $2 } END { printf "%.0f", s }' "$T/src.digest")
  entries=$(wc -l < "$T/src.digest")
  echo "$name $files $tree_bytes" >> "$TREE_INFO"

  # Which fresh copies stay until the tree's cases are done: those of the last run when syncs
  # follow (they work on them); the others only where all of them fit (inodes and space, with a
  # fifth to spare) and the tree has many files (few large files go again at once: otherwise
  # each round's later runs pay for reclaiming the page cache that the earlier copies filled).
  has_sync=0; copies=0
  for c in "${run_cases[@]}"; do
    case "$c" in sync-*|incremental-*) has_sync=1 ;; fresh*) copies=$((copies + REPEAT * ${#TOOLS[@]})) ;; esac
  done
  free_inodes=$(df --output=iavail "$T" | tail -1)
  free_kib=$(df -k --output=avail "$T" | tail -1)
  keep_all=0
  if [ "$files" -gt 10000 ] && [ $((copies * (entries + 1))) -lt $((free_inodes * 4 / 5)) ] &&
     [ $((copies * (tree_bytes / 1024 + entries * 4))) -lt $((free_kib * 4 / 5)) ]; then keep_all=1
  elif [ "$files" -gt 10000 ]; then echo "  (the copies of all runs do not fit: each fresh copy but the last run's goes after its check)"
  fi

  for tool in "${TOOLS[@]}"; do
    if [[ "$tool" == tarvex* ]] || [ "$tool" = base ]; then
      write_batch "$T/src" "$(dest_of sync "$tool" "$REPEAT")" $SYNC_FLAGS "$T/$tool-sync.qmr"
      write_batch "$T/src" "$(dest_of incremental-10% "$tool" 0)" $INCREMENTAL_FLAGS "$T/$tool-backup.qmr"
    fi
  done

  for case in "${run_cases[@]}"; do
    tools=("${TOOLS[@]}")
    if [ "$case" = incremental-10% ]; then
      tools=("${BACKUP_TOOLS[@]}")
      # Each backup destination starts as a complete copy of the source as it is now (not timed);
      # its runs then add one numbered backup of each changed file.
      for tool in "${tools[@]}"; do cp -a "$T/src" "$(dest_of "$case" "$tool" 0)"; done
    elif [[ "$case" == sync-* ]]; then
      # The syncs work on the last fresh run's copies; where that case was not chosen, a copy
      # made here (not timed) stands in.
      for tool in "${tools[@]}"; do
        dst=$(dest_of "$case" "$tool" "$REPEAT")
        if [ ! -d "$dst" ]; then cp -a "$T/src" "$dst"; fi
      done
    fi
    for ((run = 1; run <= REPEAT; run++)); do
      # Each sync-10% and incremental-10% run follows its own change of the same tenth of the files
      # (newer each time).
      if [ "$case" = sync-10% ] || [ "$case" = incremental-10% ]; then
        "$WORK/make-tree" change "$T/src"
        "$WORK/make-tree" digest "$T/src" > "$T/src.digest"
      fi
      # The tools take turns in a rotating order, so that none always runs first.
      for ((k = 0; k < ${#tools[@]}; k++)); do
        tool=${tools[(run + k) % ${#tools[@]}]}
        run_tool "$case" "$tool" "$run"
        if [[ "$case" == fresh* ]] && [ $keep_all = 0 ] &&
           { [ "$case" = fresh-cold ] || [ "$run" -lt "$REPEAT" ] || [ $has_sync = 0 ]; }; then
          rm -rf "$(dest_of "$case" "$tool" "$run")"; sync
        fi
      done
    done
  done
  if [[ " ${run_cases[*]} " == *" incremental-10% "* ]]; then
    for tool in "${BACKUP_TOOLS[@]}"; do
      check_backups "$(dest_of incremental-10% "$tool" 0)" || { echo "the backup of $tool on $name is not the source with $REPEAT backups of each changed file" >&2; exit 1; }
    done
  fi
  if [ "$place" = loop ]; then cleanup; rm -f "$WORK/$name.img"; LOOP_FS=""; fi
  rm -rf "$T"
done

# Medians: "case tool time memory cpu written runs" (tool: cp, cp-u, rsync, rclone, base, tarvexN).
awk '
  function median(list, count,    i, j, v, a) {
    split(list, a, " ")
    for (i = 2; i <= count; i++) { v = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > v + 0; j--) a[j + 1] = a[j]; a[j + 1] = v }
    return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
  }
  { tool = $2 == "tarvex" ? "tarvex" $6 : $2; k = $1 " " tool
    t[k] = t[k] " " $3; m[k] = m[k] " " $4; u[k] = u[k] " " $5; w[k] = w[k] " " $7; c[k]++
    if ($7 == "-") unmeasured[k] = 1
    if (!(k in seen)) { seen[k] = 1; order[n++] = k } }
  END {
    for (i = 0; i < n; i++) {
      k = order[i]
      printf "%s %.3f %.0f %.3f %s %d\n", k, median(t[k], c[k]), median(m[k], c[k]), median(u[k], c[k]),
        (k in unmeasured) ? "-" : median(w[k], c[k]), c[k]
    }
  }' "$RESULTS" > "$WORK/medians.txt"

echo
echo "Ratios of tarvex (time, CPU time, peak memory) to each tool, medians of $REPEAT runs:"
awk -v counts="$THREAD_COUNTS" '
  FILENAME == ARGV[1] { key = $1; tool = $2; k = key SUBSEP tool; t[k] = $3; m[k] = $4; u[k] = $5; w[k] = $6; c[k] = 1
    if (!(key in seen)) { seen[key] = 1; order[n++] = key }
    next }
  FILENAME == ARGV[2] { tool = $2 == "tarvex" ? "tarvex" $6 : $2; k = $1 SUBSEP tool; times[k] = times[k] " " $3; cpus[k] = cpus[k] " " $5 }
  END {
    nc = split(counts, threads, " ")
    printf "%-26s %7s %-8s %9s %9s %8s %9s %9s %8s %8s\n", "case", "threads", "tool", "tarvex s", "tool s", "time", "tarvex cpu", "tool cpu", "cpu", "memory"
    for (i = 0; i < n; i++) {
      key = order[i]
      for (h = 1; h <= nc; h++) {
        kt = key SUBSEP "tarvex" threads[h]
        if (!(kt in c)) continue
        split("cp cp-u rsync rclone base tarvex1", list, " ")
        for (j = 1; j <= 6; j++) {
          k = key SUBSEP list[j]
          if ((k in c) && k != kt) {
            ratio = t[k] > 0 ? sprintf("%7.3fx", t[kt] / t[k]) : "    n/a"
            uratio = u[k] > 0 ? sprintf("%7.3fx", u[kt] / u[k]) : "    n/a"
            printf "%-26s %7s %-8s %9.3f %9.3f %8s %9.2f %9.2f %8s %7.2fx\n", key, threads[h], list[j], t[kt], t[k], ratio, u[kt], u[k], uratio, m[kt] / m[k]
          }
        }
        printf "%-26s %7s %-8s peak memory of tarvex: %.1f MiB; tarvex times:%s; CPU:%s\n", key, threads[h], "", m[kt] / 1024, times[kt], cpus[kt]
      }
      split("cp cp-u rsync rclone base", list, " ")
      line = ""
      for (j = 1; j <= 5; j++) { k = key SUBSEP list[j]; if (k in c) line = line sprintf(" %s %.1f MiB;", list[j], m[k] / 1024) }
      if (line != "") printf "%-26s %7s %-8s peak memory of the others:%s\n", key, "", "", line
      line = ""
      split("cp rsync rclone base", list, " ")
      for (j = 1; j <= 4; j++) { k = key SUBSEP list[j]; if ((k in c) && w[k] != "-") line = line sprintf(" %s %s MiB;", list[j], w[k]) }
      for (h = 1; h <= nc; h++) { k = key SUBSEP "tarvex" threads[h]; if ((k in c) && w[k] != "-") line = line sprintf(" tarvex%s %s MiB;", threads[h], w[k]) }
      if (line != "") printf "%-26s %7s %-8s data written (median):%s\n", key, "", "", line
      kb = key SUBSEP "base"
      if (kb in c) printf "%-26s %7s %-8s base times:%s; CPU:%s\n", key, "", "", times[kb], cpus[kb]
    }
  }' "$WORK/medians.txt" "$RESULTS"

echo
echo "Targets (medians of this sitting; at scale $SCALE$([ "$SCALE" = full ] || echo ', not the sizes the targets are set for')):"
awk -v counts="$THREAD_COUNTS" -v base_threads="$BASE_THREADS" '
  FILENAME == ARGV[1] { files[$1] = $2; bytes[$1] = $3; next }
  { k = $1 SUBSEP $2; t[k] = $3; m[k] = $4; w[k] = $6; c[k] = 1; keys[$1] = 1 }
  function label(tree, kind) { return tree " (" files[tree] " files)/" kind }
  function verdict(value, limit, unit) {
    return sprintf("%8.3f%s (target %s %.2f%s): %s", value, unit, "<=", limit, unit, value <= limit ? "met" : "not met")
  }
  function against(tree, kind, other, limit, what,    k, ko) {
    k = tree "/" kind SUBSEP hi; ko = tree "/" kind SUBSEP other
    if ((k in c) && (ko in c) && t[ko] > 0) printf "  %-70s %s\n", label(tree, kind) ": " hi " / " what, verdict(t[k] / t[ko], limit, "x")
    else printf "  %-70s not measured\n", tree "/" kind ": " hi " / " what
  }
  END {
    nc = split(counts, threads, " ")
    hi = "tarvex" threads[1]
    for (h = 1; h <= nc; h++) { if (threads[h] + 0 > substr(hi, 7) + 0) hi = "tarvex" threads[h]; if (threads[h] == 8) { hi = "tarvex8"; break } }
    against("deep", "fresh", "cp", 0.4, "cp -a")
    against("deep-big", "fresh", "cp", 0.4, "cp -a")
    k = "deep-big/fresh" SUBSEP hi; kf = "small/fresh" SUBSEP hi
    if ((k in c) && (kf in c) && files["deep-big"] > 0 && files["small"] > 0)
      printf "  %-70s %s\n", "deep-big/fresh: " hi " time per file / small/fresh time per file", verdict((t[k] / files["deep-big"]) / (t[kf] / files["small"]), 1.6, "x")
    else printf "  %-70s not measured\n", "deep-big/fresh: " hi " time per file / small/fresh time per file"
    against("deep-big", "sync-unchanged", "cp-u", 0.35, "cp -au")
    split("small large mixed deep deep-big", sync_trees, " ")
    for (i = 1; i <= 5; i++) if ((sync_trees[i] "/sync-10%") in keys) against(sync_trees[i], "sync-10%", "rclone", 0.8, "rclone")
    against("huge", "fresh", "cp", 0.8, "cp -a")
    k = "reflink/fresh" SUBSEP hi; kc = "reflink/fresh" SUBSEP "cp"
    if ((k in c) && w[k] != "-" && bytes["reflink"] > 0) {
      printf "  %-70s %s\n", "reflink/fresh: " hi " data written / the tree (a clone writes none)", verdict(w[k] / (bytes["reflink"] / 1048576), 0.01, "")
      if ((kc in c) && t[kc] > 0) printf "  %-70s %8.3fx (cp -a: %s MiB written)\n", "reflink/fresh: " hi " / cp -a", t[k] / t[kc], w[kc]
    } else printf "  %-70s not measured\n", "reflink/fresh: " hi " data written"
    worst = -1
    for (k in c) { split(k, field, SUBSEP); if (field[1] ~ /^deep-big\// && field[2] ~ /^tarvex/ && m[k] > worst) { worst = m[k]; where = field[1] " " field[2] } }
    if (worst >= 0) printf "  %-70s %s\n", "deep-big: largest peak memory of tarvex (" where ")", verdict(worst / 1024, 40, " MiB")
    else printf "  %-70s not measured\n", "deep-big: peak memory of tarvex"
    n1 = 0
    if (base_threads == 1) for (k in c) {
      split(k, field, SUBSEP)
      if (field[2] == "tarvex1" && ((field[1] SUBSEP "base") in c) && t[field[1] SUBSEP "base"] > 0) {
        printf "  %-70s %s\n", field[1] ": tarvex1 / base (one thread of today, --base-threads 1)", verdict(t[k] / t[field[1] SUBSEP "base"], 1.03, "x"); n1++
      }
    }
    if (n1 == 0) printf "  %-70s not measured (give --base BUILD --base-threads 1)\n", "one thread against the one-thread figures of a base build"
  }' "$TREE_INFO" "$WORK/medians.txt"
echo "(trees were built under $WORK; all results: $RESULTS)"
