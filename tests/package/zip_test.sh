#!/bin/bash
# The Windows zip, as a user downloads it: made by CPack from the build's
# install rules, holding the executable (for the expected machine) and the
# licence, with a SHA-256 file beside it that checks.
# Usage: zip_test.sh <build dir> <cpack> <PE machine, e.g. 0x14c>
set -euo pipefail
build=$1 cpack=$2 machine=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G ZIP -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; exit 1; }
cd "$work"
zips=(*.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "expected one zip, found: ${zips[*]}"; exit 1; }
zip=${zips[0]}
[ -f "$zip.sha256" ] || { echo "no $zip.sha256"; ls; exit 1; }
sha256sum --quiet -c "$zip.sha256"

python3 - "$zip" "$machine" <<'PY'
import struct, sys, zipfile
zip_path, machine = sys.argv[1], int(sys.argv[2], 16)
with zipfile.ZipFile(zip_path) as z:
    names = sorted(n for n in z.namelist() if not n.endswith("/"))
    assert names == ["LICENSE.txt", "Vantrel.exe"], f"zip holds {names}"
    exe = z.read("Vantrel.exe")
    assert exe[:2] == b"MZ", "Vantrel.exe is not an executable"
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    assert exe[pe:pe + 4] == b"PE\0\0", "no PE header"
    found = struct.unpack_from("<H", exe, pe + 4)[0]
    assert found == machine, f"machine {found:#x}, expected {machine:#x}"
    assert z.read("LICENSE.txt").startswith(b"MIT License"), "LICENSE.txt is not the licence"
PY
