#!/usr/bin/env bash
# launcher-check --image on real folders, the image listed by readers that
# are not libisofs's: isoinfo (genisoimage) for the ISO 9660 and Joliet
# trees and the label, xorriso for the Joliet tree and for extracting the
# files, which must be the folder's byte for byte with their dates.
#   image_test.sh SOURCE_DIR LAUNCHER_CHECK          the native program
#   image_test.sh --wine LAUNCHER_CHECK_EXE          the Windows program: it says where images are made
set -euo pipefail

fail() { echo "FAIL: $*"; exit 1; }

if [ "${1:-}" = --wine ]; then
  : "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  printf '[Application]\r\nNbProgs=0\r\n' >"$work/start.ini"
  set +e
  WINEDEBUG=-all wine "$2" --image "Z:${work//\//\\}\\out.iso" "Z:${work//\//\\}" >"$work/out" 2>"$work/err"
  status=$?
  set -e
  [ $status = 2 ] || fail "the Windows launcher-check --image: exit status $status"
  grep -qF "disc images are made by the Linux launcher-check" "$work/err" || fail "it does not say so: $(cat "$work/err")"
  [ ! -e "$work/out.iso" ] || fail "the Windows launcher-check wrote an image"
  echo "launcher-check.exe --image: says where images are made"
  exit 0
fi

source=$1 checker=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 TZ=UTC  # the readers' own output: names in UTF-8, dates in UTC

# The example medium, with a stand-in installer, a folder and a document of
# accented and long names, and fixed dates.
medium=$work/cdroot
mkdir -p "$medium/demo" "$medium/Outils réseau"
cp -r "$source/examples/start.ini" "$source/examples/skin-example.ini" "$source/examples/autorun.inf" \
  "$source/examples/docs" "$source/examples/skins" "$medium/"
echo "stand-in installer" >"$medium/demo/setup.exe"
echo "réseau" >"$medium/Outils réseau/setup.exe"
long="Guide d'installation du poste – version complète pour les techniciens.html"
echo "<html>" >"$medium/docs/$long"
find "$medium" -exec touch -h -d '2021-03-04 05:06:07 UTC' {} +

run() {  # args...: sets $out and $status
  set +e
  out=$("$checker" "$@" 2>&1)
  status=$?
  set -e
}

run --image "$work/example.iso" "$medium"
[ $status = 0 ] || fail "the example medium: exit status $status\n$out"
grep -qF 'Label:              "Sélectionner l'"'"'a" (the menu'"'"'s title, cut to the 16 characters a Joliet label holds)' <<<"$out" ||
  fail "the label is not told: $out"
grep -qF "Image written: $work/example.iso" <<<"$out" || fail "$out"
iso=$work/example.iso

# The trees as other readers list them, against the folder's own list.
folder_files=$(cd "$medium" && find . -type f | sed 's|^\.||' | LC_ALL=C sort)
joliet_xorriso=$(xorriso -read_fs norock -indev "$iso" -find / -type f 2>/dev/null |
  python3 -c 'import shlex, sys; [print(shlex.split(l)[0]) for l in sys.stdin if l.strip()]' | LC_ALL=C sort)
[ "$joliet_xorriso" = "$folder_files" ] || fail "xorriso's Joliet tree:\n$joliet_xorriso\nthe folder:\n$folder_files"
grep -qxF "/Outils réseau/setup.exe" <<<"$joliet_xorriso" || fail "no accented folder name in the Joliet tree"
grep -qxF "/docs/$long" <<<"$joliet_xorriso" || fail "the long name is not whole in the Joliet tree"
grep -qxF "/autorun.inf" <<<"$joliet_xorriso" || fail "no autorun.inf at the root"
# isoinfo reads Joliet names into an 8-bit character set: Latin-1 holds "é".
isoinfo -J -j iso8859-1 -f -i "$iso" | iconv -f ISO-8859-1 -t UTF-8 | sed "s|;1$||" | grep -qxF "/Outils réseau/setup.exe" ||
  fail "isoinfo finds no /Outils réseau/setup.exe in the Joliet tree"
# The ISO 9660 tree: every file, in d-characters (upper case, digits, "_"), version ";1".
iso9660=$(isoinfo -f -i "$iso")
[ "$(grep -c ';1$' <<<"$iso9660")" = "$(wc -l <<<"$folder_files")" ] || fail "the ISO 9660 tree lacks files:\n$iso9660"
bad=$(sed 's|;1$||' <<<"$iso9660" | grep -vE '^(/[A-Z0-9_.]+)+$' || true)
[ -z "$bad" ] || fail "ISO 9660 names outside d-characters: $bad"
grep -qxF "/AUTORUN.INF;1" <<<"$iso9660" || fail "no AUTORUN.INF in the ISO 9660 tree"
# The labels: the primary volume descriptor's, and the Joliet one Windows shows.
isoinfo -d -i "$iso" | grep -qxF "Volume id: S_LECTIONNER_L_A" || fail "ISO 9660 label: $(isoinfo -d -i "$iso" | grep 'Volume id')"
joliet_label=$(python3 - "$iso" <<'PY'
import sys
data = open(sys.argv[1], "rb").read(64 * 2048)
for n in range(16, 32):
    block = data[n * 2048:(n + 1) * 2048]
    if block[0] == 2 and block[88:90] == b"%/":
        print(block[40:72].decode("utf-16-be").rstrip())
PY
)
[ "$joliet_label" = "Sélectionner l'a" ] || fail "Joliet label: $joliet_label"
# The dates as Windows reads them: the Joliet directory records.
isoinfo -J -j iso8859-1 -l -i "$iso" | grep -F "setup.exe" | grep -qF "Mar  4 2021" ||
  fail "the Joliet records do not hold the files' dates: $(isoinfo -J -j iso8859-1 -l -i "$iso" | grep setup.exe)"

# Every file byte for byte, with its date (Rock Ridge), as xorriso extracts it.
xorriso -osirrox on -indev "$iso" -extract / "$work/extracted" >/dev/null 2>&1 || fail "xorriso cannot extract the image"
diff -r "$medium" "$work/extracted" || fail "the extracted files differ from the folder"
[ "$(stat -c %Y "$work/extracted/Outils réseau/setup.exe")" = "$(stat -c %Y "$medium/Outils réseau/setup.exe")" ] ||
  fail "the extracted file has another date"

# --autorun: the image gets one, the folder stays without.
rm "$medium/autorun.inf"
run --image "$work/warned.iso" "$medium"
[ $status = 0 ] || fail "without autorun.inf: exit status $status"
grep -qF "warning [autorun-missing]" <<<"$out" || fail "no autorun-missing warning: $out"
run --strict --image "$work/strict.iso" "$medium"
[ $status = 1 ] && [ ! -e "$work/strict.iso" ] || fail "--strict without autorun.inf: exit status $status, or an image"
run --autorun --label "Poste été" --image "$work/autorun.iso" "$medium"
[ $status = 0 ] || fail "--autorun: exit status $status\n$out"
[ ! -e "$medium/autorun.inf" ] || fail "--autorun wrote into the folder"
xorriso -osirrox on -indev "$work/autorun.iso" -extract /autorun.inf "$work/autorun.inf" >/dev/null 2>&1
python3 - "$work/autorun.inf" <<'PY' || fail "the autorun.inf added"
import sys
data = open(sys.argv[1], "rb").read()
text = data[2:].decode("utf-16-le") if data[:2] == b"\xff\xfe" else None
expected = "[autorun]\r\nopen=launcher.exe\r\nicon=launcher.exe\r\nlabel=Poste été\r\n"
sys.exit(0 if text == expected else f"autorun.inf holds {data!r}")
PY

# A failing medium makes no image, and exits with the check's code.
printf '[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=absent\\setup.exe\r\n' >"$medium/start.ini"
run --image "$work/failing.iso" "$medium"
[ $status = 1 ] || fail "a failing medium: exit status $status"
grep -qF "Image NOT written: the menus do not pass the check" <<<"$out" || fail "$out"
[ -z "$(ls "$work" | grep failing || true)" ] || fail "a failing medium left: $(ls "$work")"
# An image already there is never written over.
run --image "$work/example.iso" "$medium"
[ $status = 2 ] || fail "an existing image: exit status $status"
cmp -s "$work/example.iso" "$iso" || fail "the existing image was changed"
echo "launcher-check --image: all checks passed"
