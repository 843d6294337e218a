#!/usr/bin/env bash
# Installs the Debian packages Pellorin needs to build, run and test, only those that are missing.
# Works as root or through sudo on Debian 12.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  libfreetype-dev libfontconfig-dev libpng-dev libjpeg62-turbo-dev libcairo2-dev libsdl2-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fonts-droid-fallback
  xvfb xdotool
  poppler-utils
  desktop-file-utils man-db dpkg-dev
  libwmf-dev fonts-urw-base35 libemf2svg-dev libuemf-dev librsvg2-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
