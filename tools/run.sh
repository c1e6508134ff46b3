#!/usr/bin/env bash
# Builds launcher.exe and shows the example menu under Wine. On your display
# the menu stays until you close it. Without a display it runs on a private
# Xvfb: the script saves a screenshot, prints its path, closes the menu and
# gives you the prompt back.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh

build=$root/build/run
prefix=$root/build/run-prefix
bash tools/wine-prefix.sh "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DLAUNCHER_TESTS=OFF >/dev/null
cmake --build "$build" --target example launcher-check >/dev/null
echo "Built $build/launcher.exe and $build/launcher-check.exe; the example menu is in $build/example."

xvfb_pid="" menu_pid=""
cleanup() {
  [ -n "$menu_pid" ] && kill "$menu_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true   # this script's own prefix
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
# After the display is chosen: the prefix's first program starts Wine's desktop on it.
verdict() { echo "launcher-check --strict on it: $(wine "$build/launcher-check.exe" --strict . </dev/null | tail -n 1)"; }

cd "$build/example"
if [ -n "${DISPLAY:-}" ]; then
  verdict
  echo "Showing $build/example/start.ini (close the menu to end)."
  wine launcher.exe </dev/null
  exit 0
fi

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r number <&3
export DISPLAY=":$number"
echo "No display: the menu runs on a private Xvfb ($DISPLAY)."
verdict
wine launcher.exe </dev/null >/dev/null 2>&1 &
menu_pid=$!
# The menu is up when its window shows; the screenshot follows its first frame.
for _ in $(seq 1 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Pelorin - Menu"' && break
  kill -0 "$menu_pid" 2>/dev/null || { echo "The menu ended before it showed."; exit 1; }
  sleep 0.2
done
sleep 1
shot=$build/example/screenshot.png
import -display "$DISPLAY" -window root "$shot"
echo "Screenshot: $shot"
