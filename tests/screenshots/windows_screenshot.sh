#!/bin/bash
# The picture of the Windows program that software centres show
# (res/screenshots/windows.png), taken again from the real Vantrel.exe under
# Wine, in a virtual desktop on Xvfb, as it first shows at 96 dpi with visual
# styles on: the window with the frame and title bar Wine draws, cut from the
# desktop's X window along the window's own rectangle (WindowProbe), the
# pointer off it. Then matched against the kept one (match_screenshot.sh).
# Usage: windows_screenshot.sh <Vantrel.exe> <WindowProbe.exe> <match_screenshot.sh> <kept.png> <work dir>
set -uo pipefail
program=$1
probe=$2
match=$3
kept=$4
work=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/wine-rig.sh"

reg() { timeout 60 "$wine" reg add "$@" /f >/dev/null 2>&1; }
if ! { reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 &&
  reg 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /d 1; }; then
  echo "the prefix could not be set up"
  exit 1
fi
wine_stop

xdotool mousemove 0 0 || { echo "xdotool cannot move the pointer"; exit 1; }
start "$program" || { finish; exit 1; }
read -r left top right bottom <<<"$(fact layout window)"
geometry="$((right - left))x$((bottom - top))+$left+$top"
echo "the window: $geometry"

# Taken until two pictures half a second apart agree: drawn in full.
taken=$work/windows.ppm
grab() { import -window "$desktop_window" -crop "$geometry" +repage "ppm:$1" 2>"$work/import.log"; }
settled=false
grab "$taken.last" || { cat "$work/import.log"; exit 1; }
for _ in $(seq 60); do
  sleep 0.5
  grab "$taken" || { cat "$work/import.log"; exit 1; }
  if cmp -s "$taken" "$taken.last"; then settled=true; break; fi
  mv "$taken" "$taken.last"
done
$settled || { echo "the window never settled"; exit 1; }
"$match" "$kept" "$taken"
