#!/bin/bash
# Builds every preset with warnings as errors, tests and benchmarks included,
# and runs every test: the unit tests (also under the sanitizers and under
# Wine), the mode changes on a real Xorg dummy server, on real compositors and
# in real user32 under Wine, and a bounded fuzzing run; the product built
# again in another folder to the same bytes; and every benchmark
# once with a small count (figures printed, not judged: a benchmark that
# prints none fails the run). On Debian 12 it also proves the Linux program on
# Debian 13, in a Debian 13 root, and installs the package built here there
# (scripts/debian-root.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# A command in a session of its own (so that it can be ended whole) at the
# lowest priority: the kernel shares the processors between sessions first,
# so the session's own share is lowered too, not only the command's.
lowest() {
  setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec nice -n 19 "$@"' bash "$@"
}

# On Debian 12 the Linux program is proven on Debian 13 and forky too, each in
# a root of its own, made (when it has to be) while the builds here run.
# Forky is built and tested as soon as its root stands, beside the work here
# as an equal (its root, its build and its emulated machine are the run's
# longest chain); Debian 13 near the end, at the lowest priority.
debian12=false
[ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != bookworm ] || debian12=true
root_maker=""
forky=""
background=""
if $debian12; then
  mkdir -p build
  lowest scripts/debian-root.sh trixie make >build/debian13-root.log 2>&1 &
  root_maker=$!
  setsid scripts/debian-root.sh forky test >build/forky.log 2>&1 &
  forky=$!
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
  [ -z "$forky" ] || kill -- "-$forky" 2>/dev/null || true
  [ -z "$background" ] || kill -- "-$background" 2>/dev/null || true
  end_wine
}
trap end_all EXIT

# A job in a session of its own, at the lowest priority where it only fills
# what the foreground leaves of the processors: `in_background LOG CMD…`.
in_background() {
  local log=$1
  shift
  lowest "$@" >"$log" 2>&1 &
  background=$!
}
# Waits for it; on failure shows its log and ends the run.
wait_background() {
  local log=$1
  wait "$background" || { cat "$log"; echo "failed: the job logged in $log"; exit 1; }
  background=""
}
build_preset() {
  echo "== build $1"
  cmake --preset "$1" -DBUILD_TESTING=ON -DVANTREL_BENCHMARKS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build --preset "$1"
}

for preset in linux linux-asan; do
  build_preset "$preset"
done

# The Linux tests mostly wait on their servers: the Windows builds fill the
# processors meanwhile.
in_background build/windows-builds.log bash -c "$(declare -f build_preset); build_preset windows-x64 && build_preset windows-x86"
echo "== test linux"
ctest --preset linux
wait_background build/windows-builds.log
grep '^==' build/windows-builds.log

# Every benchmark once, on the builds above (linux, windows-x86, windows-x64),
# two runs a figure, on an otherwise idle machine: they still start, measure
# and end.
echo "== benchmarks"
scripts/bench.sh --no-build --count 2

# While the Windows tests wait on Wine: the tests under the sanitizers (every
# server they start picks a free display of its own); on Debian 12, the
# Debian 13 build, its tests and the package built here installed there
# (whose servers live in namespaces of their own); then the product alone
# built again in another folder, which must pack to the same .deb and zip as
# the builds above (the same commit gives the same bytes).
if $debian12; then
  wait "$root_maker" || { cat build/debian13-root.log; echo "the Debian 13 root could not be made"; exit 1; }
  root_maker=""
  (cd build/linux && cpack -G DEB >/dev/null)
fi
in_background build/background.log bash -c '
  set -e
  echo "== test linux-asan"
  ctest --preset linux-asan
  if [ "$1" = true ]; then
    scripts/debian-root.sh trixie test build/linux/vantrel_*_amd64.deb
  fi
  echo "== reproducible builds"
  tests/reproducible/rebuild.sh linux windows-x86' bash "$debian12"

# Both Windows builds run their tests under Wine; the i686 one, which we ship,
# through Wine's 32-bit half (CPU-emulated where the machine runs no i386 code).
# One after the other: side by side, the emulated one's probes started too
# slowly on two cores.
for preset in windows-x64 windows-x86; do
  echo "== test $preset"
  ctest --preset "$preset"
done

wait_background build/background.log
cat build/background.log
if $debian12; then
  wait "$forky" || { cat build/forky.log; echo "failed: the forky root, build, tests or package"; exit 1; }
  forky=""
  cat build/forky.log
fi
