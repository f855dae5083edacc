#!/bin/bash
# Start-up of Vantrel.exe against a bare Win32 window under 64-bit Wine: a
# warm prefix (booted, both programs run once unmeasured), then the benchmark
# in a fresh virtual desktop on an Xvfb of its own. Prints the figures.
# Usage: wine_startup.sh <build dir of the windows-x64 preset> [runs]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-10}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
work=$build/bench/wine
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
bench=$build/bench/win32_startup_bench.exe
ours=$build/app/Vantrel.exe
bare=$build/bench/bare_win32_window.exe

exec 3< <(Xvfb -displayfd 1 -screen 0 3840x2160x24 -nolisten tcp 2>"$work/xvfb.log")
xvfb_pid=$!
read -r -t 20 display <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display"
cleanup() { "$wineserver" -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

[ -d "$WINEPREFIX" ] || timeout 120 "$wine" wineboot -i >/dev/null 2>&1
run() {  # desktop name, runs: the figures land in $work/<desktop>.txt
  rm -f "$work/$1.txt"
  "$wine" explorer /desktop="$1",1920x1080 "$bench" "Z:$work/$1.txt" "Z:$ours" "Z:$bare" "$2" >/dev/null 2>&1 &
  for _ in $(seq 6000); do [ -s "$work/$1.txt" ] && break; sleep 0.1; done
}
run warm-up 1
run "startup-$$" "$runs"
cat "$work/startup-$$.txt" 2>/dev/null || { echo "the benchmark wrote nothing"; exit 1; }
