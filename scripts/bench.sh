#!/bin/bash
# Prints every benchmark figure: the mode switch, start-up and sizes, on X11, on Wayland and under
# Wine. It builds what they need of the linux, windows-x86 and windows-x64 presets first.
# The figures are printed, never judged: the status is 0 whenever every figure was printed, and a
# benchmark that printed none fails the run (after the others have run).
# Needs root (the benchmarks start their own Xorg dummy server, headless sway, nested Mutter and
# Wine desktop).
#
#   --count N    N start-ups of each program and N rounds of mode switches for each figure
#                (default: 20 start-ups, 10 rounds on X11 and 20 on Wayland; each round switches
#                twice); CI runs every benchmark with --count 2, to prove they all still work
#   --no-build   use the benchmarks as already built (by scripts/test.sh, say): no apt-get, no
#                configuring, no building
set -euo pipefail
cd "$(dirname "$0")/.."

count=""
build=true
while [ $# -gt 0 ]; do
  case $1 in
    --count) count=${2:?--count needs a number}; shift 2 ;;
    --no-build) build=false; shift ;;
    *) echo "usage: $0 [--count N] [--no-build]" >&2; exit 2 ;;
  esac
done
case $count in
  "") ;;
  *[!0-9]* | 0*) echo "--count takes a whole number from 1" >&2; exit 2 ;;
esac
runs() { echo "${count:-$1}"; }  # the default count of one benchmark, unless --count says

linux=build/linux
bench=$linux/bench
x64=build/windows-x64
linux_benchmarks=(mode_switch_bench startup_bench hand_qt_window bare_qt_window sway_mode_switch_bench
                  mutter_mode_switch_bench wayland_startup_bench)
windows_benchmarks=(win32_startup_bench hand_win32_window bare_win32_window)
if $build; then
  scripts/install-deps.sh
  # The Wayland benchmarks start their compositors with the tests' rigs (BUILD_TESTING).
  cmake --preset linux -DVANTREL_BENCHMARKS=ON -DBUILD_TESTING=ON >/dev/null
  cmake --build --preset linux --target Vantrel "${linux_benchmarks[@]}" >/dev/null
  cmake --preset windows-x86 >/dev/null
  cmake --build --preset windows-x86 --target Vantrel >/dev/null
  cmake --preset windows-x64 -DVANTREL_BENCHMARKS=ON >/dev/null
  cmake --build --preset windows-x64 --target Vantrel "${windows_benchmarks[@]}" >/dev/null
else
  missing=()
  for program in "$linux/app/vantrel" build/windows-x86/app/Vantrel.exe "$x64/app/Vantrel.exe" \
                 "${linux_benchmarks[@]/#/$bench/}" "${windows_benchmarks[@]/#/$x64/bench/}"; do
    [[ $program != "$x64"/bench/* ]] || program=$program.exe
    [ -x "$program" ] || missing+=("$program")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "--no-build, but not built: ${missing[*]}" >&2
    echo "(the linux preset needs -DVANTREL_BENCHMARKS=ON -DBUILD_TESTING=ON, windows-x64" >&2
    echo " -DVANTREL_BENCHMARKS=ON; or run without --no-build)" >&2
    exit 1
  fi
fi

# Each benchmark is given a bound (it and what it started are ended after it), so that one that
# hangs cannot stop the others: 3 minutes, and 30 s a run.
limit=$((180 + 30 * $(runs 20)))
failed=()
figure() {  # title, command...: its figures, or its name among the failed
  echo "== $1"
  if ! timeout --kill-after=10 "$limit" "${@:2}"; then
    echo "(no figures: $1 failed or took over $limit s)"
    failed+=("$1")
  fi
  echo
}
sizes() {
  local exe=build/windows-x86/app/Vantrel.exe ours=$linux/app/vantrel imports libraries
  imports=$(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name/ {print $3}' | tr '\n' ' ') || return 1
  libraries=$(ldd "$ours") || return 1
  printf '%-40s %10d bytes\n' "Vantrel.exe (i386)" "$(stat -c %s "$exe")"
  printf '  imports: %s\n' "$imports"
  printf '%-40s %10d bytes\n' "vantrel (Linux, x86_64)" "$(stat -c %s "$ours")"
  printf '  shared libraries: %s\n' "$(wc -l <<<"$libraries")"
  printf '  of which Qt: %s\n' "$(grep -c libQt6 <<<"$libraries" || true)"
}

programs=("$linux/app/vantrel" "$bench/hand_qt_window" "$bench/bare_qt_window")
figure "Mode switch (Linux)" "$bench/mode_switch_bench" "$(runs 10)"
figure "Start-up (Linux, X11)" "$bench/startup_bench" "${programs[@]}" "$(runs 20)"
figure "Mode switch (Wayland: headless sway)" "$bench/sway_mode_switch_bench" "$(runs 20)"
figure "Mode switch (Wayland: nested Mutter)" "$bench/mutter_mode_switch_bench" "$(runs 20)"
figure "Start-up (Wayland: headless sway)" "$bench/wayland_startup_bench" "${programs[@]}" "$(runs 20)"
echo "== Sizes"
sizes || { echo "(no figures: the sizes)"; failed+=(Sizes); }
echo
figure "Start-up (Windows, under Wine)" bench/wine_startup.sh "$x64" "$(runs 20)"

if [ ${#failed[@]} -gt 0 ]; then
  printf 'No figures from: %s\n' "$(printf '%s; ' "${failed[@]}" | sed 's/; $//')"
  exit 1
fi
