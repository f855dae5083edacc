#!/bin/bash
# Builds Vantrel (the `linux` preset) and starts it: in your Wayland session
# when $WAYLAND_DISPLAY names a live compositor socket; on your X display when
# $DISPLAY names one that answers; otherwise on a virtual X display of its own
# (Xorg with the dummy driver, as root), where it takes a screenshot and ends
# the program after VANTREL_RUN_SECONDS seconds (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh run
# The program alone: no tests, no benchmarks.
cmake --preset linux -DBUILD_TESTING=OFF -DVANTREL_BENCHMARKS=OFF >/dev/null
cmake --build --preset linux --target Vantrel
program=$root/build/linux/app/vantrel

display_answers() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

# The compositor's socket: WAYLAND_DISPLAY is a path, or a name in
# XDG_RUNTIME_DIR. It is live while its compositor holds the lock beside it
# (libwayland's own convention), so a socket left by a crashed one is not.
wayland_socket() {
  local name=${WAYLAND_DISPLAY:-}
  [ -n "$name" ] || return 1
  if [[ $name != /* ]]; then
    [ -n "${XDG_RUNTIME_DIR:-}" ] || return 1
    name=$XDG_RUNTIME_DIR/$name
  fi
  [ -S "$name" ] || return 1
  if [ -e "$name.lock" ] && flock -n "$name.lock" true 2>/dev/null; then
    return 1
  fi
  echo "$name"
}

if socket=$(wayland_socket); then
  echo "Starting Vantrel in your Wayland session ($socket); close its window to end."
  # Qt would pick X11 when the session says so; the window goes to Wayland.
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-wayland}
  exec "$program"
fi
# No compositor answers there: Qt must not try it.
unset WAYLAND_DISPLAY

if display_answers; then
  echo "Starting Vantrel on your display $DISPLAY; close its window to end."
  exec "$program"
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "No display answers at DISPLAY='${DISPLAY:-}', and starting a virtual one needs root." >&2
  exit 1
fi

seconds=${VANTREL_RUN_SECONDS:-30}
screenshot=${VANTREL_SCREENSHOT:-$root/build/linux/vantrel-screenshot.png}
work=$(mktemp -d)
xorg_pid=""
vantrel_pid=""
stop() {
  [ -n "$vantrel_pid" ] && kill "$vantrel_pid" 2>/dev/null || true
  [ -n "$xorg_pid" ] && kill "$xorg_pid" 2>/dev/null && wait "$xorg_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT

# Xorg writes its display number to the pipe once it accepts connections.
mkfifo "$work/ready"
Xorg -config "$root/tests/x11/xorg-dummy.conf" -noreset -nolisten tcp \
  -displayfd 3 -logfile "$work/xorg.log" 3>"$work/ready" >/dev/null 2>&1 &
xorg_pid=$!
if ! read -r number <"$work/ready"; then
  echo "The virtual display did not start; its log:" >&2
  cat "$work/xorg.log" >&2
  exit 1
fi
export DISPLAY=":$number"
echo "No display found: Vantrel runs on a virtual X display of its own ($DISPLAY, Xorg dummy driver)."
echo "Watch it with a VNC server or screenshots, e.g.: DISPLAY=$DISPLAY import -window root shot.png"

"$program" &
vantrel_pid=$!

# The window appears within moments; then the screenshot.
for _ in $(seq 1 100); do
  xdotool search --name 'Zorvik' >/dev/null 2>&1 && break
  kill -0 "$vantrel_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
import -window root "$screenshot"
echo "Screenshot of the virtual display: $screenshot"

echo "Vantrel ends in $seconds seconds (VANTREL_RUN_SECONDS)."
for _ in $(seq 1 "$seconds"); do
  kill -0 "$vantrel_pid" 2>/dev/null || break
  sleep 1
done
if kill -0 "$vantrel_pid" 2>/dev/null; then
  kill "$vantrel_pid"
fi
wait "$vantrel_pid" 2>/dev/null || true
vantrel_pid=""
echo "Vantrel has ended; the virtual display stops."
