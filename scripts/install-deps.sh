#!/bin/bash
# Installs the Debian packages that building and testing Vantrel needs, as
# root; does nothing when they are all present.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev googletest
  libx11-dev libxrandr-dev libx11-xcb-dev libxcb-randr0-dev libxres-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64
  xserver-xorg-core xserver-xorg-video-dummy xvfb x11-xserver-utils
  qt6-base-dev fonts-liberation fonts-arphic-ukai xdotool x11-utils imagemagick
  zlib1g-dev python3 python3-pefile icoutils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
