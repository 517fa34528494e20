#!/usr/bin/env bash
# Installs what is missing, builds, and runs the bundled example batch file on a sample tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# Runs the bundled example job unattended on a sample tree in a temporary folder (its paths moved
# there from /tmp/tarvex-example), with settings and logs kept there too; prints the log and exit code.
EXAMPLE=$(mktemp -d /tmp/tarvex-example.XXXXXX)
mkdir -p "$EXAMPLE/source/docs" "$EXAMPLE/source/photos/2024" "$EXAMPLE/source/misc" "$EXAMPLE/config" "$EXAMPLE/state"
echo "Shopping list" > "$EXAMPLE/source/list.txt"
echo "# Notes" > "$EXAMPLE/source/notes.md"
echo "Read me first" > "$EXAMPLE/source/docs/readme.txt"
echo "# Manual" > "$EXAMPLE/source/docs/manual.md"
head -c 5000 /dev/urandom > "$EXAMPLE/source/photos/beach.jpg"
head -c 3000 /dev/urandom > "$EXAMPLE/source/photos/2024/city.jpg"
head -c 2000 /dev/urandom > "$EXAMPLE/source/misc/data.bin"
sed "s|/tmp/tarvex-example|$EXAMPLE|g" examples/hello.sh > "$EXAMPLE/hello.sh"
sed "s|/tmp/tarvex-example|$EXAMPLE|g" examples/nightly.json > "$EXAMPLE/nightly.json"
./build/tools/tarvex-batch/tarvex-batch build "$EXAMPLE/nightly.json" "$EXAMPLE/nightly.qmr"
status=0
XDG_CONFIG_HOME="$EXAMPLE/config" XDG_STATE_HOME="$EXAMPLE/state" ./build/src/tarvex/tarvex "$EXAMPLE/nightly.qmr" /I || status=$?
tr -d '\r' < "$EXAMPLE/state/tarvex/nightly.log"
echo "tarvex exit code: $status (files in $EXAMPLE)"
