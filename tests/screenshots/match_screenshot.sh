#!/bin/bash
# Matches a picture of the real window, just taken, against the one kept in
# res/screenshots (what software centres show), or, with
# VANTREL_REMAKE_SCREENSHOTS=1, keeps the new one instead.
# Usage: match_screenshot.sh KEPT.png TAKEN (any picture ImageMagick reads)
# Exit: 0 the same, 1 different or unreadable, 77 not compared here.
set -uo pipefail
kept=$1
taken=$2

# The kept pictures are made on Debian 12: other releases draw the same
# window with other versions of Qt, FreeType, the fonts and the compositor's
# title bar, which move glyph edges by a pixel and change the bar's height.
# There the picture is still taken (the capture works), but not compared.
made_on=bookworm
here=$(. /etc/os-release && echo "${VERSION_CODENAME:-unknown}")

# Pixels may differ by up to this much in any channel (anti-aliasing noise);
# at most this many may differ by more. A changed caption or a control moved
# by a pixel changes far more.
fuzz=20%
allowed=8

size() { identify -format '%wx%h' "$1" 2>/dev/null; }
[ -n "$(size "$taken")" ] || { echo "the picture taken, $taken, is unreadable"; exit 1; }

if [ "${VANTREL_REMAKE_SCREENSHOTS:-}" = 1 ]; then
  # No time stamps or other metadata: the same window gives the same bytes.
  # ImageMagick 7 (Debian 13 on) names its converter magick.
  converter=convert
  ! command -v magick >/dev/null || converter=magick
  "$converter" "$taken" -strip -define png:exclude-chunks=date,time "png:$kept" ||
    { echo "cannot write $kept"; exit 1; }
  echo "kept $kept ($(size "$kept")), taken on $here"
  exit 0
fi

[ -n "$(size "$kept")" ] || { echo "no kept picture $kept (make it: VANTREL_REMAKE_SCREENSHOTS=1)"; exit 1; }
if [ "$here" != "$made_on" ]; then
  echo "taken ($(size "$taken")); not compared: $kept was made on $made_on, this is $here"
  exit 77
fi
if [ "$(size "$kept")" != "$(size "$taken")" ]; then
  echo "FAIL: $kept is $(size "$kept"), the window now $(size "$taken") ($taken)"
  exit 1
fi
# compare prints the count on its error output; it exits 1 when any pixel
# differs, 2 when it cannot compare.
diff=${taken%.*}-diff.png
count=$(compare -metric AE -fuzz "$fuzz" "$kept" "$taken" "$diff" 2>&1 >/dev/null)
[ $? -le 1 ] || { echo "cannot compare: $count"; exit 1; }
count=$(awk '{ printf "%d", $1 }' <<<"$count")
if [ "$count" -gt "$allowed" ]; then
  echo "FAIL: $count pixels of $taken differ from $kept by more than $fuzz (at most $allowed may); see $diff"
  exit 1
fi
echo "ok: $taken matches $kept ($count pixels differ by more than $fuzz)"
