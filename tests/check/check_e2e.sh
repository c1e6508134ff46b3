#!/usr/bin/env bash
# launcher-check on a real folder tree: a menu in Windows-1252 with every
# trap, a clean menu in UTF-8 without byte-order mark, a good skin and a
# broken one, real target files. Checks the text report, the JSON document
# and the exit status.
#   check_e2e.sh LAUNCHER_CHECK            the native program
#   check_e2e.sh --wine LAUNCHER_CHECK_EXE  the Windows program under Wine
#                                          (WINEPREFIX must be set)
set -euo pipefail

wine=0
if [ "${1:-}" = --wine ]; then
  wine=1
  shift
  : "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
fi
checker=${1:?usage: check_e2e.sh [--wine] LAUNCHER_CHECK}

work=$(mktemp -d)
trap '[ -n "${KEEP_CHECK_TREE:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs the checker on a path of the tree; sets $out and $status.
run() {
  local args=() a
  for a in "$@"; do
    if [ $wine = 1 ] && [ "${a#/}" != "$a" ]; then a="Z:${a//\//\\}"; fi
    args+=("$a")
  done
  set +e
  if [ $wine = 1 ]; then
    out=$(WINEDEBUG=-all wine "$checker" "${args[@]}" 2>"$work/stderr")
  else
    out=$("$checker" "${args[@]}" 2>"$work/stderr")
  fi
  status=$?
  set -e
}

expect_status() {  # expected, what
  [ "$status" = "$1" ] || fail "$2: exit status $status, expected $1"
}
expect_text() {  # text, what
  grep -qF -- "$1" <<<"$out" || fail "$2: the output lacks: $1"
}

# A w x h 24-bit bottom-up BMP, lime; `cut` bytes fewer at the end.
bmp() {  # file w h cut
  python3 - "$@" <<'EOF'
import struct, sys
path, w, h, cut = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
stride = (w * 3 + 3) // 4 * 4
pixels = (b"\x00\xff\x00" * w + b"\x00" * (stride - w * 3)) * h
head = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
data = head + info + pixels
open(path, "wb").write(data[: len(data) - cut])
EOF
}

# --- the menu with every trap, in Windows-1252 -------------------------------
traps=$work/traps
mkdir -p "$traps/setup" "$traps/Mes outils" "$traps/doc" "$traps/skins"
echo exe >"$traps/setup/setup.exe"
echo exe >"$traps/Mes outils/setup.exe"
echo pdf >"$traps/doc/guide.pdf"
echo exe >"$traps/old.exe"
touch -d 1975-06-01 "$traps/old.exe"
long=$(printf 'a%.0s' $(seq 300))
echo exe >"$traps/setup/${long:0:249}"  # the first 255 characters of setup\aaa...
bmp "$traps/skins/broken.bmp" 648 739 100
{
  printf '[Application]\r\nTitre=Installation \xe9t\xe9\r\nNbProgs=13\r\nSkin=skins\\broken.bmp\r\n'
  printf '[Programme_1]\r\nTitre=Propre\r\nHint=Une astuce\r\nAction=SETUP\\Setup.EXE /S\r\n'
  printf '[Programme_2]\r\nTitre=Blanc\r\nAction=Mes outils\\setup.exe /S\r\n'
  printf '[Programme_3]\r\nTitre=Options\r\nAction=setup\\setup.exe /S /norestart\r\n'
  printf '[Programme_4]\r\nTitre=Vide\r\n'
  printf '[Programme_5]\r\nTitre=Absent\r\nAction=absent\\setup.exe\r\n'
  printf '[Programme_6]\r\nTitre=Long\r\nAction=setup\\%s.exe\r\n' "$long"
  printf '[Programme_7]\r\nTitre=Guillemets\r\nAction="Mes outils\\setup.exe" /S /norestart\r\n'
  printf '[Programme_8]\r\nTitre=Site\r\nAction=http://example.com/setup.exe\r\n'
  printf '[Programme_9]\r\nTitre=Guide\r\nAction=.\\doc\\guide.pdf\r\n'
  printf '[Programme_10]\r\nTitre=Vieux\r\nAction=old.exe\r\n'
  printf '[Programme_11]\r\nTitre=Onze\r\nAction=setup\\setup.exe\r\n'
  printf '[Programme_13]\r\nTitre=64\r\nAction=setup\\setup.exe\r\nAction64=setup64\\setup.exe /S\r\n'
} >"$traps/start.ini"

run "$traps"
expect_status 1 "traps, text"
expect_text "Encoding:           ANSI code page (Windows-1252 assumed)" "traps, text"
expect_text "Title:              Installation été" "traps, text"
expect_text "Skin:               skins\\broken.bmp, NOT usable" "traps, text"
expect_text "Entry 3: Options" "traps, text"
expect_text '  32-bit:    target "setup\setup.exe /S", parameters "/norestart"' "traps, text"
expect_text '  32-bit:    target "Mes outils\setup.exe" (quoted), parameters "/S /norestart"' "traps, text"
expect_text "  error [target-date]: Action: \"old.exe\" in the launcher folder has a last-write date" "traps, text"
expect_text "Result: 6 errors," "traps, text"

run --json "$traps"
expect_status 1 "traps, JSON"
printf %s "$out" >"$work/traps.json"
python3 - "$work/traps.json" <<'EOF' || fail "traps, JSON: see above"
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
def codes(findings): return sorted(f["code"] for f in findings)
problems = []
def check(what, got, expected):
    if got != expected: problems.append(f"{what}: {got!r}, expected {expected!r}")
check("encoding", report["encoding"], "ansi")
check("title", report["title"], "Installation \u00e9t\u00e9")
check("count", report["count"], 13)
check("skin", report["skin"]["usable"], False)
check("global warnings", codes(report["warnings"]),
      ["encoding-guessed", "more-than-ten", "sections-missing", "skin-truncated"])
check("global errors", codes(report["errors"]), [])
expected = {
    1: ([], []), 2: (["blank-in-target"], ["target-missing"]),
    3: (["several-switches"], ["shell-target-missing"]),  # the shell gets "setup\setup.exe /S"
    4: ([], ["no-action"]), 5: ([], ["target-missing"]),
    6: (["target-too-long"], ["shell-target-missing"]),  # the shell gets the first 255 characters
    7: ([], []), 8: ([], []), 9: ([], []), 10: ([], ["target-date"]), 11: (["no-row"], []),
    # Entries without a row are never started: their commands are not judged.
    12: (["no-row", "no-section"], []), 13: (["no-row"], []),
}
check("entries", [e["number"] for e in report["entries"]], list(expected))
for e in report["entries"]:
    warnings, errors = expected[e["number"]]
    check(f"entry {e['number']} warnings", codes(e["warnings"]), warnings)
    check(f"entry {e['number']} errors", codes(e["errors"]), errors)
one, quoted, web, doc, both = (report["entries"][i] for i in (0, 6, 7, 8, 12))
check("entry 1", (one["target32"], one["parameters32"], one["exists"], one["method"], one["hint"]),
      ("SETUP\\Setup.EXE", "/S", True, "script", "Une astuce"))
check("entry 7", (quoted["target32"], quoted["parameters32"], quoted["exists"], quoted["method"]),
      ("Mes outils\\setup.exe", "/S /norestart", True, "script"))
check("entry 8", (web["exists"], web["method"]), (None, "shell"))
check("entry 9", (doc["exists"], doc["method"]), (True, "shell"))
check("entry 13", (both["target32"], both["exists"], both["target64"], both["parameters64"], both["exists64"]),
      ("setup\\setup.exe", True, "setup64\\setup.exe", "/S", False))
for p in problems: print(p)
sys.exit(1 if problems else 0)
EOF

# --- a clean menu in UTF-8 without byte-order mark ---------------------------
clean=$work/clean
mkdir -p "$clean/Installé" "$clean/Program Files/App" "$clean/skins"
echo exe >"$clean/Installé/setup.exe"
echo exe >"$clean/Program Files/App/setup.exe"
bmp "$clean/skins/good.bmp" 648 739 0
printf '[Application]\r\nTitre=Pr\xc3\xa9sentation\r\nNbProgs=2\r\nSkin=skins\\good.bmp\r\n[Programme_1]\r\nTitre=Install\xc3\xa9\r\nAction=Install\xc3\xa9\\setup.exe /S\r\n[Programme_2]\r\nTitre=App\r\nAction="Program Files\\App\\setup.exe" /S /norestart\r\n' >"$clean/menu.ini"

run "$clean/menu.ini"
expect_status 0 "clean, text"
expect_text "Encoding:           UTF-8 without byte-order mark (guessed)" "clean, text"
expect_text "Entry 1: Installé" "clean, text"
expect_text "Skin:               skins\\good.bmp, 648 x 739, usable" "clean, text"
expect_text "Result: 0 errors, 1 warning" "clean, text"

run --json "$clean/menu.ini"
expect_status 0 "clean, JSON"
python3 -c '
import json, sys
r = json.loads(sys.stdin.read())
got = (r["encoding"], r["title"], [w["code"] for w in r["warnings"]], r["skin"],
       [(e["title"], e["exists"], e["method"], e["warnings"], e["errors"]) for e in r["entries"]])
want = ("utf-8", "Pr\u00e9sentation", ["encoding-guessed"],
        {"file": "skins\\good.bmp", "usable": True, "width": 648, "height": 739},
        [("Install\u00e9", True, "script", [], []), ("App", True, "script", [], [])])
if got != want: sys.exit(f"clean, JSON: {got!r}\n   expected {want!r}")
' <<<"$out" || fail "clean, JSON: see above"

# --- a medium staged in a folder, its drive given with --root -----------------
staged=$work/staged
mkdir -p "$staged/Setup"
echo exe >"$staged/Setup/SETUP.EXE"
printf '[Application]\r\nNbProgs=2\r\n[Programme_1]\r\nAction=D:\\setup\\setup.exe /S\r\n[Programme_2]\r\nAction=D:\\absent.exe\r\n' >"$staged/start.ini"
root=$staged
if [ $wine = 1 ]; then root="Z:${staged//\//\\}"; fi
run --root "D=$root" "$staged"
expect_status 1 "staged, --root"
expect_text 'Launcher folder:    D:\ (here ' "staged, --root"
expect_text 'found; the script starts "D:\setup\setup.exe"' "staged, --root"
expect_text 'error [target-missing]: Action: no file "D:\absent.exe": a click shows "Le fichier [D:\D:\absent.exe] n'"'"'existe pas."' "staged, --root"
if [ $wine = 0 ]; then
  # Without the root, Linux cannot look on drive D:.
  run --strict "$staged"
  expect_status 1 "staged, no --root, --strict"
  expect_text 'warning [absolute-target]: Action: the target "D:\absent.exe" is not checked here: drive D: is not mapped here (give --root D=FOLDER)' "staged, no --root"
  expect_text "Result: 0 errors, 2 warnings: --strict counts the warnings as errors" "staged, no --root"
fi

# --- menus opened from rows: three levels, loops, a missing file ------------
tree=$work/tree
mkdir -p "$tree/Menus/Reseau" "$tree/setup"
echo exe >"$tree/setup/setup.exe"
printf '[Application]\r\nTitre=Depart\r\nNbProgs=3\r\n[Programme_1]\r\nTitre=Pilotes\r\nMenu=menus\\pilotes.ini\r\n[Programme_2]\r\nTitre=Absent\r\nMenu=absent.ini\r\n[Programme_3]\r\nTitre=Installer\r\nAction=setup\\setup.exe\r\n' >"$tree/start.ini"
printf '[Application]\r\nTitre=Pilotes\r\nNbProgs=2\r\nSkin=autre.bmp\r\n[Programme_1]\r\nTitre=Reseau\r\nMenu=Menus\\Reseau\\reseau.ini\r\nAction=setup\\setup.exe\r\n[Programme_2]\r\nTitre=Retour\r\nMenu=start.ini\r\n' >"$tree/Menus/pilotes.ini"
printf '[Application]\r\nTitre=Reseau\r\nNbProgs=2\r\n[Programme_1]\r\nTitre=Carte\r\nAction=setup\\setup.exe\r\n[Programme_2]\r\nTitre=Encore\r\nMenu=.\\MENUS\\reseau\\RESEAU.INI\r\n' >"$tree/Menus/Reseau/reseau.ini"

run "$tree"
expect_status 1 "tree, text"
expect_text '  Opens:     the menu "absent.ini": MISSING, nothing is opened' "tree, text"
expect_text "error [menu-missing]: Menu \"absent.ini\" does not exist: a click shows \"Le fichier [" "tree, text"
expect_text "warning [skin-in-submenu]" "tree, text"
expect_text "warning [menu-and-action]" "tree, text"
expect_text "Title:              Reseau" "tree, text"
expect_text "again: a loop" "tree, text"
expect_text "Result: 1 error, 2 warnings" "tree, text"

run --json "$tree"
expect_status 1 "tree, JSON"
python3 -c '
import json, sys
r = json.loads(sys.stdin.read())
def name(path): return path.replace("\\", "/").rsplit("/", 1)[-1].lower()
got = (r["title"], r["ok"], [name(m["file"]) for m in r["menus"]], [m["title"] for m in r["menus"]],
       [(e["menu"] or {}).get("exists") for e in r["entries"]],
       [[(name(o["file"]), o["entry"]) for o in m["opened_by"]] for m in r["menus"]],
       [(name(o["file"]), o["entry"]) for o in r["opened_by"]],
       [[e["menu"]["loop"] for e in m["entries"] if e["menu"]] for m in r["menus"]],
       [[w["code"] for w in m["warnings"]] for m in r["menus"]])
want = ("Depart", False, ["pilotes.ini", "reseau.ini"], ["Pilotes", "Reseau"], [True, False, None],
        [[("start.ini", 1)], [("pilotes.ini", 1), ("reseau.ini", 2)]], [("pilotes.ini", 2)],
        [[False, True], [True]], [["skin-in-submenu"], []])
if got != want: sys.exit(f"tree, JSON: {got!r}\n   expected {want!r}")
' <<<"$out" || fail "tree, JSON: see above"

# --- a sub-menu checked as it runs; Notepad's slips --------------------------
slips=$work/slips
mkdir -p "$slips/menus" "$slips/pilotes/reseau"
echo exe >"$slips/pilotes/reseau/setup.exe"
printf '[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=pilotes\\reseau\\setup.exe /S\r\n' >"$slips/menus/pilotes.ini"
run "$slips" 'menus\pilotes.ini'
expect_status 0 "sub-menu, as the launcher runs it"
expect_text 'pilotes.ini' "sub-menu, as the launcher runs it"
expect_text 'found; the script starts' "sub-menu, as the launcher runs it"
run "$slips/menus/pilotes.ini"
expect_status 1 "sub-menu, alone"
expect_text 'error [target-missing]' "sub-menu, alone"
# Notepad's "start.ini.txt", and UTF-16 saved without its byte-order mark.
printf '[Application]\r\nNbProgs=0\r\n' >"$slips/start.ini.txt"
run "$slips"
expect_status 1 "start.ini.txt"
expect_text 'but "start.ini.txt" is there beside it' "start.ini.txt"
python3 -c 'import sys; open(sys.argv[1], "wb").write("[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=x.exe\r\n".encode("utf-16-le"))' "$slips/utf16.ini"
run "$slips/utf16.ini"
expect_status 1 "UTF-16 without mark"
expect_text 'error [encoding]: the file is UTF-16 without a byte-order mark' "UTF-16 without mark"
nowhere=$work/nowhere
if [ $wine = 1 ]; then nowhere="Z:${nowhere//\//\\}"; fi
run --root "D=$nowhere" "$slips"
expect_status 2 "--root to a folder that is not there"
grep -qF "there is no such folder" "$work/stderr" || fail "--root to a folder that is not there: not said"

# --- no configuration, and usage errors --------------------------------------
run "$work"
expect_status 1 "folder without start.ini"
expect_text "error [file-missing]" "folder without start.ini"
run
expect_status 2 "no argument"
grep -qF "Usage: launcher-check" "$work/stderr" || fail "no argument: no usage text on the error output"
run --bogus "$traps"
expect_status 2 "unknown option"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "launcher-check end to end: all checks passed"
