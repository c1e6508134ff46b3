#!/usr/bin/env bash
# Builds launcher.exe and shows the example menu under Wine: on your display
# when there is one, else on a private Xvfb (a screenshot is saved then).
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
cmake --build "$build" --target example >/dev/null

xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r number <&3
  export DISPLAY=":$number"
  echo "No display: the menu runs on a private Xvfb ($DISPLAY)."
  (sleep 4 && import -display "$DISPLAY" -window root "$build/example/screenshot.png" 2>/dev/null &&
    echo "Screenshot: $build/example/screenshot.png") &
fi

echo "Showing $build/example/start.ini (close the menu to end)."
cd "$build/example"
wine launcher.exe </dev/null
