#!/bin/bash
# Installs the Debian packages Vantrel needs, as root; does nothing when they
# are all present. `install-deps.sh run`: only what building and starting the
# Linux program needs; without an argument: everything the tests use too,
# with Wine's 32-bit half for the shipped i686 program.
set -euo pipefail

packages=(
  cmake ninja-build g++ libx11-dev libxrandr-dev libx11-xcb-dev libxcb-randr0-dev
  qt6-base-dev qt6-wayland zlib1g-dev fonts-liberation fonts-arphic-ukai
  libwayland-dev libwayland-bin wayland-protocols plasma-wayland-protocols
  xserver-xorg-core xserver-xorg-video-dummy x11-utils xdotool imagemagick
)
if [ "${1:-}" != run ]; then
  packages+=(
    clang libclang-rt-14-dev googletest libxres-dev
    g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 fonts-wine
    xvfb x11-xserver-utils python3 python3-pefile icoutils
    mutter dbus-daemon libglib2.0-bin sway kwin-wayland weston wlr-randr
    dpkg-dev appstream
    # 32-bit Wine and the X libraries its display driver loads.
    wine32:i386 libxcomposite1:i386 libxcursor1:i386 libxfixes3:i386 libxi6:i386
    libxinerama1:i386 libxrandr2:i386 libxrender1:i386 libxxf86vm1:i386
  )
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
apt_install() {  # [apt options] packages
  echo "Installing: $*"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$@"
}

missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  apt_install "${missing[@]}"
fi
[ "${1:-}" != run ] || exit 0

# Wine's 32-bit loader runs where the machine runs i386 code. Where the kernel
# cannot, QEMU's user-mode emulator runs it, registered for i386 programs with
# the kernel (nothing registers it at boot). Bookworm's own QEMU 7.2 cannot map
# Wine's shared user data; the backports suite has QEMU 10.
wine32=/usr/lib/wine/wine
"$wine32" --version >/dev/null 2>&1 && exit 0
if ! installed qemu-user || ! dpkg --compare-versions "$(dpkg-query -W -f='${Version}' qemu-user)" ge 1:8; then
  backports=/etc/apt/sources.list.d/vantrel-bookworm-backports.sources
  if ! grep -rqs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d; then
    printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm-backports' \
      'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
      "${sudo[@]}" tee "$backports" >/dev/null
  fi
  apt_install -t bookworm-backports qemu-user
fi
binfmt=/proc/sys/fs/binfmt_misc
mountpoint -q "$binfmt" || "${sudo[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
# With the F flag the kernel keeps the emulator it opened at registration.
[ -e "$binfmt/qemu-i386" ] && echo -1 | "${sudo[@]}" tee "$binfmt/qemu-i386" >/dev/null
"${sudo[@]}" tee "$binfmt/register" </usr/share/qemu/binfmt.d/qemu-i386.conf >/dev/null
"$wine32" --version >/dev/null || { echo "32-bit Wine does not run, even through QEMU"; exit 1; }
