#!/bin/bash
# The same commit gives the same bytes wherever and whenever it is built: the
# product alone (no tests, no benchmarks) is built again from a copy of this
# tree in another folder, packaged, and its package and program compared
# byte for byte with those of the tree's own build.
# Usage: rebuild.sh PRESET...   (each already built in build/PRESET)
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/../.."
[ $# -gt 0 ] || { echo "usage: $0 PRESET..." >&2; exit 2; }
work=$(mktemp -d /var/tmp/vantrel-rebuild.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The copy has no history: it is given the time the tree's own build reads
# from the last commit where the environment names none.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
# The tree as it stands, committed or not, without its builds; its files
# get the copy's own time.
mkdir "$work/src"
git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - --touch -C "$work/src"

# Prints what tells two packages apart: their first differing byte and, for
# Debian packages, the members whose listings differ.
explain() {
  cmp "$1" "$2" || true
  if [[ $1 == *.deb ]]; then
    diff <(dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time) \
         <(dpkg-deb --fsys-tarfile "$2" | tar -tv --full-time) | head -n 20 || true
  fi
}

failed=0
compare() {  # first, again
  if cmp -s "$1" "$2"; then
    echo "same bytes: $(basename "$1") ($(sha256sum <"$1" | cut -c1-16)…)"
  else
    echo "FAIL: $(basename "$1") differs when built again"
    explain "$1" "$2"
    failed=1
  fi
}

for preset in "$@"; do
  start=$SECONDS
  echo "== rebuild $preset in $work/src"
  cpack --config "build/$preset/CPackConfig.cmake" -B "$work/$preset-first" >/dev/null
  (cd "$work/src" && export SOURCE_DATE_EPOCH=$epoch &&
    cmake --preset "$preset" -DBUILD_TESTING=OFF -DVANTREL_BENCHMARKS=OFF >/dev/null &&
    cmake --build --preset "$preset" >/dev/null &&
    cpack --config "build/$preset/CPackConfig.cmake" -B "$work/$preset-again" >/dev/null)
  packages=("$work/$preset-first"/*.deb "$work/$preset-first"/*.zip)
  [ ${#packages[@]} -gt 0 ] || { echo "FAIL: build/$preset made no package"; failed=1; continue; }
  for first in "${packages[@]}"; do compare "$first" "$work/$preset-again/$(basename "$first")"; done
  for program in build/"$preset"/app/[vV]antrel{,.exe}; do compare "$program" "$work/src/$program"; done
  echo "$preset: $((SECONDS - start)) s"
done
exit $failed
