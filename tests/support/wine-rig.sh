# The Wine rig, sourced by every Wine test and benchmark with $work set:
# 64-bit Wine on an Xvfb of its own (3840x2160, larger than every preset), a
# prefix ($WINEPREFIX, else one in $work) booted once, and both ended when the
# rig exits. Sets $wine, $wineserver, DISPLAY and $window_title (exported as
# VANTREL_WINDOW_TITLE). Then what the rigs share: counted checks, waiting,
# programs started in a Wine virtual desktop ($desktop, $size), and
# WindowProbe ($probe) run beside them.
support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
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

# Fonts as on Windows, once per prefix: the form's faces mapped to installed
# twins (Liberation Sans Narrow has Arial Narrow's metrics), and the title
# bar's faces linked to a CJK face as a Chinese Windows links them.
fonts_done="$WINEPREFIX/vantrel-fonts-3"
if [ ! -e "$fonts_done" ]; then
  replacements='HKCU\Software\Wine\Fonts\Replacements'
  links='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  font_reg() { timeout 60 "$wine" reg add "$@" /f >/dev/null 2>&1; }
  font_reg "$replacements" /v "Arial Narrow" /d "Liberation Sans Narrow" &&
    font_reg "$replacements" /v "DFKai-SB" /d "AR PL UKai TW" &&
    font_reg "$replacements" /v "Ebrima" /d "DejaVu Sans" &&
    font_reg "$links" /v "Tahoma" /t REG_MULTI_SZ /d "ukai.ttc,AR PL UKai TW" &&
    font_reg "$links" /v "Microsoft Sans Serif" /t REG_MULTI_SZ /d "ukai.ttc,AR PL UKai TW" ||
    { echo "the prefix's fonts could not be mapped"; exit 1; }
  # Marlett (fonts-wine) where Windows keeps fonts, for the caption buttons'
  # glyphs. Not Wine's Tahoma: with it there, the title bar's Chinese showed
  # boxes whatever its SystemLink said; without it the title falls back to a
  # face that has them.
  if [ -e /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" ||
      { echo "Marlett could not be copied"; exit 1; }
  fi
  timeout 60 "$wineserver" -w
  touch "$fonts_done"
fi

# The title the C++ tests expect too, written once in WindowTitle.h.
window_title=$(sed -n 's/^#define VANTREL_WINDOW_TITLE "\(.*\)"$/\1/p' "$support/WindowTitle.h")
export VANTREL_WINDOW_TITLE="$window_title"

# Checks, counted; finish prints the count and fails if any check did.
passes=0
failures=0
ok() { echo "ok: $1"; passes=$((passes + 1)); }
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
expect_eq() {  # what, got, expected
  if [ "$2" == "$3" ]; then ok "$1"; else fail "$1: expected [$3], got [$2]"; fi
}
finish() { echo "$passes passed, $failures failed"; [ "$failures" -eq 0 ]; }

# Waits up to $1 tenths of a second for a command to succeed.
poll() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Ends every Wine process of the prefix and waits until they are gone.
wine_stop() { "$wineserver" -k 2>/dev/null; "$wineserver" -w 2>/dev/null; }

# Starts a Windows program in the virtual desktop $desktop, in the background
# ($! is its explorer). Only a program started this way joins a running desktop.
desktop=vantrel
size=1920x1080
in_desktop() { "$wine" explorer /desktop="$desktop,$size" "$@" >/dev/null 2>&1 & }

# A probe run in the desktop writes its findings to $work/probe-<name>.txt,
# ending with "status 0" when all went well.
probe_file() { echo "$work/probe-$1.txt"; }
run_in_desktop() {  # name, exe, args...
  local out
  out=$(probe_file "$1")
  rm -f "$out"
  in_desktop "$2" "Z:$out" "${@:3}"
  # Generous: a probe of the i686 build starts through CPU emulation.
  poll 900 test -e "$out" || return 1
  grep -q '^status 0$' "$out"
}
# WindowProbe: probe_quiet <command> [args] (its file: probe_file <command>).
probe_quiet() { run_in_desktop "$1" "$probe" "$@"; }
probe() { probe_quiet "$@" || fail "probe $* failed: $(cat "$(probe_file "$1")" 2>/dev/null)"; }
fact() { grep "^$2 " "$(probe_file "$1")" | head -1 | cut -d' ' -f2-; }
mode_is() { probe_quiet mode && grep -q "^mode $1\$" "$(probe_file mode)"; }

# Starts a program in the desktop and waits for its window; $desktop_window
# is then the desktop's X window, where real clicks and keys go.
start() {  # program
  in_desktop "$1"
  poll 600 probe_quiet layout || { fail "the window did not appear"; return 1; }
  desktop_window=$(xdotool search --name "^$desktop - Wine desktop\$" | head -1)
  [ -n "$desktop_window" ] || { fail "no X window for the Wine desktop"; return 1; }
}

# Real input on the desktop's X window. Keys go where the X focus is (Wine
# drops sent events), and under Xvfb the desktop passes keys on only after it
# has had a click: click the text line first, which has no handler and takes
# no focus.
press() { xdotool windowfocus "$desktop_window" && xdotool key "$@"; }
click_at() { xdotool mousemove --window "$desktop_window" "$1" "$2" click 1; }
# A point of the client area in desktop coordinates, for the controls that
# have no window of their own (at 96 dpi; from the last layout probe).
client_point() {  # x y
  read -r ox oy <<<"$(fact layout origin)"
  echo "$((ox + $1)) $((oy + $2))"
}
gpu_point() { client_point 271 220; }  # the text line: 405 wide from (69,204), as tall as its text

# Centre of a child window, by its text, in desktop coordinates (from the
# last layout probe).
centre_of() {  # "text" of a child
  local ox oy
  read -r ox oy <<<"$(fact layout origin)"
  awk -v text="\"$1\"" -v ox="$ox" -v oy="$oy" '
    $1 == "child" { t = $0; sub(/^child [^ ]+ [-0-9]+ [-0-9]+ [0-9]+ [0-9]+ (tabstop )?/, "", t)
                    if (t == text) { print ox + $3 + int($5 / 2), oy + $4 + int($6 / 2); exit } }' \
    "$(probe_file layout)"
}
