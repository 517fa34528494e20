#!/bin/sh
# The script entry of nightly.qmr: runs after the two copy entries and leaves a line to show it ran.
mkdir -p /tmp/tarvex-example/backup
echo "hello from the nightly example, $(date '+%Y-%m-%d %H:%M:%S')" >> /tmp/tarvex-example/backup/hello.log
