#!/bin/bash
# Builds the linux, windows-x86 and windows-x64 presets and prints every benchmark figure:
# mode switch, start-up and sizes, on X11 and on Wayland. The figures are printed, never judged.
# Needs root (the benchmarks start their own Xorg dummy server, headless sway and nested Mutter).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
for preset in linux windows-x86; do
  # The Wayland benchmarks start their compositors with the tests' rigs.
  testing=()
  [ "$preset" = linux ] && testing=(-DBUILD_TESTING=ON)
  cmake --preset "$preset" -DVANTREL_BENCHMARKS=ON "${testing[@]}" >/dev/null
  cmake --build --preset "$preset" >/dev/null
done
bench=build/linux/bench

echo "== Mode switch (Linux)"
"$bench/mode_switch_bench" 10
echo
echo "== Start-up (Linux)"
"$bench/startup_bench" build/linux/app/vantrel "$bench/bare_qt_window" 20
echo
echo "== Mode switch (Wayland: headless sway)"
"$bench/sway_mode_switch_bench" 20
echo
echo "== Mode switch (Wayland: nested Mutter)"
"$bench/mutter_mode_switch_bench" 20
echo
echo "== Start-up (Wayland: headless sway)"
"$bench/wayland_startup_bench" build/linux/app/vantrel "$bench/bare_qt_window" 20
echo
echo "== Sizes"
exe=build/windows-x86/app/Vantrel.exe
printf '%-40s %10d bytes\n' "Vantrel.exe (i386)" "$(stat -c %s "$exe")"
printf '  imports: %s\n' "$(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name/ {print $3}' | tr '\n' ' ')"
printf '%-40s %10d bytes\n' "vantrel (Linux, x86_64)" "$(stat -c %s build/linux/app/vantrel)"
printf '  shared libraries: %s\n' "$(ldd build/linux/app/vantrel | wc -l)"
printf '  of which Qt: %s\n' "$(ldd build/linux/app/vantrel | grep -c libQt6 || true)"
echo
echo "== Start-up (Windows, under Wine)"
cmake --preset windows-x64 -DVANTREL_BENCHMARKS=ON >/dev/null
cmake --build --preset windows-x64 >/dev/null
bench/wine_startup.sh build/windows-x64 20
