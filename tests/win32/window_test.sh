#!/bin/bash
# Vantrel's window under 64-bit Wine, driven like a user: real clicks and keys
# (xdotool) on the Wine virtual desktop's X window on Xvfb, the window looked
# at from another process in the same desktop (WindowProbe).
# Usage: window_test.sh <Vantrel.exe> <WindowProbe.exe> <Vantrel-noseparator.exe> <work dir>
set -uo pipefail
program=$1
probe=$2
noseparator=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
check=(/usr/bin/python3 "$here/window_check.py")
url=http://www.zorvik.example/
. "$here/../support/wine-rig.sh"

run_check() {  # check arguments...
  local output
  output=$("${check[@]}" "$@")
  local status=$?
  echo "$output"
  passes=$((passes + $(grep -c '^ok' <<<"$output")))
  failures=$((failures + $(grep -c '^FAIL' <<<"$output")))
  [ "$status" -eq 0 ] || [ "$(grep -c '^FAIL' <<<"$output")" -gt 0 ] || fail "checker exited with $status"
}

# The browser the shell starts for web addresses records what it was given.
browser_log=$work/browser.log
cat >"$work/browser.sh" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >> "$browser_log"
SCRIPT
chmod +x "$work/browser.sh"
reg() { timeout 60 "$wine" reg "$@" >/dev/null 2>&1; }
reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$work/browser.sh" /f
set_dpi() {  # the density Wine reports, read when the wineserver starts
  wine_stop
  reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
  wine_stop
}
set_theme() {  # visual styles on (1) or off (0) for the programs started next
  wine_stop
  reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /d "$1" /f
  wine_stop
}

desktop=vantrel-window
double_click_at() { xdotool mousemove --window "$desktop_window" "$1" "$2" click --repeat 2 --delay 80 1; }
logo_point() { client_point 20 230; }  # the logo: 67 by 76 from (2,192)
# The two labels are as tall as their text (32 in the design; 35 and 28 in
# the fonts standing in here): a point well inside the address (the text
# line's is the rig's gpu_point).
address_point() { client_point 271 252; }  # the address: 405 wide, along Panel2's bottom (268)
browser_calls() { wc -l <"$browser_log" 2>/dev/null || echo 0; }

set_theme 1
set_dpi 96

echo "== the window at 96 dpi"
start "$program" || exit 1
probe theme
expect_eq "visual styles on" "$(fact theme theme)" "active=1 appthemed=1"
run_check layout "$(probe_file layout)" 96
run_check centre "$(probe_file layout)"
# Frame corners; ground between the buttons and under the texts; the logo
# (63 by 76 in its 67 by 76 box from (2,192)): inside the picture, and the
# ground right of it; the right way up: the gap under the screen shows the
# ground, the bar at the foot is drawn (upside down, both would be picture).
# Drawn from the box's top-left corner, not centred: the picture's own
# see-through margins (about 4 pixels left, 4 right at this size) leave
# x 65..68 ground either way, but its monitor spans x 6..60 from the corner
# and x 8..62 centred, so 6,202 is picture and 62,202 ground only from the
# corner.
probe pixels 0,0 475,0 0,269 475,269 236,40 300,190 33,222 67,202 33,213 33,259 \
  236,1 1,100 236,268 474,100 474,1 1,268 6,202 62,202
pixel() { grep "^pixel $1 " "$(probe_file pixels)" | cut -d' ' -f3; }
syscolor() { grep "^syscolor $1 " "$(probe_file pixels)" | cut -d' ' -f3; }
# Panel3's raised bevel (474 by 268 from (1,1)): button highlight over the top
# and left, button shadow under the bottom and right, the shadow taking the
# top-right and bottom-left corners.
highlight=$(syscolor btnhighlight)
shadow=$(syscolor btnshadow)
if [ -n "$highlight" ] && [ "$highlight" != "$shadow" ]; then ok "bevel colours known"; else fail "bevel colours [$highlight] [$shadow]"; fi
expect_eq "Panel3's bevel: top, left" "$(pixel 236,1) $(pixel 1,100)" "$highlight $highlight"
expect_eq "Panel3's bevel: bottom, right" "$(pixel 236,268) $(pixel 474,100)" "$shadow $shadow"
expect_eq "Panel3's bevel: top-right, bottom-left corners" "$(pixel 474,1) $(pixel 1,268)" "$shadow $shadow"
expect_eq "blue frame" "$(pixel 0,0) $(pixel 475,0) $(pixel 0,269) $(pixel 475,269)" "0000FF 0000FF 0000FF 0000FF"
expect_eq "white ground" "$(pixel 236,40) $(pixel 300,190) $(pixel 67,202)" "FFFFFF FFFFFF FFFFFF"
if [ -n "$(pixel 33,222)" ] && [ "$(pixel 33,222)" != FFFFFF ]; then ok "logo painted"; else fail "no logo at 33,222"; fi
expect_eq "logo's gap under the screen" "$(pixel 33,213)" FFFFFF
if [ -n "$(pixel 33,259)" ] && [ "$(pixel 33,259)" != FFFFFF ]; then ok "logo's bar at its foot"; else fail "no bar at 33,259"; fi
if [ -n "$(pixel 6,202)" ] && [ "$(pixel 6,202)" != FFFFFF ]; then ok "logo drawn from its box's left edge"
else fail "no picture at 6,202: centred?"; fi
expect_eq "logo not centred: ground at 62,202" "$(pixel 62,202)" FFFFFF

echo "== the title bar shows the program's small icon"
probe icons
if grep -q '^titlebar icon at .*, 16 pixels square' "$(probe_file icons)"; then ok "small MAINICON in the title bar"
else fail "title bar: $(cat "$(probe_file icons)")"; fi

echo "== the fonts: narrow buttons, the text line's Chinese drawn"
# The desktop as X shows it, and parts of the client area cut from it.
shot=$work/window-96.png
import -window "$desktop_window" "$shot" 2>"$work/import.log" || fail "no picture of the desktop: $(cat "$work/import.log")"
crop() {  # x y width height (client area): the picture's part
  read -r ox oy <<<"$(fact layout origin)"
  echo "$shot[$3x$4+$((ox + $1))+$((oy + $2))]"
}
ink_width() {  # x y width height: the width of what differs from the part's corner
  convert "$(crop "$@")" +repage -fuzz 25% -trim -format '%w' info: 2>/dev/null
}
# "2560 x 1440" in Liberation Sans Narrow at 24 pixels is 108 pixels wide
# (ImageMagick's rendering, trimmed); Liberation Sans, Arial's twin, 129.
# Inside the button's 217 by 49 from (240,127), clear of its edges.
width=$(ink_width 244 131 209 41)
if [ -n "$width" ] && [ "$width" -ge 103 ] && [ "$width" -le 113 ]; then ok "narrow caption ($width pixels)"
else fail "caption of 2560 x 1440 is [$width] pixels wide, not about 108"; fi
# The text line (405 by 32 from (69,204)) starts with two Chinese characters
# in 32-pixel cells: both inked and unlike each other (missing glyphs would
# be the same box twice).
cell_ink() { convert "$(crop "$@")" -fuzz 25% -fill black +opaque white -fill white -opaque white \
  -negate -format '%[fx:round(mean*w*h)]' info: 2>/dev/null; }
first=$(cell_ink 69 204 32 32)
second=$(cell_ink 101 204 32 32)
differing=$(compare -metric AE -fuzz 25% "$(crop 69 204 32 32)" "$(crop 101 204 32 32)" null: 2>&1)
if [ "${first:-0}" -ge 20 ] && [ "${second:-0}" -ge 20 ]; then ok "text line inked ($first, $second)"
else fail "text line's first cells hold [$first] and [$second] inked pixels"; fi
if [ "${differing%% *}" -ge 40 ] 2>/dev/null; then ok "text line's glyphs differ ($differing pixels)"
else fail "text line's first two glyphs alike ([$differing] pixels differ): missing-glyph boxes?"; fi

echo "== Tab and Shift+Tab through the presets"
focus_is() { probe_quiet focus && grep -q "\"$1\"" "$(probe_file focus)"; }
read -r x y <<<"$(gpu_point)"
click_at "$x" "$y"  # activates the window; the text line itself does nothing
poll 100 focus_is "800 x 600"
expect_eq "first focus" "$(fact focus focus)" '"800 x 600"'
for expected in "1024 x 768" "1280 x 720" "1280 x 1024" "1920 x 1080" "2560 x 1440" "800 x 600"; do
  press Tab
  poll 100 focus_is "$expected"
  expect_eq "Tab to $expected" "$(fact focus focus)" "\"$expected\""
done
press shift+Tab
poll 100 focus_is "2560 x 1440"
expect_eq "Shift+Tab back to 2560 x 1440" "$(fact focus focus)" '"2560 x 1440"'

echo "== the hint over the logo only"
read -r x y <<<"$(logo_point)"
xdotool mousemove --window "$desktop_window" "$x" "$y"
tooltip_shows() { probe_quiet tooltip && grep -q "^tooltip \"$1\"\$" "$(probe_file tooltip)"; }
no_tooltip() { probe_quiet tooltip && ! grep -q '^tooltip' "$(probe_file tooltip)"; }
if poll 200 tooltip_shows "Double Click 進入Zorvik"; then ok "hint over the logo"; else fail "no hint over the logo: $(cat "$(probe_file tooltip)")"; fi
read -r x y <<<"$(centre_of "1280 x 720")"
xdotool mousemove --window "$desktop_window" "$x" "$y"
if poll 200 no_tooltip; then ok "no hint over a button"; else fail "a hint over a button: $(cat "$(probe_file tooltip)")"; fi

echo "== double-clicks: the logo and the address open the site, the text line nothing"
rm -f "$browser_log"
read -r x y <<<"$(gpu_point)"
double_click_at "$x" "$y"
read -r x y <<<"$(logo_point)"
double_click_at "$x" "$y"
poll 300 test "$(browser_calls)" -ge 1
read -r x y <<<"$(address_point)"
double_click_at "$x" "$y"
poll 300 test "$(browser_calls)" -ge 2
sleep 2  # room for a stray third call to show up
expect_eq "browser calls" "$(cat "$browser_log" 2>/dev/null)" "$url
$url"

echo "== each preset switches the desktop to its mode"
probe move 0 0
probe layout
for preset in "800 x 600" "1024 x 768" "1280 x 720" "1280 x 1024" "1920 x 1080" "2560 x 1440"; do
  mode=${preset// x /x}
  read -r x y <<<"$(centre_of "$preset")"
  click_at "$x" "$y"
  if poll 300 mode_is "$mode"; then ok "$preset"; else fail "$preset: $(cat "$(probe_file mode)")"; fi
done

echo "== resized: the bottom strip follows the lower edge, the buttons stay"
read -r left top right bottom <<<"$(fact layout window)"
probe size $((right - left + 124)) $((bottom - top + 130))
probe layout
run_check resized "$(probe_file layout)"

echo "== closing the window ends the program"
probe close
expect_eq "exit code" "$(fact close exit)" 0
wine_stop

echo "== a caption without a separator: the error box, then the window goes on"
start "$noseparator" || exit 1
read -r x y <<<"$(centre_of "800")"
click_at "$x" "$y"
has_dialog() { probe_quiet errorbox && grep -q '^dialog' "$(probe_file errorbox)"; }
if poll 300 has_dialog; then ok "error box shown"; else fail "no error box"; fi
expect_eq "error box title and owner" "$(fact errorbox dialog)" '"Vantrel" owner=main'
expect_eq "error box text" "$(fact errorbox text)" "\"'' is not a valid integer value.\""
# The system's error icon, drawn here and found on the screen in the box's
# icon control; none of the other three message box icons.
expect_eq "error box icon" "$(fact errorbox icon)" "set=1 hand=1 question=0 exclamation=0 asterisk=0"
read -r _ x y <<<"$(fact errorbox button)"
click_at "$x" "$y"
no_dialog() { probe_quiet errorbox && ! grep -q '^dialog' "$(probe_file errorbox)"; }
if poll 300 no_dialog; then ok "error box closed by its OK button"; else fail "error box still open"; fi
probe move 0 0  # inside the smaller desktop to come
probe layout
read -r x y <<<"$(centre_of "1024 x 768")"
click_at "$x" "$y"
if poll 300 mode_is 1024x768; then ok "a preset still works after the error"; else fail "no mode change after the error"; fi
probe close
expect_eq "exit code" "$(fact close exit)" 0
wine_stop

echo "== outside a virtual desktop a click changes nothing and shows nothing"
"$wine" "$program" >/dev/null 2>&1 &
plain_probe() {
  local out
  out=$(probe_file "$1")
  rm -f "$out"
  timeout 60 "$wine" "$probe" "Z:$out" "$@" >/dev/null 2>&1
  grep -q '^status 0$' "$out"
}
poll 600 plain_probe layout || fail "no window outside a desktop"
read -r x y <<<"$(centre_of "1920 x 1080")"
xdotool mousemove "$x" "$y" click 1
focus_on() { plain_probe focus && grep -q "\"$1\"" "$(probe_file focus)"; }
if poll 300 focus_on "1920 x 1080"; then ok "the click reached the button"; else fail "the click did not arrive"; fi
plain_probe mode
expect_eq "mode unchanged" "$(fact mode mode)" 3840x2160
plain_probe errorbox
expect_eq "nothing shown" "$(grep -c '^dialog' "$(probe_file errorbox)")" 0
plain_probe close
expect_eq "exit code" "$(fact close exit)" 0

echo "== at 144 dpi"
set_dpi 144
start "$program" && run_check layout "$(probe_file layout)" 144 && run_check centre "$(probe_file layout)"
# The frame's 2-pixel shapes; the logo (95 by 114 from (3,288)): the gap
# under its screen and the bar at its foot; from the box's corner, its
# monitor spans x 9..91 (centred it would start 2 or 3 pixels further right).
probe pixels 0,0 713,0 0,404 713,404 1,1 712,403 50,320 50,388 9,303 93,303
expect_eq "blue frame at 144 dpi" "$(pixel 0,0) $(pixel 713,0) $(pixel 0,404) $(pixel 713,404) $(pixel 1,1) $(pixel 712,403)" \
  "0000FF 0000FF 0000FF 0000FF 0000FF 0000FF"
expect_eq "logo's gap at 144 dpi" "$(pixel 50,320)" FFFFFF
if [ -n "$(pixel 50,388)" ] && [ "$(pixel 50,388)" != FFFFFF ]; then ok "logo's bar at 144 dpi"; else fail "no bar at 50,388"; fi
if [ -n "$(pixel 9,303)" ] && [ "$(pixel 9,303)" != FFFFFF ]; then ok "logo drawn from its box's left edge at 144 dpi"
else fail "no picture at 9,303: centred?"; fi
expect_eq "logo not centred at 144 dpi: ground at 93,303" "$(pixel 93,303)" FFFFFF
probe icons
if grep -q '^titlebar icon at .*, 24 pixels square' "$(probe_file icons)"; then ok "small MAINICON in the title bar at 144 dpi"
else fail "title bar at 144 dpi: $(cat "$(probe_file icons)")"; fi
probe close
set_dpi 96

echo "== visual styles off: panels and labels on the button face colour"
set_theme 0
start "$program" || exit 1
probe theme
expect_eq "visual styles off" "$(fact theme theme)" "active=0 appthemed=0"
# Panel3 between the buttons and above the strip, Panel1 in the logo's box,
# Panel2 above the texts, the two labels right of their text.
probe pixels 0,0 475,0 236,40 300,190 67,202 300,196 470,215 470,250
face=$(syscolor btnface)
if [ -n "$face" ] && [ "$face" != FFFFFF ]; then ok "button face unlike white ($face)"; else fail "button face [$face]"; fi
expect_eq "panels' ground" "$(pixel 236,40) $(pixel 300,190) $(pixel 67,202) $(pixel 300,196)" "$face $face $face $face"
expect_eq "labels' ground" "$(pixel 470,215) $(pixel 470,250)" "$face $face"
expect_eq "blue frame unthemed" "$(pixel 0,0) $(pixel 475,0)" "0000FF 0000FF"
probe close
set_theme 1

finish
