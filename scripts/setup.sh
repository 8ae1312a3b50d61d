#!/usr/bin/env bash
# Installs every Debian package Burrowers builds, runs or tests with.
# Safe to run again: apt-get skips what is already installed.
# Usage: scripts/setup.sh [web|fuzz]   (web: also the web build's compiler and
# browser; fuzz: also clang and its sanitizer and libFuzzer runtimes)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libpolyclipping-dev libpugixml-dev nlohmann-json3-dev libpng-dev zlib1g-dev
  libglm-dev libcli11-dev fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool libx11-dev
)
if [ "${1:-}" = "web" ]; then
  PACKAGES+=(emscripten chromium nodejs)
fi
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: installed ${missing[*]}"
