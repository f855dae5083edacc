#!/bin/bash
# Installs the Debian packages Vantrel needs (Debian 12 or 13), as root; does
# nothing when they are all present.
#
#   install-deps.sh [--list] [run | linux | all]
#
# run: building and starting the Linux program; linux: the Linux program's
# tests too; all (the default): everything scripts/test.sh uses, with the
# Windows builds, Wine's 32-bit half for the shipped i686 program and the tools
# that make the Debian 13 root. --list prints the names and installs nothing.
# Names follow the release in /etc/os-release (VANTREL_RELEASE overrides it).
set -euo pipefail

list=false
[ "${1:-}" != --list ] || { list=true; shift; }
level=${1:-all}
case "$level" in run | linux | all) ;; *) echo "usage: $0 [--list] [run|linux|all]" >&2; exit 2 ;; esac
release=${VANTREL_RELEASE:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}

packages=(
  cmake ninja-build g++ pkgconf libx11-dev libxrandr-dev libx11-xcb-dev libxcb-randr0-dev
  qt6-base-dev qt6-wayland zlib1g-dev fonts-liberation fonts-arphic-ukai
  libwayland-dev libwayland-bin wayland-protocols plasma-wayland-protocols
  xserver-xorg-core xserver-xorg-video-dummy x11-utils xdotool imagemagick
)
# Debian 13 moved the narrow face the buttons use out of fonts-liberation.
[ "$release" = bookworm ] || packages+=(fonts-liberation-sans-narrow)
if [ "$level" != run ]; then
  packages+=(
    googletest libxres-dev xvfb x11-xserver-utils python3 iproute2
    mutter dbus-daemon libglib2.0-bin sway kwin-wayland weston wlr-randr wtype grim
    dpkg-dev file appstream
    # What Debian checks a package with: lintian, and hardening-check.
    lintian devscripts
    # The accessibility bus and a client of it; the title-bar icons GNOME's
    # programs draw.
    at-spi2-core python3-gi gir1.2-atspi-2.0 adwaita-icon-theme
  )
  # labwc is packaged from Debian 13 on.
  [ "$release" = bookworm ] || packages+=(labwc)
  # Cinnamon's window manager, under which the RandR re-flow is proven: Debian
  # 12's Muffin 5.6, with the settings schemas it reads.
  [ "$release" != bookworm ] || packages+=(muffin cinnamon-settings-daemon)
  # Mutter 49 on runs on a kernel display device only: its tests boot the
  # root in an emulated machine (tests/vm) with Debian's kernel, busybox for
  # the first stage and QEMU. Releases with a nested Mutter need none of it.
  case "$release" in
    bookworm | trixie) ;;
    *) packages+=(qemu-system-x86 busybox-static linux-image-amd64) ;;
  esac
fi
if [ "$level" = all ]; then
  packages+=(
    clang g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 fonts-wine python3-pefile icoutils
    mmdebstrap
    # 32-bit Wine and the X libraries its display driver loads.
    wine32:i386 libxcomposite1:i386 libxcursor1:i386 libxfixes3:i386 libxi6:i386
    libxinerama1:i386 libxrandr2:i386 libxrender1:i386 libxxf86vm1:i386
  )
fi
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
apt_install() {  # [apt options] packages
  echo "Installing: $*"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$@"
}
install_missing() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -gt 0 ] || return 0
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  apt_install "${missing[@]}"
}

install_missing "${packages[@]}"
[ "$level" = all ] || exit 0

# The sanitizers' runtime of the clang that is installed.
clang_major=$(clang -dumpversion | cut -d. -f1)
install_missing "libclang-rt-$clang_major-dev"

# Wine's 32-bit loader runs where the machine runs i386 code. Where the kernel
# cannot, QEMU's user-mode emulator runs it, registered for i386 programs with
# the kernel (nothing registers it at boot). QEMU before 8 cannot map Wine's
# shared user data: Debian 12 takes QEMU from its backports suite, Debian 13
# has its own.
wine32=/usr/lib/wine/wine
"$wine32" --version >/dev/null 2>&1 && exit 0
qemu_new_enough() {
  installed qemu-user && dpkg --compare-versions "$(dpkg-query -W -f='${Version}' qemu-user)" ge 1:8
}
if ! qemu_new_enough; then
  candidate=$(apt-cache policy qemu-user | awk '/Candidate:/ { print $2 }')
  if dpkg --compare-versions "${candidate:-0}" ge 1:8; then
    apt_install qemu-user
  else
    # The backports suite from the archive this machine already uses.
    backports=$release-backports
    if ! apt-get indextargets --format '$(RELEASE)' 'Identifier: Packages' | grep -qx "$backports"; then
      uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
        awk -v s="$release" '$2 == s { print $1; exit }')
      [ -n "$uri" ] || { echo "no apt source serves $release, so no backports suite either" >&2; exit 1; }
      printf '%s\n' 'Types: deb' "URIs: ${uri%/}" "Suites: $backports" \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${sudo[@]}" tee "/etc/apt/sources.list.d/vantrel-$backports.sources" >/dev/null
    fi
    apt_install -t "$backports" qemu-user
  fi
fi
binfmt=/proc/sys/fs/binfmt_misc
mountpoint -q "$binfmt" || "${sudo[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
# With the F flag the kernel keeps the emulator it opened at registration.
[ -e "$binfmt/qemu-i386" ] && echo -1 | "${sudo[@]}" tee "$binfmt/qemu-i386" >/dev/null
"${sudo[@]}" tee "$binfmt/register" </usr/share/qemu/binfmt.d/qemu-i386.conf >/dev/null
"$wine32" --version >/dev/null || { echo "32-bit Wine does not run, even through QEMU"; exit 1; }
