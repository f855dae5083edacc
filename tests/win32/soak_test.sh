#!/bin/bash
# Vantrel under 64-bit Wine, clicked many times for real (xdotool on the Wine
# virtual desktop's X window on Xvfb), alternating between two presets. The
# program must live on, hold as many GDI, USER and kernel objects after the
# clicks as after a few warm-up clicks, and leave the desktop in the mode of
# the last click. Counts are read by ResourceProbe from the same desktop.
# Wine 8 counts no GDI/USER objects and keeps a few handles in any process for
# each mode switch: a control process measures that cost, which is allowed.
# Usage: soak_test.sh <Vantrel.exe> <WindowProbe.exe> <ResourceProbe.exe> <work dir> [clicks]
set -uo pipefail
program=$1
probe=$2
resources=$3
work=$4
clicks=${5:-1000}
warmup=10
. "$(cd "$(dirname "$0")" && pwd)/../support/wine-rig.sh"

desktop=vantrel-soak

# Counts once the program has settled: the same figures twice in a row.
counts() {  # name: prints what the probe read
  local previous="" now
  for _ in $(seq 20); do
    run_in_desktop "$1" "$resources" || { echo "none"; return 1; }
    now="$(fact "$1" gdi) / $(fact "$1" user) / $(fact "$1" handles) / $(fact "$1" systemhandles) / $(fact "$1" windows_owned) / $(fact "$1" pid)"
    [ "$now" == "$previous" ] && break
    previous=$now
    sleep 0.5
  done
  echo "$now"
}

# Wine's own handles per mode switch, seen in a process of its own.
control=10
run_in_desktop control "$resources" switch "$control" || { fail "control switches: $(cat "$(probe_file control)")"; exit 1; }
wine_cost=$((($(fact control handles_after) - $(fact control handles_before)) / control))
echo "Wine keeps $wine_cost handles per mode switch in the switching process"

start "$program" || exit 1
probe move 0 0  # inside the smallest desktop of the two
probe layout

read -r ax ay <<<"$(centre_of "800 x 600")"
read -r bx by <<<"$(centre_of "1024 x 768")"
[ -n "$ax" ] && [ -n "$bx" ] || { fail "no preset buttons"; exit 1; }

# Clicks number first..last: odd ones on 800 x 600, even ones on 1024 x 768,
# sent in batches of one xdotool command each, a short pause after each click
# so the program can switch before the next one arrives.
click_range() {  # first, last
  local n args=()
  for ((n = $1; n <= $2; n++)); do
    if ((n % 2)); then args+=(mousemove --window "$desktop_window" "$ax" "$ay" click 1 sleep 0.03)
    else args+=(mousemove --window "$desktop_window" "$bx" "$by" click 1 sleep 0.03); fi
    if ((${#args[@]} >= 50 * 9 || n == $2)); then
      xdotool "${args[@]}" || fail "xdotool failed"
      args=()
    fi
  done
}
mode_of() { if (($1 % 2)); then echo 800x600; else echo 1024x768; fi; }

echo "== $warmup warm-up clicks"
click_range 1 "$warmup"
if poll 300 mode_is "$(mode_of "$warmup")"; then ok "warm-up ends in $(mode_of "$warmup")"; else fail "warm-up mode: $(cat "$(probe_file mode)")"; fi
before=$(counts before)
echo "after warm-up: GDI / USER / GetProcessHandleCount / system handle list / windows owned / pid = $before"

echo "== $((clicks - warmup)) more clicks ($clicks in all)"
began=$(date +%s)
click_range $((warmup + 1)) "$clicks"
echo "clicks sent in $(($(date +%s) - began)) s"
if poll 300 mode_is "$(mode_of "$clicks")"; then ok "the desktop ends in $(mode_of "$clicks")"; else fail "final mode: $(cat "$(probe_file mode)")"; fi
after=$(counts after)
echo "after $clicks clicks: GDI / USER / GetProcessHandleCount / system handle list / windows owned / pid = $after"

expect_eq "the program lives on, the same process" "$(fact after pid)" "$(fact before pid)"
case "$(fact before gdi) $(fact before user)" in
  *unavailable*|"0 0")
    echo "note: Wine does not count GDI/USER objects (GetGuiResources): the system handle list and the windows stand in" ;;
  *)
    expect_eq "GDI objects" "$(fact after gdi)" "$(fact before gdi)"
    expect_eq "USER objects" "$(fact after user)" "$(fact before user)" ;;
esac
expect_eq "kernel handles (GetProcessHandleCount)" "$(fact after handles)" "$(fact before handles)"
# Every click after the warm-up may switch the mode, at Wine's cost each: the
# growth is whole switches' worth, and no more than one per click.
switches=$((clicks - warmup))
growth=$(($(fact after systemhandles) - $(fact before systemhandles)))
echo "system handle list grew by $growth; Wine's cost for $switches switches: $((wine_cost * switches))"
if [ "$wine_cost" -gt 0 ] && [ $((growth % wine_cost)) -eq 0 ] && [ "$growth" -ge 0 ] &&
   [ "$growth" -le $((wine_cost * switches)) ]; then
  ok "kernel handles: none beyond Wine's $wine_cost per switch"
elif [ "$growth" -eq 0 ]; then
  ok "kernel handles: the same"
else
  fail "kernel handles grew by $growth, more than Wine's $wine_cost for each of $switches switches"
fi
expect_eq "windows owned" "$(fact after windows_owned)" "$(fact before windows_owned)"

probe close
expect_eq "exit code" "$(fact close exit)" 0

finish
