"""Launching: a click on a row and the automatic launch of argument 2 start the
probe through the hand-off script (whose bytes the probe keeps) or hand
documents and web addresses to the shell; missing targets are told in a
message box; bad entry numbers launch nothing."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
TEMP = None
HANDLER = r"C:\handler\probe.exe"
MENU = r"C:\menu"


def setUpModule():
    global SESSION, TEMP
    SESSION = h.Session("launch", cdrom=("E", r"C:\cdrom")).__enter__()
    s = SESSION
    s.copy_in(h.CONFIG.probe, HANDLER)
    command = f'"{HANDLER}" "%1"'
    s.register_extension(".pelorintest", "Pelorin.TestDocument", command)
    s.register_scheme("http", command)
    s.register_scheme("https", command)
    s.launcher_folder(MENU)
    s.write_file(MENU + r"\guide.pelorintest", b"document\r\n")
    s.copy_in(h.CONFIG.probe, MENU + r"\outils\probe.exe")
    s.launcher_folder(r"C:\cdrom")
    TEMP = s.run(["cmd", "/c", "echo %TEMP%"], check=True).stdout.decode().strip().rstrip("\\")


def tearDownModule():
    SESSION.__exit__(None, None, None)


class Launch(unittest.TestCase):
    serial = 0

    def record_path(self):
        Launch.serial += 1
        return rf"C:\records\{self._testMethodName}-{Launch.serial}.jsonl"

    def auto(self, folder, entries, arg2, count=None):
        """Runs folder's launcher with start.ini and argument 2; it must end by itself with 0.
        Returns the record file the probes of this run write to."""
        s = SESSION
        s.write_file(folder + r"\start.ini", h.ini_bytes(h.menu_ini(entries, count=count)))
        record = self.record_path()
        run = s.start_launcher(folder, ["start.ini", arg2], env={"PROBE_RECORD": record})
        self.assertEqual(run.wait(20), h.EXIT_OK, run.log())
        return record

    def assert_nothing_started(self, record):
        # The launcher has ended; anything it started would have recorded by now.
        with self.assertRaises(h.HarnessError):
            SESSION.wait_records(record, 1, timeout=1.5)

    def assert_script_run(self, rec, target, params, script):
        """The probe was started by the hand-off script at script, whose exact bytes it kept, and the
        script is gone once the probe has ended."""
        self.assertEqual(rec["exe"], target)
        self.assertEqual(rec["argv"][1:], [params] if params else [])
        found = {x["path"].lower(): bytes.fromhex(x["hex"]) for x in rec["scripts"]}
        self.assertIn(script.lower(), found, f"no script at {script}: {rec['scripts']}")
        expected = h.script_bytes(target, params, script, oem=f"cp{rec['oemcp']}")
        self.assertEqual(found[script.lower()], expected)
        h.wait_for(lambda: not SESSION.exists(script), 10, what=f"{script} to be erased")

    # -- automatic launch -----------------------------------------------------

    def test_argument_2_decimal_and_hexadecimal(self):
        entries = [{"Titre": f"Entrée {n}", "Action": f"probe.exe /e{n}"} for n in (1, 2, 3)]
        for arg2 in ("2", "0x2", "$2", "x2"):
            with self.subTest(arg2=arg2):
                record = self.auto(MENU, entries, arg2)
                records = SESSION.wait_records(record, 1)
                self.assertEqual(len(records), 1, records)
                self.assert_script_run(records[0], MENU + r"\probe.exe", "/e2", MENU + r"\launcher.bat")
                self.assertTrue(records[0]["command_line"].endswith(" /e2"), records[0]["command_line"])

    def test_targets_and_parameters(self):
        cases = [
            # (Action, Action64, started exe, parameters, script)
            ("probe.exe", None, MENU + r"\probe.exe", "", MENU + r"\launcher.bat"),
            ("probe.exe /S", None, MENU + r"\probe.exe", "/S", MENU + r"\launcher.bat"),
            (r".\probe.exe /point", None, MENU + r"\probe.exe", "/point", MENU + r"\launcher.bat"),
            (r"outils\probe.exe /rel", None, MENU + r"\outils\probe.exe", "/rel", MENU + r"\outils\launcher.bat"),
            ("probe.exe /v=50%&x^y|z", None, MENU + r"\probe.exe", "/v=50%&x^y|z", MENU + r"\launcher.bat"),
            (r"C:\Installé\probe.exe /abs", None, r"C:\Installé\probe.exe", "/abs", r"C:\Installé\launcher.bat"),
            # Wine runs 32-bit programs under WOW64: the 64-bit command is the one used.
            ("probe.exe /a32", "probe.exe /a64", MENU + r"\probe.exe", "/a64", MENU + r"\launcher.bat"),
            ("probe.exe /seul32", "", MENU + r"\probe.exe", "/seul32", MENU + r"\launcher.bat"),
        ]
        SESSION.copy_in(h.CONFIG.probe, r"C:\Installé\probe.exe")
        for action, action64, exe, params, script in cases:
            with self.subTest(action=action, action64=action64):
                entry = {"Titre": "Cible", "Action": action}
                if action64 is not None:
                    entry["Action64"] = action64
                record = self.auto(MENU, [entry], "1")
                records = SESSION.wait_records(record, 1)
                self.assertEqual(len(records), 1, records)
                self.assert_script_run(records[0], exe, params, script)

    def test_launcher_folders_with_accent_percent_and_blank(self):
        for name in ("Installé", "100%", "Mes installations", "50% de l'été"):
            with self.subTest(folder=name):
                folder = "C:\\" + name
                SESSION.launcher_folder(folder)
                record = self.auto(folder, [{"Titre": "Ici", "Action": "probe.exe /ici"}], "1")
                records = SESSION.wait_records(record, 1)
                self.assertEqual(len(records), 1, records)
                self.assert_script_run(records[0], folder + r"\probe.exe", "/ici", folder + r"\launcher.bat")
                if "é" in name:  # cmd reads the OEM code page: é is 0x82 there (0xE9 in ANSI)
                    script = bytes.fromhex(records[0]["scripts"][0]["hex"])
                    self.assertEqual(records[0]["oemcp"], 437)
                    self.assertIn(b"\x82", script)
                    self.assertNotIn(b"\xe9", script)

    def test_target_on_a_cd_uses_the_temporary_folder(self):
        record = self.auto(r"E:", [{"Titre": "CD", "Action": "probe.exe /cd"}], "1")
        records = SESSION.wait_records(record, 1)
        self.assertEqual(len(records), 1, records)
        self.assert_script_run(records[0], r"E:\probe.exe", "/cd", TEMP + r"\launcher.bat")
        self.assertFalse(SESSION.exists(r"C:\cdrom\launcher.bat"))

    def test_target_deep_in_a_folder_tree_uses_the_temporary_folder(self):
        # Beside this target the script's path would be 262 characters long, more than the file
        # layer holds (259): it goes to TEMP, as for a target off the local disks.
        folder = "C:\\" + "\\".join(f"dossier{i:02d}" for i in range(24))
        folder += "\\" + "x" * (249 - len(folder) - 1)
        target = folder + r"\p.exe"
        self.assertEqual((len(target), len(folder + r"\launcher.bat")), (255, 262))
        SESSION.copy_in(h.CONFIG.probe, target)
        record = self.auto(MENU, [{"Titre": "Profond", "Action": target + " /profond"}], "1")
        records = SESSION.wait_records(record, 1)
        self.assertEqual(len(records), 1, records)
        self.assert_script_run(records[0], target, "/profond", TEMP + r"\launcher.bat")
        self.assertFalse(SESSION.exists(folder + r"\launcher.bat"))

    def test_documents_and_web_addresses_go_to_the_shell(self):
        cases = [
            ("guide.pelorintest", MENU + r"\guide.pelorintest"),
            ("http://example.com/chemin?x=1", "http://example.com/chemin?x=1"),
            ("https://example.org/page", "https://example.org/page"),
            ("HTTP://EXAMPLE.NET/SETUP.EXE", "HTTP://EXAMPLE.NET/SETUP.EXE"),
        ]
        for action, opened in cases:
            with self.subTest(action=action):
                record = self.auto(MENU, [{"Titre": "Doc", "Action": action}], "1")
                records = SESSION.wait_records(record, 1)
                self.assertEqual(len(records), 1, records)
                rec = records[0]
                self.assertEqual(rec["exe"], HANDLER)
                self.assertEqual(rec["argv"][1:], [opened])
                self.assertEqual(rec["cwd"].rstrip("\\"), MENU)
                self.assertEqual(rec["scripts"], [])
                self.assertFalse(SESSION.exists(MENU + r"\launcher.bat"))

    def test_missing_file_message(self):
        entries = [{"Titre": "Absent", "Action": "absent.exe /S"},
                   {"Titre": "Vide"},
                   {"Titre": "Probe", "Action": "probe.exe /p"}]
        cases = [  # argument 2, NbProgs, the file named
            ("1", 3, MENU + r"\absent.exe"),
            ("2", 3, MENU + "\\"),   # no Action: an empty target
            ("5", 3, MENU + "\\"),   # a hidden row beyond the count: section Programme_0
        ]
        for arg2, count, named in cases:
            with self.subTest(arg2=arg2):
                s = SESSION
                s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini(entries, count=count)))
                record = self.record_path()
                run = s.start_launcher(MENU, ["start.ini", arg2], env={"PROBE_RECORD": record})
                dialog = s.wait_dialog(20)
                self.assertEqual(dialog["caption"], "Erreur")
                self.assertIn(f"Le fichier [{named}] n'existe pas.", dialog["texts"])
                self.assertEqual(dialog["buttons"], ["OK"])
                self.assertTrue(run.running, "ended before the message was answered")
                s.press_ok()
                self.assertEqual(run.wait(10), h.EXIT_TARGET_MISSING, run.log())
                self.assert_nothing_started(record)

    def test_bad_entry_numbers_launch_nothing(self):
        entries = [{"Titre": f"Entrée {n}", "Action": f"probe.exe /e{n}"} for n in (1, 2, 3)]
        cases = [("x", h.EXIT_NOT_A_NUMBER), ("2x", h.EXIT_NOT_A_NUMBER), ("0", h.EXIT_NO_SUCH_ROW),
                 ("11", h.EXIT_NO_SUCH_ROW), ("-1", h.EXIT_NO_SUCH_ROW)]
        for arg2, code in cases:
            with self.subTest(arg2=arg2):
                s = SESSION
                s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini(entries)))
                record = self.record_path()
                run = s.start_launcher(MENU, ["start.ini", arg2], env={"PROBE_RECORD": record})
                dialogs = []

                def ended():
                    dialogs.extend(s.dialogs())
                    return not run.running
                h.wait_for(ended, 15, what="the launcher to end by itself")
                self.assertEqual(run.wait(5), code, run.log())
                self.assertEqual(dialogs, [])
                self.assert_nothing_started(record)

    # -- clicks ---------------------------------------------------------------

    def test_click_on_rows(self):
        s = SESSION
        entries = [{"Titre": "Premier", "Action": "probe.exe /un"},
                   {"Titre": "Deuxième", "Action": "probe.exe /deux"},
                   {"Titre": "Absent", "Action": "absent.exe"}]
        s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini(entries)))
        record = self.record_path()
        run = s.start_launcher(MENU, env={"PROBE_RECORD": record})
        window = s.main_window(timeout=20)
        x0, y0 = window["rect"][:2]
        tops = [288, 378, 468]

        s.click(x0 + 324, y0 + tops[1] + 11)
        records = s.wait_records(record, 1)
        self.assert_script_run(records[0], MENU + r"\probe.exe", "/deux", MENU + r"\launcher.bat")

        # The command is read again at each click.
        entries[0]["Action"] = "probe.exe /change"
        s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini(entries)))
        s.click(x0 + 324, y0 + tops[0] + 11)
        records = s.wait_records(record, 2)
        self.assert_script_run(records[1], MENU + r"\probe.exe", "/change", MENU + r"\launcher.bat")

        s.click(x0 + 324, y0 + tops[2] + 11)
        dialog = s.wait_dialog(20)
        self.assertEqual(dialog["caption"], "Erreur")
        self.assertIn(rf"Le fichier [{MENU}\absent.exe] n'existe pas.", dialog["texts"])
        s.press_ok()
        self.assertTrue(run.running, "the menu ended after the message")
        self.assertEqual(s.main_window(timeout=5)["rect"], window["rect"])

        code, _ = s.winspy("close")
        self.assertEqual(code, 0)
        self.assertEqual(run.wait(10), h.EXIT_OK, run.log())
        self.assertEqual(len(s.records(record)), 2)


if __name__ == "__main__":
    h.main()
