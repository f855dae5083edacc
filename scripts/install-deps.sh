#!/bin/bash
# Installs the Debian packages Vantrel needs, as root; does nothing when they
# are all present. `install-deps.sh run`: only what building and starting the
# Linux program needs; without an argument: everything the tests use too.
set -euo pipefail

packages=(
  cmake ninja-build g++ libx11-dev libxrandr-dev libx11-xcb-dev libxcb-randr0-dev
  qt6-base-dev qt6-wayland zlib1g-dev fonts-liberation fonts-arphic-ukai
  libwayland-dev libwayland-bin plasma-wayland-protocols
  xserver-xorg-core xserver-xorg-video-dummy x11-utils xdotool imagemagick
)
if [ "${1:-}" != run ]; then
  packages+=(
    clang libclang-rt-14-dev googletest libxres-dev
    g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 fonts-wine
    xvfb x11-xserver-utils python3 python3-pefile icoutils
    mutter dbus-daemon libglib2.0-bin sway wlr-randr kwin-wayland weston
    dpkg-dev appstream
  )
fi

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
