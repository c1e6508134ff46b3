#!/usr/bin/env bash
# The Linux release: builds pelorin-menu-<version>-linux-<processor>.tar.gz
# the way the README says (its own build folder, no sanitizers, no tests),
# unpacks it, runs its launcher-check on a real menu folder, and shows that
# the program carries no sanitizer runtime: no such library among the ones
# it needs, none of the runtime's symbols or texts inside. The test build's
# own launcher-check, which has them, shows that the look finds them.
#   tarball_test.sh SOURCE BUILD_FOLDER C_COMPILER CXX_COMPILER VERSION SANITIZED_LAUNCHER_CHECK
set -euo pipefail
source=$1 build=$2 cc=$3 cxx=$4 version=$5 sanitized=$6

fail() { echo "FAIL: $*"; exit 1; }

cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAUNCHER_SANITIZE=OFF -DLAUNCHER_TESTS=OFF \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >"$build.configure.log" 2>&1 ||
  { tail -n 30 "$build.configure.log"; fail "configure"; }
cmake --build "$build" -j 4 --target package >"$build.build.log" 2>&1 || { tail -n 30 "$build.build.log"; fail "build"; }

name=pelorin-menu-$version-linux-$(uname -m | tr '[:upper:]' '[:lower:]')
tarball=$build/package/$name.tar.gz
[ -f "$tarball" ] || fail "no $tarball"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$tarball" -C "$work"
contents=$(cd "$work" && find . -type f | sort | tr '\n' ' ')
[ "$contents" = "./$name/README.md ./$name/launcher-check " ] || fail "the tarball holds: $contents"
checker=$work/$name/launcher-check

# A sanitizer runtime shows as a library it needs (gcc), or, linked in
# (clang), as its symbols and its report texts.
sanitizer_signs() {  # program
  { readelf -dW "$1" | grep NEEDED | grep -Ei 'asan|ubsan|lsan|tsan|clang_rt' || true
    readelf -sW "$1" | grep -Eo '__(asan|ubsan|lsan|sanitizer)_[A-Za-z0-9_]+' | head -n 3 || true
    grep -aoE 'AddressSanitizer|UndefinedBehaviorSanitizer' "$1" | head -n 2 || true; } | sort -u
}
[ -n "$(sanitizer_signs "$sanitized")" ] || fail "the look finds no sanitizer in the test build's $sanitized"
signs=$(sanitizer_signs "$checker")
[ -z "$signs" ] || fail "the tarball's launcher-check carries a sanitizer runtime: $signs"
needed=$(readelf -dW "$checker" | grep NEEDED | grep -o '\[.*\]' | tr -d '[]' | sort | tr '\n' ' ')
echo "libraries it needs: $needed"
# The promise of the README: the C library only (libisofs and what it needs are inside).
for library in $needed; do
  case $library in
    libc.so.* | libm.so.* | ld-linux*.so.* | libpthread.so.* | libdl.so.* | librt.so.*) ;;
    *) fail "the tarball's launcher-check needs $library, beyond the C library" ;;
  esac
done

out=$("$checker" --version)
[ "$out" = "launcher-check $version" ] || fail "--version says: $out"

# A medium staged in a folder, whose menu names drive D: as well.
menu=$work/cdroot
mkdir -p "$menu/Setup" "$menu/docs"
echo exe >"$menu/Setup/SETUP.EXE"
echo doc >"$menu/docs/guide.html"
printf '\xef\xbb\xbf[Application]\r\nTitre=Installation\r\nNbProgs=3\r\n[Programme_1]\r\nTitre=Installer\r\nAction=setup\\setup.exe /S\r\n[Programme_2]\r\nTitre=Guide\r\nAction=.\\docs\\guide.html\r\n[Programme_3]\r\nTitre=Depuis D:\r\nAction=D:\\Setup\\setup.exe /S\r\n' >"$menu/start.ini"
set +e
out=$("$checker" --strict --root "D=$menu" "$menu")
status=$?
set -e
# Entry 3 works only while the medium is D: (a warning, which --strict counts).
[ $status = 1 ] || fail "the staged menu: exit status $status\n$out"
grep -qF 'Launcher folder:    D:\ (here '"$menu"'/)' <<<"$out" || fail "the launcher folder is not D:\\: $out"
grep -qF 'found; the script starts "D:\Setup\setup.exe"' <<<"$out" || fail "entry 3 is not found on D: $out"
grep -qF 'warning [drive-letter]: Action: "D:\Setup\setup.exe" names drive D:' <<<"$out" || fail "$out"
grep -qF 'Result: 0 errors, 1 warning: --strict counts the warnings as errors' <<<"$out" || fail "$out"

# It makes the medium's disc image, which another reader lists.
printf '[autorun]\r\nopen=launcher.exe\r\n' >"$menu/autorun.inf"
out=$("$checker" --image "$work/medium.iso" --label "Poste été" "$menu") || fail "--image: $out"
grep -qF "Image written: $work/medium.iso" <<<"$out" || fail "--image: $out"
listed=$(xorriso -read_fs norock -indev "$work/medium.iso" -find / -type f 2>/dev/null | sort | tr '\n' ' ')
[ "$listed" = "'/Setup/SETUP.EXE' '/autorun.inf' '/docs/guide.html' '/start.ini' " ] || fail "the image holds: $listed"

rm "$menu/Setup/SETUP.EXE"
set +e
"$checker" --json "$menu" >"$work/report.json"
status=$?
set -e
[ $status = 1 ] || fail "without its setup.exe the menu passes (exit status $status)"
python3 - "$work/report.json" <<'EOF' || fail "the JSON report, see above"
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
codes = [[e["code"] for e in entry["errors"]] for entry in report["entries"]]
if codes != [["target-missing"], [], []] or report["ok"] is not False:
    sys.exit(f"errors {codes}, ok {report['ok']}")
EOF
echo "the Linux tarball's launcher-check: all checks passed"
