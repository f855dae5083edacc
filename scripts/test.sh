#!/bin/bash
# Builds every preset with warnings as errors, tests and benchmarks included,
# and runs every test: the unit tests (also under the sanitizers and under
# Wine), the mode changes on a real Xorg dummy server, on real compositors and
# in real user32 under Wine, and a bounded fuzzing run; the product built
# again in another folder to the same bytes; and every benchmark
# once with a small count (figures printed, not judged: a benchmark that
# prints none fails the run). On Debian 12 it also proves the Linux program on
# Debian 13, in a Debian 13 root, and installs the package built here there
# (scripts/debian13.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# On Debian 12 the Linux program is proven on Debian 13 too (at the end): the
# Debian 13 root, when it has to be made, is made while the builds here run.
debian12=false
[ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != bookworm ] || debian12=true
root_maker=""
background=""
if $debian12; then
  mkdir -p build
  setsid scripts/debian13.sh make >build/debian13-root.log 2>&1 &
  root_maker=$!
fi

# Wine leaves its helper processes (explorer, winedevice) behind when a test
# ends its server; end those of this tree's prefixes when the run ends.
end_wine() {
  local pid
  for pid in $(pgrep -f 'C:\\windows\\' || true); do
    grep -qzF "WINEPREFIX=$PWD/build/" "/proc/$pid/environ" 2>/dev/null && kill "$pid" 2>/dev/null
  done
  return 0
}
end_all() {
  # Each runs in a session of its own: end it whole.
  [ -z "$root_maker" ] || kill -- "-$root_maker" 2>/dev/null || true
  [ -z "$background" ] || kill -- "-$background" 2>/dev/null || true
  end_wine
}
trap end_all EXIT

presets=(linux linux-asan windows-x64 windows-x86)
for preset in "${presets[@]}"; do
  echo "== build $preset"
  cmake --preset "$preset" -DBUILD_TESTING=ON -DVANTREL_BENCHMARKS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build --preset "$preset"
done

for preset in linux linux-asan; do
  echo "== test $preset"
  ctest --preset "$preset"
done

# Every benchmark once, on the builds above (linux, windows-x86, windows-x64),
# two runs a figure: they still start, measure and end.
echo "== benchmarks"
scripts/bench.sh --no-build --count 2

# At the lowest priority, in what the Windows tests leave of the processors
# while they wait on Wine: the Debian 13 build (on Debian 12), then the
# product alone built again in another folder, which must pack to the same
# .deb and zip as the builds above (the same commit gives the same bytes).
if $debian12; then
  wait "$root_maker" || { cat build/debian13-root.log; echo "the Debian 13 root could not be made"; exit 1; }
  root_maker=""
fi
setsid nice -n 19 bash -c '
  if [ "$1" = true ]; then
    scripts/debian13.sh build >build/debian13-build.log 2>&1 ||
      { cat build/debian13-build.log; echo "the Debian 13 build failed"; exit 1; }
    tail -n 2 build/debian13-build.log
  fi
  echo "== reproducible builds"
  tests/reproducible/rebuild.sh linux windows-x86' bash "$debian12" >build/background.log 2>&1 &
background=$!

# Both Windows builds run their tests under Wine; the i686 one, which we ship,
# through Wine's 32-bit half (CPU-emulated where the machine runs no i386 code).
# One after the other: side by side, the emulated one's probes started too
# slowly on two cores.
for preset in windows-x64 windows-x86; do
  echo "== test $preset"
  ctest --preset "$preset"
done

wait "$background" || { cat build/background.log; exit 1; }
background=""
cat build/background.log

# The same Linux program and tests on the other Debian release, and the
# package built here installed there.
if $debian12; then
  (cd build/linux && cpack -G DEB >/dev/null)
  scripts/debian13.sh test build/linux/vantrel_*_amd64.deb
fi
