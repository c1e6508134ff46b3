#!/usr/bin/env bash
# Benchmarks: builds what they need, measures under Wine on a private Xvfb
# (start-up, missing-configuration exit, memory), reads launcher.exe's size
# and runs the hover pass natively, then prints one table. The figures are
# printed beside their targets; no figure fails the run.
#   BENCH_RUNS=N  runs per program (default 15)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${BENCH_RUNS:-15}
win=$root/build/bench-win32
native=$root/build/bench-native
prefix=$root/build/bench-prefix
out=$win/bench-results
mkdir -p "$out"

echo "Building..." >&2
bash tools/wine-prefix.sh "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DLAUNCHER_TESTS=OFF -DLAUNCHER_BENCH=ON "-DCMAKE_CROSSCOMPILING_EMULATOR=env;WINEPREFIX=$prefix;WINEDEBUG=-all;wine" \
  >"$out/configure-win32.log" 2>&1 || { tail -n 30 "$out/configure-win32.log"; exit 1; }
cmake --build "$win" --target example bench_harness bare_window bare_steps empty_program >"$out/build-win32.log" 2>&1 ||
  { grep -E 'error' "$out/build-win32.log" | head -n 30; exit 1; }
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAUNCHER_SANITIZE=OFF -DLAUNCHER_TESTS=OFF \
  -DLAUNCHER_BENCH=ON >"$out/configure-native.log" 2>&1 || { tail -n 30 "$out/configure-native.log"; exit 1; }
cmake --build "$native" --target hover_bench skin_bench submenu_bench >"$out/build-native.log" 2>&1 ||
  { grep -E 'error' "$out/build-native.log" | head -n 30; exit 1; }

# The missing-configuration path: the launcher alone in a folder.
noconfig=$win/bench-noconfig
mkdir -p "$noconfig"
cp -f "$win/example/launcher.exe" "$noconfig/launcher.exe"
rm -f "$noconfig/start.ini"

# Opening a menu of ten rows from the first row of a one-row menu, and back.
submenu=$win/bench-submenu
mkdir -p "$submenu"
cp -f "$win/example/launcher.exe" "$submenu/launcher.exe"
printf '[Application]\r\nTitre=Menu\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=Pilotes\r\nMenu=pilotes.ini\r\n' \
  >"$submenu/start.ini"
{
  printf '[Application]\r\nTitre=Pilotes\r\nNbProgs=10\r\n'
  for n in 1 2 3 4 5 6 7 8 9 10; do
    printf '[Programme_%s]\r\nTitre=Pilote num\xe9ro %s\r\nHint=Installe le pilote %s\r\nAction=pilote%s.exe\r\n' "$n" "$n" "$n" "$n"
  done
} >"$submenu/pilotes.ini"

xvfb_pid=""
cleanup() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
# A server left from an earlier run of this prefix would keep its old display.
wineserver -k </dev/null >/dev/null 2>&1 || true
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r display_number <&3
export DISPLAY=":$display_number"
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
# The pointer in the screen's corner, away from every window, before the runs
# (Xvfb and Wine's desktop put it in the middle of the screen, over a row).
# The harness then puts it where each case wants it: in the corner, or
# resting over row 1 (which has a tip) or row 3 (which has none) of the
# example menu when the window appears, with the bare window beside them.
xdotool mousemove 0 0

echo "Measuring under Wine on $DISPLAY ($runs runs of each program, interleaved)..." >&2
W=$(winepath -w "$win")
steps="$W\\bench\\bare_steps.exe"
wine "$win/bench/bench_harness.exe" "$runs" \
  "paint|bare|$W\\bench\\bare_window.exe" \
  "paint+rows|launcher|$W\\example\\launcher.exe" \
  "paint|bare-row|$W\\bench\\bare_window.exe||row1" \
  "paint+rows|launcher-row|$W\\example\\launcher.exe||row1" \
  "paint+rows|launcher-notip|$W\\example\\launcher.exe||row3" \
  "submenu|submenu|$W\\bench-submenu\\launcher.exe" \
  "paint|steps|$steps" \
  "paint|comctl|$steps|/comctl" \
  "paint|shell32|$steps|/comctl /shell32" \
  "paint|toolbar|$steps|/comctl /shell32 /toolbar" \
  "paint|tips|$steps|/comctl /shell32 /toolbar /tips" \
  "paint+rows|text|$steps|/comctl /shell32 /toolbar /tips /text /buffer" \
  "paint+rows|late|$steps|/comctl /shell32 /toolbar /tips /text /buffer /late" \
  "exit|noconfig|$W\\bench-noconfig\\launcher.exe" \
  "exit|quit|$steps|/quit" \
  "exit|nodestroy|$steps|/quit /nodestroy" \
  "exit|empty|$W\\bench\\empty_program.exe" \
  </dev/null >"$out/harness.txt" 2>"$out/harness-errors.txt" || true
tr -d '\r' <"$out/harness.txt" >"$out/harness.log"

echo "Hover pass and artwork unpacking (native)..." >&2
"$native/bench/hover_bench" --benchmark_format=json --benchmark_min_time=0.2 >"$out/hover.json" 2>"$out/hover-errors.txt"
"$native/bench/skin_bench" --benchmark_format=json >"$out/skin.json" 2>"$out/skin-errors.txt"
"$native/bench/submenu_bench" --benchmark_format=json --benchmark_min_time=0.2 >"$out/submenu.json" \
  2>"$out/submenu-errors.txt"

python3 bench/rsrc_sizes.py "$win/example/launcher.exe" >"$out/rsrc.txt"
echo
python3 bench/report.py "$out/harness.log" "$out/rsrc.txt" "$win/example/launcher.exe" "$out/hover.json" assets/launcher.rc "$out/skin.json" \
  "$out/submenu.json"
echo
echo "Raw figures: $out (harness.log: one line per run)."
