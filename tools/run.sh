#!/usr/bin/env bash
# Sets up, builds and runs Pellorin: in a real window when there is a display, otherwise
# headless, driven by a short demo script that writes screenshots into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-deps.sh
bash tools/build.sh default
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/default/app/pellorin "$@"
fi
mkdir -p out
build/default/app/pellorin --script tools/demo.script "$@"
echo "Headless run: screenshots are in $(pwd)/out/"
