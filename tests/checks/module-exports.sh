#!/usr/bin/env bash
# The window module exports its entry point and nothing else: the core and window code linked into
# it stay its own (the program has its own copy of the core, and the two must not bind to each
# other's globals). Argument: the module (tarvex-window.so).
set -euo pipefail
MODULE=$1
exports=$(nm -D --defined-only "$MODULE" | awk '{print $NF}' | sort)
if [ "$exports" != "TarvexRunWindowApp" ]; then
  echo "FAIL: $MODULE exports $(wc -l <<<"$exports") symbols, not only TarvexRunWindowApp; the first:" >&2
  c++filt <<<"$exports" | grep -vx TarvexRunWindowApp | head -n 20 >&2
  exit 1
fi
echo "the window module exports TarvexRunWindowApp only"
