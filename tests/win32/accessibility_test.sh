#!/bin/bash
# Vantrel's window as a screen reader finds it under 64-bit Wine (MSAA through
# Wine's oleacc, from another process in the same desktop, AccessibleProbe):
# the logo and the two labels, which have no window of their own, named,
# described and in reading order; the default action of the logo and of the
# address opening the web site once each (the shell's browser recorded).
# Usage: accessibility_test.sh <Vantrel.exe> <WindowProbe.exe> <AccessibleProbe.exe> <work dir>
set -uo pipefail
program=$1
probe=$2
accessible=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
url=http://www.zorvik.example/
. "$here/../support/wine-rig.sh"

browser_log=$work/browser.log
rm -f "$browser_log"
cat >"$work/browser.sh" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >> "$browser_log"
SCRIPT
chmod +x "$work/browser.sh"
timeout 60 "$wine" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$work/browser.sh" /f >/dev/null 2>&1
browser_calls() { wc -l <"$browser_log" 2>/dev/null || echo 0; }

desktop=vantrel-accessible
start "$program" || exit 1

run_in_desktop tree "$accessible" tree || fail "the tree: $(cat "$(probe_file tree)" 2>/dev/null)"
tab=$'\t'
expected="item${tab}graphic${tab}Zorvik logo${tab}Double Click 進入Zorvik${tab}Press
window
item${tab}text${tab}支持GPU通用公共授權${tab}${tab}
item${tab}text${tab}www.zorvik.example${tab}${tab}Press"
expect_eq "the logo and the labels: names, descriptions, actions, reading order" \
  "$(grep -v '^status ' "$(probe_file tree)")" "$expected"

calls=0
for name in "Zorvik logo" "www.zorvik.example"; do
  run_in_desktop press "$accessible" press "$name" || fail "no default action on $name: $(cat "$(probe_file press)")"
  calls=$((calls + 1))
  poll 100 test "$(browser_calls)" -ge "$calls"
  # Another round trip through the desktop: a second opening from the same
  # action would have been started by then.
  run_in_desktop tree "$accessible" tree
  expect_eq "the default action of $name: the site opened once" "$(browser_calls)" "$calls"
done
expect_eq "the addresses opened" "$(sort -u "$browser_log" 2>/dev/null)" "$url"
finish
