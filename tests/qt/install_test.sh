#!/bin/bash
# `cmake --install` of a build tree puts the program, its desktop entry, its
# icons and screenshots where desktops and software centres look for them.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/vantrel
  share/applications/vantrel.desktop
  share/icons/hicolor/16x16/apps/vantrel.png
  share/icons/hicolor/24x24/apps/vantrel.png
  share/icons/hicolor/32x32/apps/vantrel.png
  share/icons/hicolor/48x48/apps/vantrel.png
  share/icons/hicolor/256x256/apps/vantrel.png
  share/doc/vantrel/screenshots/x11.png
  share/doc/vantrel/screenshots/wayland.png
  share/doc/vantrel/screenshots/windows.png
)
status=0
for f in "${expected[@]}"; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; status=1; }
done
[ -x "$prefix/bin/vantrel" ] || { echo "bin/vantrel is not executable"; status=1; }
# The entry starts the installed command and names the installed icon.
grep -qx 'Exec=vantrel' "$prefix/share/applications/vantrel.desktop" || { echo "Exec is not vantrel"; status=1; }
grep -qx 'Icon=vantrel' "$prefix/share/applications/vantrel.desktop" || { echo "Icon is not vantrel"; status=1; }
# Each icon is the size its folder says.
for n in 16 24 32 48 256; do
  size=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${n}x${n}/apps/vantrel.png")
  [ "$size" = "${n}x${n}" ] || { echo "${n}x${n} icon is $size"; status=1; }
done
exit $status
