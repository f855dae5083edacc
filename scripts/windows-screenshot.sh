#!/bin/bash
# A picture of the shipped Windows program's window: the i686 Vantrel.exe at
# 96 dpi, under Wine in a virtual desktop on an Xvfb of its own (with the
# test rig's fonts), cut out of the desktop by the window's own rectangle.
# Usage: windows-screenshot.sh [out.png]   (default docs/screenshot-windows.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/screenshot-windows.png}")
cd "$root"

scripts/install-deps.sh
cmake --preset windows-x86 -DBUILD_TESTING=ON >/dev/null
cmake --build --preset windows-x86 --target Vantrel window_probe >/dev/null
build=$root/build/windows-x86

set +e  # the rig's checks count failures rather than end the script
work=$build/screenshot
export WINEPREFIX=$work/prefix
probe=$build/tests/win32/window_probe.exe
. tests/support/wine-rig.sh
wine_stop
timeout 60 "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wine_stop

start "$build/app/Vantrel.exe" || { echo "the window did not appear"; exit 1; }
read -r left top right bottom <<<"$(fact layout window)"
sleep 1  # the first paint done
import -window "$desktop_window" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out" ||
  { echo "no picture of the desktop"; exit 1; }
probe close
echo "Screenshot of the Windows window: $out"
