#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: tools/test.sh [PRESET] (default or asan).
# The tests that were skipped are listed at the end, each with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash tools/setup-deps.sh
bash tools/build.sh "$preset"
jobs="$(nproc 2>/dev/null || echo 2)"
out="build/$preset/ctest-output.txt"
status=0
ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$out" || status=$?
python3 tools/skip_reasons.py "$out" "build/$preset/Testing/Temporary/LastTest.log"
exit "$status"
