#!/bin/bash
# The real user32 path under 64-bit Wine: inside a Wine virtual desktop on an
# X screen larger than every preset, modes really change; outside one, Wine
# refuses every change.
# Usage: display_test.sh <DisplayProbe.exe> <work dir>
set -euo pipefail
probe=$1
work=$2
. "$(cd "$(dirname "$0")" && pwd)/../support/wine-rig.sh"

expect() {  # file, expected contents
  # Any carriage return of a Windows line end is dropped.
  if [ "$(tr -d '\r' < "$1" 2>/dev/null)" != "$2" ]; then
    fail "$1"; echo "expected:"; echo "$2"; echo "got:"; cat "$1" || true
  else
    ok "$(basename "$1")"
  fi
}

# Runs the probe in a virtual desktop until its output file appears; the
# desktop itself does not always end with its last program, so it is ended.
desktop=vantrel-test
probe_in_desktop() {  # output file, requests...
  local out=$1
  shift
  rm -f "$out"
  in_desktop "$probe" "Z:$out" "$@"
  local explorer=$!
  poll 600 test -e "$out" || true
  "$wineserver" -k 2>/dev/null || true
  wait "$explorer" || true
}

# Inside a virtual desktop of 1920x1080: 1024x768 applies and reads back,
# 1234x567 is refused and leaves the mode, and every preset applies.
probe_in_desktop "$work/desktop.txt" \
  1024x768 1234x567 800x600 1280x720 1280x1024 1920x1080 2560x1440 1024x768
expect "$work/desktop.txt" "1024x768 true 1024x768
1234x567 false 1024x768
800x600 true 800x600
1280x720 true 1280x720
1280x1024 true 1280x1024
1920x1080 true 1920x1080
2560x1440 true 2560x1440
1024x768 true 1024x768"

# Outside a virtual desktop Wine on Xvfb refuses the change.
rm -f "$work/plain.txt"
timeout 60 "$wine" "$probe" 'Z:'"$work/plain.txt" 1024x768 >/dev/null 2>&1 || true
expect "$work/plain.txt" "1024x768 false 3840x2160"

finish
