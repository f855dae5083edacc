#!/bin/bash
# A packager's own flags win over the build's hardening defaults: configured
# with CXXFLAGS and LDFLAGS that turn each feature off, every command line
# puts the build's flag first and the packager's after it, where the compiler
# and linker take the last one.
# Usage: packager_flags.sh <source dir> <cmake> <ninja>
set -euo pipefail
source=$1 cmake=$2 ninja=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
CXXFLAGS="-fno-stack-protector -fno-stack-clash-protection -fcf-protection=none" LDFLAGS="-Wl,-z,norelro" \
  "$cmake" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" -S "$source" -B "$work" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release >"$work/log" 2>&1 ||
  { cat "$work/log"; exit 1; }
commands=$("$ninja" -C "$work" -t commands app/vantrel)
# Words with a space either side of each, so that neighbours match alone.
compile=" $(grep -m1 'Vantrel\.cpp' <<<"$commands" | sed 's/ /  /g') "
link=" $(tail -n 1 <<<"$commands" | sed 's/ /  /g') "
failed=0
while read -r line ours theirs; do
  case ${!line} in
    *" $ours "*" $theirs "*) echo "ok: $theirs after $ours" ;;
    *) echo "FAIL: $ours, then $theirs, not found in order in: ${!line}"; failed=1 ;;
  esac
done <<'TABLE'
compile -fstack-protector-strong -fno-stack-protector
compile -fstack-clash-protection -fno-stack-clash-protection
compile -fcf-protection -fcf-protection=none
link -Wl,-z,relro,-z,now -Wl,-z,norelro
TABLE
exit $failed
