#!/bin/bash
# Start-up of Vantrel.exe against its window written by hand in Win32 and a
# bare Win32 window, under 64-bit Wine: a warm prefix (booted, the three
# programs run once unmeasured), then the benchmark in a fresh virtual desktop
# on an Xvfb of its own. Prints the figures.
# Usage: wine_startup.sh <build dir of the windows-x64 preset> [runs]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-10}
work=$build/bench/wine
bench=$build/bench/win32_startup_bench.exe
ours=$build/app/Vantrel.exe
hand=$build/bench/hand_win32_window.exe
bare=$build/bench/bare_win32_window.exe
unset WINEPREFIX  # the benchmark's own prefix, in $work
. "$(cd "$(dirname "$0")" && pwd)/../tests/support/wine-rig.sh"

run() {  # desktop name, runs: the figures land in $work/<desktop>.txt
  local desktop=$1
  rm -f "$work/$1.txt"
  in_desktop "$bench" "Z:$work/$1.txt" "Z:$ours" "Z:$hand" "Z:$bare" "$2"
  poll 6000 test -s "$work/$1.txt" || true
}
run warm-up 1
run "startup-$$" "$runs"
cat "$work/startup-$$.txt" 2>/dev/null || { echo "the benchmark wrote nothing"; exit 1; }
grep -q '^ratio' "$work/startup-$$.txt"  # the figures, not a failure
