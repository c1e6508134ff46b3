#!/usr/bin/env bash
# Runs every test: the logic natively with sanitizers, then the Windows build
# under Wine (the logic again, the Win32 layer, and the real launcher.exe
# driven end to end under Xvfb). Ends with one summary line and a non-zero
# exit on any failure.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${LAUNCHER_JOBS:-$(nproc)}  # LAUNCHER_JOBS=N: fewer parallel jobs on a shared machine

bash tools/install-deps.sh || { echo "could not install the build tools"; exit 2; }

logs=build/test-logs
mkdir -p "$logs"
status=0

run_layer() {  # name, build dir, configure args...
  local name=$1 dir=$2
  shift 2
  echo "== $name"
  if ! cmake -S . -B "$dir" -G Ninja "$@" >"$logs/$name-configure.log" 2>&1; then
    tail -n 30 "$logs/$name-configure.log"; echo "$name: configure failed"; status=1; return
  fi
  if ! cmake --build "$dir" -j "$jobs" >"$logs/$name-build.log" 2>&1; then
    grep -E 'error|Error' "$logs/$name-build.log" | head -n 40; echo "$name: build failed"; status=1; return
  fi
  # The layer's verdict is ctest's exit status; its log only feeds the summary line.
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 900 </dev/null 2>&1 | tee "$logs/$name-ctest.log" | grep --line-buffered -vE '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed'
  local verdict=${PIPESTATUS[0]}
  [ "$verdict" -eq 0 ] || { echo "$name: ctest exited with $verdict"; status=1; }
}

# Both builds are warning-free; the tests keep them so.
strict=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON

# clang: the same sanitizers, and libFuzzer for the fuzz targets.
run_layer native build/native $strict -DCMAKE_BUILD_TYPE=Debug -DLAUNCHER_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

# The Wine-layer tests share one prefix; its server runs for the whole layer
# (and during the build, which lists the tests by running them).
prefix=$root/build/win32/wineprefix
bash tools/wine-prefix.sh "$prefix"
export WINEDEBUG=-all
WINEPREFIX=$prefix wineserver -p </dev/null >/dev/null 2>&1
WINEPREFIX=$prefix wine cmd /c exit </dev/null >/dev/null 2>&1
run_layer wine build/win32 $strict -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DLAUNCHER_WINEPREFIX="$prefix" "-DCMAKE_CROSSCOMPILING_EMULATOR=env;WINEPREFIX=$prefix;WINEDEBUG=-all;bash;$root/tools/wine-test.sh" \
  -DLAUNCHER_NATIVE_CHECK="$root/build/native/launcher-check"
WINEPREFIX=$prefix wineserver -k </dev/null >/dev/null 2>&1 || true

passed=0 failed=0
for log in "$logs"/native-ctest.log "$logs"/wine-ctest.log; do
  [ -f "$log" ] || continue
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  [ -n "$line" ] || continue
  f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  t=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + t - f)); failed=$((failed + f))
done
[ "$status" -eq 0 ] || [ "$failed" -gt 0 ] || failed=1   # a layer that did not build counts as a failure
echo
echo "$passed passed, $failed failed"
exit $status
