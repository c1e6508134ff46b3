"""launcher-check against the launcher itself. Each row of a table is launched
unattended by the real launcher.exe (`launcher.exe diff-a.ini N`) and checked
by launcher-check on the same folder. The checker reports an error for a row
exactly when the launch fails, and both name the same target and method.

A launch fails when the launcher ends with a code other than 0, or when it
ends with 0 and nothing was started. The Wine prefix runs 64-bit Windows, so
an entry's 64-bit command is the one compared. Documents and web addresses
open in the probe (handlers registered for them), as they would in a viewer
or a browser on a real machine.

A menu opened from a row is checked as the launcher runs it, with its file as argument 1
(`launcher-check FOLDER menus\\pilotes.ini` beside `launcher.exe menus\\pilotes.ini N`): its targets
are named from the launcher folder.

A command naming the medium's own drive (D:) passes while the medium is D:; the checker warns
that it works only on that letter and says what a click shows from another: launched from E:,
the launcher shows exactly that, and the command the warning proposes starts from E:.

The caption widths the checker measures are the ones the window draws: a
caption that fits at rest but not under the pointer is drawn whole at rest,
as wide as measured, and clipped at both ends of its row when pointed at.
Such a caption is found by the checker's own measure, whatever face stands
in for Trebuchet MS: the machine's, and one registered for the prefix."""

import re

import json
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
FOLDER = r"C:\diff"
# Wider than a row in any face: its prefixes are measured until one fits at rest and not under the pointer.
LONG_CAPTION = ("Installer la suite bureautique complète avec tous ses modules optionnels, les pilotes du poste "
                "de travail et les polices de caractères de l'entreprise")
# Faces to stand in for Trebuchet MS: the machine's own choice (None), and one registered for the prefix from
# fonts-dejavu-core, which tools/install-deps.sh installs. (Its fixed-pitch face has the same advance at 12
# and 13 points, so no caption fits at rest and not under the pointer.)
STAND_INS = [None, "DejaVu Serif"]
ROW_WIDTH = 601
CAPTION_FINDING = re.compile(r"Titre \"([^\"]+)\" (?:fits at rest \((\d+) pixels\) but is (\d+) pixels wide under the "
                             r"pointer|is (\d+) pixels wide in ).*\(measured with ([^,)]+)")
PROGRAM_FILES = r"C:\Program Files\Pelorin Diff"
HANDLER = r"C:\handler\probe.exe"

# (menu file, entry, what the row shows, the entry's keys). At most ten entries a file: past
# the tenth an entry has no row and cannot be started.
ROWS = [
    ("diff-a.ini", 1, "the README's old sample: the shell gets \"setup\\setup.exe /S\"",
     {"Action": r"setup\setup.exe /S /norestart"}),
    ("diff-a.ini", 2, "a quoted target with blanks and two switches",
     {"Action": f'"{PROGRAM_FILES}\\probe.exe" /S /norestart'}),
    ("diff-a.ini", 3, "the same unquoted: the test looks at C:\\Program",
     {"Action": f"{PROGRAM_FILES}\\probe.exe /S"}),
    ("diff-a.ini", 4, "a relative target with a blank, unquoted", {"Action": r"Mes outils\probe.exe /S"}),
    ("diff-a.ini", 5, "a document", {"Action": r".\docs\guide.pelorindoc"}),
    ("diff-a.ini", 6, "a web address", {"Action": "https://example.org/pelorin"}),
    ("diff-a.ini", 7, "a missing file", {"Action": r"absent\setup.exe /S"}),
    ("diff-a.ini", 8, "a folder", {"Action": "docs"}),
    ("diff-a.ini", 9, "an empty Action", {"Titre": "Vide"}),
    ("diff-a.ini", 10, "a program through the script", {"Action": r"setup\setup.exe /S"}),
    ("diff-b.ini", 1, "a document with two switches: the shell gets \"docs\\guide.pelorindoc /a\"",
     {"Action": r"docs\guide.pelorindoc /a /b"}),
    ("diff-b.ini", 2, "the first word passes the test, the script gets a path that is not there",
     {"Action": r"tools\a b.exe /S"}),
    ("diff-b.ini", 3, "a web address ending in SETUP.EXE goes to the shell",
     {"Action": "http://example.org/SETUP.EXE"}),
    ("diff-b.ini", 4, "Action64 only, which 64-bit Windows runs",
     {"Action64": r"setup\setup.exe /64"}),
    ("diff-b.ini", 5, "Action64 missing on 64-bit Windows",
     {"Action": r"setup\setup.exe /32", "Action64": r"setup64\setup.exe /64"}),
    # A sub-menu, checked as "launcher.exe menus\pilotes.ini N" runs it.
    (r"menus\pilotes.ini", 1, "a sub-menu's program, named from the launcher folder",
     {"Action": r"setup\setup.exe /S"}),
    (r"menus\pilotes.ini", 2, "a sub-menu's document", {"Action": r".\docs\guide.pelorindoc"}),
    (r"menus\pilotes.ini", 3, "a sub-menu's missing file", {"Action": r"pilotes\absent.exe /S"}),
]

# The medium, in C:\medium of the prefix, shown as drive D: and as drive E:.
MEDIUM = r"C:\medium"
DRIVE_ROWS = [
    (1, "quoted, with a blank and an accent", {"Action": r'"D:\Outils réseau\probe.exe" /S /norestart'}),
    (2, "unquoted", {"Action": r"D:\outils\probe.exe /S"}),
    (3, "Action64, which 64-bit Windows runs", {"Action": r"outils\probe.exe", "Action64": r"D:\outils\probe.exe /64"}),
]


def setUpModule():
    global SESSION
    SESSION = h.Session("differential").__enter__()
    s = SESSION
    s.launcher_folder(FOLDER)
    for place in (FOLDER + r"\setup\setup.exe", FOLDER + r"\Mes outils\probe.exe", PROGRAM_FILES + r"\probe.exe",
                  HANDLER):
        s.copy_in(h.CONFIG.probe, place)
    s.write_file(FOLDER + r"\docs\guide.pelorindoc", b"document\r\n")
    s.write_file(FOLDER + r"\tools\a", b"not a program\r\n")
    command = f'"{HANDLER}" "%1"'
    s.register_extension(".pelorindoc", "Pelorin.DiffDocument", command)
    s.register_scheme("http", command)
    s.register_scheme("https", command)
    for name in sorted({row[0] for row in ROWS}):
        entries = [row[3] for row in ROWS if row[0] == name]
        s.write_file(FOLDER + "\\" + name, h.ini_bytes(h.menu_ini(entries)))
    s.launcher_folder(MEDIUM, h.menu_ini([row[2] for row in DRIVE_ROWS]), "drive.ini")
    for place in (MEDIUM + r"\Outils réseau\probe.exe", MEDIUM + r"\outils\probe.exe"):
        s.copy_in(h.CONFIG.probe, place)
    s.add_drive("D", MEDIUM)
    s.add_drive("E", MEDIUM)


def tearDownModule():
    SESSION.__exit__(None, None, None)


class Differential(unittest.TestCase):
    serial = 0

    def launch(self, menu, number, folder=FOLDER):
        """The unattended launch of one entry: (exit code, message shown or None, probe records)."""
        s = SESSION
        Differential.serial += 1
        record = rf"C:\records\row-{Differential.serial}.jsonl"
        run = s.start_launcher(folder, [menu, str(number)], env={"PROBE_RECORD": record})
        message = None
        try:
            deadline = time.monotonic() + 30
            while run.running and message is None and time.monotonic() < deadline:
                dialogs = s.dialogs()
                if dialogs:
                    message = " ".join(dialogs[0]["texts"])
                    s.press_ok()
                else:
                    time.sleep(0.1)
            if message is not None:
                # After a failure raised by the launch the menu stays open: close it as a user would.
                deadline = time.monotonic() + 3
                while run.running and time.monotonic() < deadline:
                    time.sleep(0.1)
                if run.running:
                    s.winspy("close")
            code = run.wait(20)
        finally:
            run.stop()
        records = []
        if code == h.EXIT_OK:
            try:
                records = s.wait_records(record, 1, timeout=10)
            except h.HarnessError:
                records = []
        return code, message, records

    @staticmethod
    def menu_arguments(folder, menu):
        """The checker's arguments for the menu the launcher in folder shows for argument 1 menu: the
        file alone when it lies in the launcher folder, else the folder and the name."""
        return [folder, menu] if "\\" in menu else [folder.rstrip("\\") + "\\" + menu]

    def check(self, checker, menu, extra=(), folder=FOLDER):
        """launcher-check's JSON document on the menu of `launcher.exe menu` in folder."""
        result = SESSION.run([checker, "--json", *extra, *self.menu_arguments(folder, menu)], timeout=60)
        self.assertIn(result.returncode, (0, 1), result.stderr)
        return json.loads(result.stdout.decode("utf-8"))

    def native_check(self, menu, roots=None, folder=FOLDER):
        """The native launcher-check on the same menu, with drive C: of the prefix (or `roots`, letter to
        Windows folder) mapped with --root."""
        s = SESSION
        options = []
        for letter, root in (roots or {"C": "C:\\"}).items():
            options += ["--root", f"{letter}={s.host_path(root)}"]
        place = [s.host_path(folder), menu] if "\\" in menu else [os.path.join(s.host_path(folder), menu)]
        result = subprocess.run([h.CONFIG.native_checker, "--json", *options, *place],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertIn(result.returncode, (0, 1), result.stderr)
        return json.loads(result.stdout.decode("utf-8"))

    def test_the_checker_fails_a_row_exactly_when_the_launch_fails(self):
        reports = {menu: self.check(h.CONFIG.checker, menu) for menu in sorted({row[0] for row in ROWS})}
        natives = {}
        if h.CONFIG.native_checker:
            natives = {menu: self.native_check(menu) for menu in reports}
        else:
            print("differential: no native launcher-check given; the Windows one alone is compared")
        for menu, number, what, keys in ROWS:
            with self.subTest(row=f"{menu} {number}: {what}"):
                entry = reports[menu]["entries"][number - 1]
                key = "Action64" if "Action64" in keys else "Action"
                suffix = "64" if key == "Action64" else "32"
                checked, launched = entry["checked" + suffix], entry["launched" + suffix]
                method = entry["method64" if suffix == "64" else "method"]
                errors = [e["code"] for e in entry["errors"] if e["message"].startswith(key + ":")]

                code, message, records = self.launch(menu, number)
                started = code == h.EXIT_OK and bool(records)
                self.assertEqual(not errors, started,
                                 f"exit code {code}, message {message!r}, records {records}; checker errors {errors}")
                # What a web address opens is the machine's own business: the checker cannot tell.
                exists = entry["exists64" if suffix == "64" else "exists"]
                starts = entry["starts64" if suffix == "64" else "starts"]
                self.assertEqual(starts, None if exists is None else started)
                if started:
                    record = records[0]
                    # The script's target runs in the folder the launcher was started from (C:\windows
                    # here); what the shell opens gets the launcher folder.
                    if method == "script":
                        self.assertEqual(record["exe"], launched)
                        self.assertTrue(record["scripts"], "started without the script")
                        self.assertEqual(record["cwd"].rstrip("\\").lower(), r"c:\windows")
                    else:
                        # The handler is given what the shell opens.
                        self.assertEqual(record["exe"], HANDLER)
                        self.assertEqual(record["argv"][1], launched)
                        self.assertEqual(record["cwd"].rstrip("\\"), FOLDER)
                elif code == h.EXIT_TARGET_MISSING:
                    folder = reports[menu]["launcher_folder"]
                    self.assertEqual(message, f"Le fichier [{folder}{checked}] n'existe pas.")
                elif code == h.EXIT_SHELL_REFUSED:
                    self.assertEqual(method, "shell")
                    self.assertEqual(message, f"Impossible d'ouvrir [{launched}] : fichier introuvable.")
                if natives:
                    # Drive C: of the prefix mapped with --root: the same verdict, target and method.
                    native = natives[menu]["entries"][number - 1]
                    fields = ("exists", "method", "exists64", "method64", "checked32", "launched32", "starts",
                              "checked64", "launched64", "starts64")
                    self.assertEqual({f: native[f] for f in fields}, {f: entry[f] for f in fields})
                    self.assertEqual(sorted(e["code"] for e in native["errors"]),
                                     sorted(e["code"] for e in entry["errors"]))

    def test_a_command_naming_the_mediums_drive_fails_from_another_letter(self):
        s = SESSION
        checked = {"windows": self.check(h.CONFIG.checker, "drive.ini", folder="D:\\")}
        if h.CONFIG.native_checker:
            checked["native"] = self.native_check("drive.ini", roots={"D": MEDIUM}, folder=MEDIUM)
        warnings = {}
        for number, what, keys in DRIVE_ROWS:
            key = "Action64" if "Action64" in keys else "Action"
            suffix = "64" if key == "Action64" else "32"
            for checker, report in checked.items():
                with self.subTest(row=f"{number}: {what}", checker=checker):
                    entry = report["entries"][number - 1]
                    self.assertEqual(report["launcher_folder"], "D:\\")
                    self.assertEqual([e["code"] for e in entry["errors"]], [])
                    found = [w["message"] for w in entry["warnings"] if w["code"] == "drive-letter"]
                    self.assertEqual(len(found), 1, entry["warnings"])
                    self.assertTrue(found[0].startswith(key + ": "), found[0])
                    warnings.setdefault(number, found[0])
                    self.assertEqual(found[0], warnings[number], "the same words from both checkers")
            # From D:, as checked: started, as the checker says.
            with self.subTest(row=f"{number}: {what}", launched_from="D:"):
                code, message, records = self.launch("drive.ini", number, folder="D:\\")
                self.assertEqual((code, message), (h.EXIT_OK, None))
                self.assertEqual(records[0]["exe"], checked["windows"]["entries"][number - 1]["launched" + suffix])

        # The medium taken out of D: and given E:.
        s.remove_drive("D")
        fixed = []
        for number, what, keys in DRIVE_ROWS:
            key = "Action64" if "Action64" in keys else "Action"
            shown = re.search(r'from E: a click shows "(.*?)" \(or starts', warnings[number])
            proposal = re.search(r"write it relative to the launcher folder: " + key + r"=(.*)$", warnings[number])
            with self.subTest(row=f"{number}: {what}", launched_from="E:"):
                self.assertIsNotNone(shown, warnings[number])
                self.assertIsNotNone(proposal, warnings[number])
                code, message, records = self.launch("drive.ini", number, folder="E:\\")
                self.assertEqual((code, message), (h.EXIT_TARGET_MISSING, shown.group(1)))
            fixed.append(dict(keys, **{key: proposal.group(1)}) if proposal else keys)
        # The commands the warnings propose, from E:: started, and nothing to say.
        s.write_file(MEDIUM + r"\fixed.ini", h.ini_bytes(h.menu_ini(fixed)))
        report = self.check(h.CONFIG.checker, "fixed.ini", folder="E:\\")
        for number, what, keys in DRIVE_ROWS:
            with self.subTest(row=f"{number}: {what}", launched_from="E:", proposal=fixed[number - 1]):
                entry = report["entries"][number - 1]
                self.assertEqual((entry["errors"], entry["warnings"]), ([], []))
                code, message, records = self.launch("fixed.ini", number, folder="E:\\")
                self.assertEqual((code, message), (h.EXIT_OK, None))
                suffix = "64" if "Action64" in keys else "32"
                self.assertEqual(records[0]["exe"], entry["launched" + suffix])

    def caption_verdicts(self, captions):
        """launcher-check's verdict on each caption (ten at most) as a row: ("fits" | "hot" | "rest", the width
        at rest and under the pointer as far as told, the face measured with)."""
        s = SESSION
        s.write_file(FOLDER + r"\captions.ini", h.ini_bytes(h.menu_ini(
            [{"Titre": caption, "Action": "probe.exe"} for caption in captions])))
        report = self.check(h.CONFIG.checker, "captions.ini")
        verdicts = []
        for entry in report["entries"][:len(captions)]:
            found = [CAPTION_FINDING.search(w["message"]) for w in entry["warnings"] if w["code"] == "caption-too-wide"]
            if not found:
                verdicts.append(("fits", None, None, None))
                continue
            self.assertIsNotNone(found[0], entry["warnings"])
            _, rest_fits, hot, rest_too_wide, face = found[0].groups()
            if rest_fits:
                verdicts.append(("hot", int(rest_fits), int(hot), face))
            else:
                verdicts.append(("rest", int(rest_too_wide), None, face))
        return verdicts

    def caption_too_wide_when_pointed_at(self):
        """(caption, width at rest, face): a prefix of LONG_CAPTION that fits its row at rest and not under the
        pointer, as launcher-check measures it; of those, the one with the most pixels to spare on both sides
        (from the row's edges at rest, past them under the pointer). Ten prefix lengths a round, spread between
        the longest that fits under the pointer and the shortest too wide at rest. None when the face draws
        no such prefix (a face of fixed pitch whose 12 and 13 points have the same advance)."""
        fits, too_wide = 1, len(LONG_CAPTION)
        for _ in range(8):
            lengths = sorted({round(fits + (too_wide - fits) * i / 9) for i in range(10)})
            captions = [LONG_CAPTION[:n].rstrip() for n in lengths]
            verdicts = self.caption_verdicts(captions)
            hot = [(min(ROW_WIDTH - rest, wide - ROW_WIDTH), caption, rest, face)
                   for caption, (kind, rest, wide, face) in zip(captions, verdicts) if kind == "hot"]
            if len(hot) >= 3 or (hot and too_wide - fits <= 9):
                _, caption, rest, face = max(hot)
                return caption, rest, face
            if too_wide - fits <= 9:
                return None  # every length between was measured
            fits = max([n for n, verdict in zip(lengths, verdicts) if verdict[0] == "fits"], default=fits)
            too_wide = min([n for n, verdict in zip(lengths, verdicts) if verdict[0] == "rest"], default=too_wide)
        self.fail(f"the search for a prefix of {LONG_CAPTION!r} did not end")

    def test_a_caption_is_as_wide_as_measured(self):
        s = SESSION
        try:
            for face in STAND_INS:
                with self.subTest(stand_in=face or "the machine's own"):
                    if face:
                        s.stand_in(face)
                    self.check_caption_as_measured(face)
        finally:
            s.stand_in(None)

    def check_caption_as_measured(self, face):
        s = SESSION
        found = self.caption_too_wide_when_pointed_at()
        if found is None and face is None:
            self.skipTest("the machine's stand-in for Trebuchet MS is as wide at 12 as at 13 points")
        self.assertIsNotNone(found, f"no prefix of {LONG_CAPTION!r} fits at rest and not under the pointer")
        caption, at_rest, measured = found
        if face:
            # Wine names a registered substitute by the face asked for.
            self.assertIn(measured, (face, "Trebuchet MS"), "the registered face does not stand in")
        which = face or "the machine's own"
        print(f"differential: {which} (measured with {measured}): {caption!r}, {at_rest} pixels wide at rest")
        s.write_file(FOLDER + r"\caption.ini", h.ini_bytes(h.menu_ini(
            [{"Titre": caption, "Action": r"setup\setup.exe /S"}, {"Titre": "Court", "Action": "probe.exe"}])))

        def ink(image, colour_test):
            """(first, last) column of row 1 holding the text's pixels, in client x."""
            columns = [x for x in range(x0 + 24, x0 + 625)
                       if any(colour_test(image.pixel(x, y)) for y in range(y0 + 288, y0 + 310))]
            return (columns[0] - x0, columns[-1] - x0) if columns else None

        run = s.start_launcher(FOLDER, ["caption.ini"])
        try:
            window = s.main_window(timeout=30)
            x0, y0 = window["rect"][0], window["rect"][1]
            s.move(x0 + 324, y0 + 258)
            # The text and its smoothing into the panel: bluish and darker than the panel (the screen
            # behind a window not drawn yet is black).
            dark = lambda c: c[2] >= 100 and sum(c) < sum(h.PANEL) - 60
            shot = "caption-rest-" + (face or "own").replace(" ", "-")
            image = s.wait_screen(lambda im: im.pixel(x0 + 40, y0 + 258) == h.PANEL and ink(im, dark) is not None, 10,
                                  what="row 1 drawn", save_as=shot)
            first, last = ink(image, dark)
            # DrawText's width holds the letters' side bearings, the pixels do not.
            self.assertLessEqual(abs((last - first + 1) - at_rest), 4, (first, last, at_rest))
            self.assertGreater(first, 24, "drawn whole at rest")
            s.move(x0 + 324, y0 + 299)
            light = lambda c: c != h.PANEL and sum(c) > sum(h.PANEL) + 60
            image = s.wait_screen(lambda im: (ink(im, light) or (99, 0))[0] <= 26, 10, what="row 1 under the pointer",
                                  save_as=shot.replace("rest", "hot"))
            first, last = ink(image, light)
            self.assertGreaterEqual(last, 622, "clipped at the right end as well")
            self.assertEqual(s.winspy("close")[0], 0)
            self.assertEqual(run.wait(15), h.EXIT_OK, run.log())
        finally:
            run.stop()

if __name__ == "__main__":
    h.main()
