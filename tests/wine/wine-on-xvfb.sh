# Sourced by the Wine rigs, with $work set: 64-bit Wine on an Xvfb of its own
# (3840x2160, larger than every preset), a prefix ($WINEPREFIX, else one in
# $work) booted once, and both ended when the rig exits. Sets $wine,
# $wineserver and DISPLAY.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
mkdir -p "$work"
export WINEPREFIX="${WINEPREFIX:-$work/prefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Xvfb picks a free display and reports it once it is ready.
exec 3< <(Xvfb -displayfd 1 -screen 0 3840x2160x24 -nolisten tcp 2>"$work/xvfb.log")
xvfb_pid=$!
read -r -t 20 display <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display"
cleanup() { "$wineserver" -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [ ! -d "$WINEPREFIX" ]; then
  timeout 120 "$wine" wineboot -i >/dev/null 2>&1
  timeout 60 "$wineserver" -w
fi
