#!/bin/bash
# The keyboard in Vantrel's window under 64-bit Wine, with real keys and
# clicks (xdotool, through XTEST) on the Wine virtual desktop's X window on
# Xvfb, the window looked at by WindowProbe from the same desktop: which
# control has the focus, which push buttons have the default style
# (BS_DEFPUSHBUTTON), what the window answers to DM_GETDEFID, and which preset
# the last key pressed (the desktop's mode read back).
# Usage: keys_test.sh <Vantrel.exe> <WindowProbe.exe> <Vantrel-noseparator.exe> <work dir>
set -uo pipefail
program=$1
probe=$2
noseparator=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/wine-rig.sh"

desktop=vantrel-keys
neutral=1600x900  # a mode no preset names: the desktop's mode before each row's last key

# Under load a probe has been seen to leave no file at all (x86 build, once
# in a run): one more try before the check fails.
probe() {
  probe_quiet "$@" && return
  echo "probe $*: no answer, once more"
  probe_quiet "$@" || fail "probe $* failed: $(cat "$(probe_file "$1")" 2>/dev/null)"
}

# Retries a command until it succeeds or $1 seconds have passed (a probe of
# the i686 build takes seconds of its own).
within() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}
buttons_are() {  # focus, buttons with the default look
  probe_quiet buttons && [ "$(fact buttons focus)" == "$1" ] && [ "$(fact buttons default)" == "$2" ]
}
shown_state() { echo "focus $(fact buttons focus), default look on $(fact buttons default), DM_GETDEFID $(fact buttons defid)"; }
quoted() { echo "\"$1\""; }

# The program started anew, its window in the desktop's corner (inside every
# mode), the desktop in the neutral mode, keys let in.
fresh() {  # program
  wine_stop
  start "$1" || return 1
  probe move 0 0
  probe setmode "${neutral%x*}" "${neutral#*x}"
  probe layout
  local x y
  read -r x y <<<"$(gpu_point)"
  click_at "$x" "$y"
}
mouse_press_on() {  # text of a button: pressed, then let go over the text line, so it is no click
  local x y gx gy
  read -r x y <<<"$(centre_of "$1")"
  read -r gx gy <<<"$(gpu_point)"
  xdotool mousemove --window "$desktop_window" "$x" "$y" mousedown 1 sleep 0.3 \
    mousemove --window "$desktop_window" "$gx" "$gy" sleep 0.3 mouseup 1
}

# One row of the table: how it starts, what comes before the last key, what
# then has the focus and the default look, the last key and the preset it
# presses.
table=()
row() {  # name, steps (a command), focus, default look, last key, preset pressed
  local name=$1 steps=$2 focus=$3 look=$4 key=$5 preset=$6
  echo "== $name"
  fresh "$program" || return
  $steps
  within 60 buttons_are "$(quoted "$focus")" "$(quoted "$look")"
  expect_eq "$name: focus, default look" "$(shown_state)" \
    "focus $(quoted "$focus"), default look on $(quoted "$look"), DM_GETDEFID $(quoted "$focus")"
  local state
  state=$(shown_state)
  probe mode
  expect_eq "$name: nothing pressed before $key" "$(fact mode mode)" "$neutral"
  press "$key"
  local pressed=no
  if within 60 mode_is "${preset// x /x}"; then pressed=yes; fi
  expect_eq "$name: $key pressed $preset" "$pressed" yes
  table+=("$name | $state | $key pressed $preset: $pressed (mode $(fact mode mode))")
}

keys() { press "$@"; }
none() { :; }
tab_back() { keys Tab && keys shift+Tab; }
tab_then_mouse() { keys Tab && mouse_press_on "800 x 600"; }
tab_tab_escape() { keys Tab Tab && keys Escape; }
tab_tab_mouse() { keys Tab Tab && mouse_press_on "2560 x 1440"; }
modified_enter() { keys shift+Return ctrl+Return alt+Return; }

row "fresh start, Return" none "800 x 600" "800 x 600" Return "800 x 600"
row "fresh start, Space" none "800 x 600" "800 x 600" space "800 x 600"
row "Tab, Shift+Tab, Return" tab_back "800 x 600" "800 x 600" Return "800 x 600"
row "Tab, mouse press on 800 x 600, Return" tab_then_mouse "800 x 600" "800 x 600" Return "800 x 600"
row "Tab, Tab, Escape, Return" tab_tab_escape "1280 x 720" "1280 x 720" Return "1280 x 720"
row "Tab, Tab, mouse press on 2560 x 1440, Space" tab_tab_mouse "2560 x 1440" "2560 x 1440" space "2560 x 1440"
# Enter presses only alone, as the classic library's buttons do.
row "Shift+Return, Ctrl+Return, Alt+Return, Return" modified_enter "800 x 600" "800 x 600" Return "800 x 600"

echo "== another window takes the activation, then gives it back"
# Meanwhile the preset the focus was on keeps the default look, as in the
# classic library (the focus itself is in the other window); back, the keys
# press it.
fresh "$program"
press Tab Tab Tab
within 60 buttons_are '"1280 x 1024"' '"1280 x 1024"'
before=$(shown_state)
probe other
within 60 buttons_are '"<none>"' '"1280 x 1024"'
expect_eq "while another window is active" "$(shown_state)" \
  'focus "<none>", default look on "1280 x 1024", DM_GETDEFID none'
during=$(shown_state)
probe back
within 60 buttons_are '"1280 x 1024"' '"1280 x 1024"'
expect_eq "with the activation back" "$(shown_state)" \
  'focus "1280 x 1024", default look on "1280 x 1024", DM_GETDEFID "1280 x 1024"'
# Keys pass on again after a click that moves no focus (the text line).
read -r x y <<<"$(gpu_point)"
click_at "$x" "$y"
press Return
if within 60 mode_is 1280x1024; then ok "Enter presses the preset after the activation came back"; else
  fail "Enter after the activation came back: $(fact mode mode)"; fi
table+=("another window active | before: $before; while: $during; back: $(shown_state)")

echo "== Enter on a caption without a separator: the error box, then the focus back"
fresh "$noseparator"
within 60 buttons_are '"800"' '"800"'
expect_eq "first focus and default look" "$(shown_state)" 'focus "800", default look on "800", DM_GETDEFID "800"'
press Return
has_dialog() { probe_quiet errorbox && grep -q '^dialog' "$(probe_file errorbox)"; }
box=shown
if within 60 has_dialog; then ok "Enter showed the error box"; else fail "no error box from Enter"; box="not shown"; fi
expect_eq "error box text" "$(fact errorbox text)" "\"'' is not a valid integer value.\""
# The box has the focus; the button keeps the default look meanwhile, as
# with any other active window, and the window names no default button.
probe buttons
expect_eq "while the box shows" "$(fact buttons focus) / $(fact buttons default) / $(fact buttons defid)" \
  '"OK" / "800" / none'
during=$(shown_state)
read -r _ x y <<<"$(fact errorbox button)"
click_at "$x" "$y"
within 60 buttons_are '"800"' '"800"'
expect_eq "after the box: focus and default look back" "$(shown_state)" \
  'focus "800", default look on "800", DM_GETDEFID "800"'
after=$(shown_state)
# Under Xvfb the desktop passes keys on again only after another click once
# the box is gone: the text line, which moves no focus.
read -r x y <<<"$(gpu_point)"
click_at "$x" "$y"
press Tab
within 60 buttons_are '"1024 x 768"' '"1024 x 768"'
expect_eq "Tab after the box" "$(shown_state)" \
  'focus "1024 x 768", default look on "1024 x 768", DM_GETDEFID "1024 x 768"'
press Return
if within 60 mode_is 1024x768; then ok "Enter still presses the focused preset"; else fail "Enter after the error: $(fact mode mode)"; fi
table+=("caption without separator, Return | error box $box; then: $during; after its OK: $after")

wine_stop
echo "== the table"
printf '%s\n' "${table[@]}"
finish
