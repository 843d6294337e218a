#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: tools/test.sh [PRESET] (default or asan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash tools/setup-deps.sh
bash tools/build.sh "$preset"
jobs="$(nproc 2>/dev/null || echo 2)"
ctest --preset "$preset" -j "$jobs"
