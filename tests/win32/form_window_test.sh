#!/bin/bash
# The in-process tests of the program's window (a GoogleTest program that
# makes the real window) under 64-bit Wine on an Xvfb of their own.
# Usage: form_window_test.sh <win32_form_tests.exe> <work dir>
set -uo pipefail
tests=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/wine-rig.sh"
# The window is made at 96 dpi (the density a fresh prefix reports).
timeout 60 "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wine_stop
timeout 300 "$wine" "$tests"
