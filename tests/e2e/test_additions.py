"""Configuration files in UTF-8 (with and without a byte-order mark)
launching accented targets, a quoted target with blanks and several switches,
the exit codes of unattended runs with the messages that go with them, and an
ANSI file with an unquoted command writing its script byte for byte, end to
end."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
MENU = r"C:\menu"
CD_FOLDER = r"C:\cdrom"  # what drive E: (a CD-ROM) shows
UTF8_BOM = b"\xef\xbb\xbf"

LOCATION_WARNING = ("Attention ! Cette installation ne peut pas fonctionner à partir de cet emplacement. "
                    "Veuiller transférer les installations sur le disque dur du poste local.")


def setUpModule():
    global SESSION
    SESSION = h.Session("additions", cdrom=("E", CD_FOLDER)).__enter__()
    SESSION.launcher_folder(MENU)


def tearDownModule():
    SESSION.__exit__(None, None, None)


def utf8_ini(text, bom):
    lines = text.strip("\n").split("\n")
    return (UTF8_BOM if bom else b"") + ("\r\n".join(line.strip() for line in lines) + "\r\n").encode("utf-8")


def icon_colours(image, dialog_rect):
    """(reddish, yellowish) pixel counts where a message box shows its icon: left of the text,
    below the caption bar."""
    left, top = dialog_rect[0], dialog_rect[1]
    red = yellow = 0
    for colour, n in image.region(left, top + 20, 70, 70).items():
        r, g, b = colour
        if r >= 180 and g <= 110 and b <= 110:
            red += n
        elif r >= 180 and g >= 130 and b <= 90:
            yellow += n
    return red, yellow


class Additions(unittest.TestCase):
    serial = 0

    def record_path(self):
        Additions.serial += 1
        return rf"C:\records\{self._testMethodName}-{Additions.serial}.jsonl"

    def assert_nothing_started(self, record):
        # The launcher has ended; anything it started would have recorded by now.
        with self.assertRaises(h.HarnessError):
            SESSION.wait_records(record, 1, timeout=1.5)

    def only_script(self, rec, script):
        """The bytes of the hand-off script at script, as the probe found it while it ran."""
        found = {x["path"].lower(): bytes.fromhex(x["hex"]) for x in rec["scripts"]}
        self.assertIn(script.lower(), found, f"no script at {script}: {rec['scripts']}")
        return found[script.lower()]

    def launch_unattended(self, folder, arg2, record):
        run = SESSION.start_launcher(folder, ["start.ini", arg2], env={"PROBE_RECORD": record})
        self.assertEqual(run.wait(20), h.EXIT_OK, run.log())
        records = SESSION.wait_records(record, 1)
        self.assertEqual(len(records), 1, records)
        return records[0]

    def test_utf8_configuration_with_and_without_mark(self):
        s = SESSION
        folder = "C:\\Installé"
        target = folder + "\\Démarrer\\probe.exe"
        script = folder + "\\Démarrer\\launcher.bat"
        s.launcher_folder(folder, probe=False)
        s.copy_in(h.CONFIG.probe, target)
        text = h.menu_ini([
            {"Titre": "Démarrer l'installation", "Hint": "Première étape", "Action": "Démarrer\\probe.exe /un"},
            {"Titre": "Installé à côté", "Hint": "Deuxième étape",
             "Action": "Démarrer\\probe.exe /dossier=Démarrer"},
        ], title="Sélection de l'été")
        for bom in (False, True):
            with self.subTest(bom=bom):
                data = utf8_ini(text, bom)
                s.write_file(folder + r"\start.ini", data)
                rec = self.launch_unattended(folder, "2", self.record_path())
                # Read as ANSI the folder would be "DÃ©marrer": missing, and nothing would start.
                self.assertEqual(rec["exe"], target)
                self.assertEqual(rec["argv"][1:], ["/dossier=Démarrer"])
                self.assertEqual(self.only_script(rec, script),
                                 h.script_bytes(target, "/dossier=Démarrer", script, oem=f"cp{rec['oemcp']}"))
                h.wait_for(lambda: not s.exists(script), 10, what=f"{script} to be erased")

    def test_quoted_target_under_program_files_with_two_switches(self):
        s = SESSION
        target = r"C:\Program Files\Pelorin Test\probe.exe"
        script = r"C:\Program Files\Pelorin Test\launcher.bat"
        s.copy_in(h.CONFIG.probe, target)
        s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini([
            {"Titre": "Autre", "Action": "probe.exe /autre"},
            {"Titre": "Installer", "Action": f'"{target}" /S /norestart'},
        ])))
        rec = self.launch_unattended(MENU, "2", self.record_path())
        self.assertEqual(rec["exe"], target)
        self.assertEqual(rec["argv"][1:], ["/S", "/norestart"])
        lines = self.only_script(rec, script).decode(f"cp{rec['oemcp']}").split("\r\n")
        self.assertEqual(lines[3], r'"C:\Program Files\Pelorin Test\probe.exe" /S /norestart')
        self.assertEqual(lines[0], r'If exist "C:\Program Files\Pelorin Test\probe.exe" Goto 1 else goto Fin')
        self.assertEqual(lines[7], r'Erase "C:\Program Files\Pelorin Test\launcher.bat"')
        self.assertEqual(len(lines), 10)  # nine lines, each ended by CR LF
        h.wait_for(lambda: not s.exists(script), 10, what=f"{script} to be erased")

    def test_commands_as_admins_write_them(self):
        # A quoted target whose last switch is quoted too (the value ends in a double quote, which the
        # profile reader would take for a pair around the whole value), the two-pair form, a plain one.
        s = SESSION
        folder = r"C:\Inno"
        installed = r"C:\Program Files\Pelorin Test\probe.exe"
        s.launcher_folder(folder)
        s.copy_in(h.CONFIG.probe, folder + r"\Outils\probe.exe")
        s.copy_in(h.CONFIG.probe, installed)
        s.copy_in(h.CONFIG.probe, folder + r"\Outils\Mon probe.exe")
        s.write_file(folder + r"\start.ini", h.ini_bytes(h.menu_ini([
            {"Titre": "Inno Setup", "Action": r'"Outils\probe.exe" /S /DIR="C:\Program Files\X"'},
            {"Titre": "Deux paires", "Action": f'""{installed}""'},
            {"Titre": "Simple", "Action": "probe.exe /un"},
            # The whole command in quotes, a quoted switch inside: read as it always was.
            {"Titre": "Tout entre guillemets", "Action": rf'"{folder}\probe.exe /D="x""'},
            # A path with a blank in one pair of quotes: that file, with no parameters.
            {"Titre": "Une paire", "Action": r'"Outils\Mon probe.exe"'},
        ])))
        cases = [
            ("1", folder + r"\Outils\probe.exe", ["/S", r"/DIR=C:\Program Files\X"], r' /S /DIR="C:\Program Files\X"'),
            ("2", installed, [], f'"{installed}"'),
            ("3", folder + r"\probe.exe", ["/un"], " /un"),
            ("4", folder + r"\probe.exe", ["/D=x"], ' /D="x"'),
            ("5", folder + r"\Outils\Mon probe.exe", [], r'\Outils\Mon probe.exe"'),
        ]
        for entry, exe, argv, tail in cases:
            with self.subTest(entry=entry):
                rec = self.launch_unattended(folder, entry, self.record_path())
                self.assertEqual(rec["exe"], exe)
                self.assertEqual(rec["argv"][1:], argv)
                self.assertTrue(rec["command_line"].endswith(tail), rec["command_line"])

    def test_exit_codes_of_unattended_runs(self):
        s = SESSION
        s.launcher_folder(CD_FOLDER)
        s.launcher_folder(r"C:\six")
        # A folder of the script's name where the script should go: the script takes the next name.
        os.makedirs(s.host_path(r"C:\six\launcher.bat"), exist_ok=True)
        s.copy_in(h.CONFIG.probe, MENU + r"\canary.exe")
        s.write_file(MENU + r"\notice.pelorinsans", b"no application opens this\r\n")
        # A launcher.exe whose built-in artwork is damaged (the magic of the packed picture it carries
        # overwritten): the window cannot be made.
        with open(h.CONFIG.launcher, "rb") as f:
            program = f.read()
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "skin.z"), "rb") as f:
            packed = f.read(64)
        self.assertEqual(program.count(packed), 1)
        at = program.index(packed)
        s.launcher_folder(r"C:\abime")
        s.write_file(r"C:\abime\launcher.exe", program[:at] + b"XXXX" + program[at + 4:])
        no_temp = {"TEMP": None, "TMP": None}
        cases = [
            # (name, launcher folder, Action, Windows environment, message (caption, text, icon) or None,
            #  menu left open after the message, exit code)
            ("started", MENU, "probe.exe /zero", {}, None, False, h.EXIT_OK),
            ("no script folder", "E:", "probe.exe /cd", no_temp,
             ("Avertissement", LOCATION_WARNING, "warning"), False, h.EXIT_NO_SCRIPT_FOLDER),
            ("a folder of the script's name", r"C:\six", "probe.exe /six", {}, None, False, h.EXIT_OK),
            # Off the local disks, with a TEMP that does not exist: nowhere to write the script.
            ("script not written", "E:", "probe.exe /six", {"TEMP": r"C:\absent\dossier", "TMP": None},
             ("Pelorin - Menu", "Nom de fichier incorrect.", "error"), True, h.EXIT_SCRIPT_NOT_WRITTEN),
            # No file name holds a double quote or a wildcard: refused, whatever the disk holds.
            ("a quote in the target", MENU, 'probe.exe " canary.exe & goto Fin & rem ".exe /S', {},
             ("Erreur", 'Le fichier [C:\\menu\\probe.exe " canary.exe & goto Fin & rem ".exe] n\'existe pas.', "error"),
             False, h.EXIT_TARGET_MISSING),
            ("a wildcard in the target", MENU, "prob?.exe /S", {},
             ("Erreur", "Le fichier [C:\\menu\\prob?.exe] n'existe pas.", "error"), False, h.EXIT_TARGET_MISSING),
            ("shell refused", MENU, "notice.pelorinsans", {},
             ("Erreur", "Impossible d'ouvrir [C:\\menu\\notice.pelorinsans] : "
                        "aucune application n'est associée à ce type de fichier.", "error"),
             False, h.EXIT_SHELL_REFUSED),
            # "€" is in the ANSI code page 1252, not in the console's 437.
            ("parameters unreadable", MENU, "probe.exe /prix=5€", {},
             ("Erreur", "Les paramètres [/prix=5€] contiennent des caractères que l'invite de commandes ne peut "
                        "pas lire. Lancez le programme directement.", "error"), False, h.EXIT_UNREADABLE),
            ("no window", r"C:\abime", "probe.exe /neuf", {},
             ("Pelorin - Menu", "L'image de la fen\u00eatre est introuvable.", "error"), False, h.EXIT_FAILURE),
        ]
        for name, folder, action, windows_env, message, stays_open, code in cases:
            with self.subTest(case=name):
                ini_folder = CD_FOLDER if folder == "E:" else folder
                s.write_file(ini_folder + r"\start.ini", h.ini_bytes(h.menu_ini([{"Titre": "Seul", "Action": action}])))
                record = self.record_path()
                run = s.start_launcher_with_environment(folder, ["start.ini", "1"], windows_env,
                                                        env={"PROBE_RECORD": record}, name=name.replace(" ", "-"))
                try:
                    self.check_unattended_run(run, record, message, stays_open, code)
                finally:
                    # A failed case leaves no message box nor launcher behind for the next one.
                    run.clean_up()

    def check_unattended_run(self, run, record, message, stays_open, code):
        s = SESSION
        if message is None:
            self.assertEqual(run.wait(20), code, run.log())
            self.assertEqual(len(s.wait_records(record, 1)), 1)
            return
        caption, text, icon = message
        dialog = s.wait_dialog(20)
        self.assertEqual(dialog["caption"], caption)
        self.assertEqual(dialog["texts"], [text])
        self.assertEqual(dialog["buttons"], ["OK"])
        rect = s.window_rect(dialog["hwnd"])
        self.assertIsNotNone(rect)
        red, yellow = icon_colours(s.screenshot(f"exit-{code}"), rect)
        # Wine's error icon is a red disc; its warning icon a yellow triangle with an orange rim.
        if icon == "error":
            self.assertGreater(red, 2 * yellow + 40, f"no error icon (red {red}, yellow {yellow})")
        else:
            self.assertGreater(yellow, 2 * red + 40, f"no warning icon (red {red}, yellow {yellow})")
        self.assertTrue(run.running, "ended before the message was answered")
        s.press_ok()
        if stays_open:
            # A failure during the launch makes no end request: the menu waits for the user.
            deadline = time.monotonic() + 1.5
            while time.monotonic() < deadline:
                self.assertTrue(run.running, "the menu ended after the failure")
                time.sleep(0.1)
            self.assertTrue(s.main_window(timeout=5)["visible"])
            self.assertEqual(s.winspy("close")[0], 0)
        self.assertEqual(run.wait(15), code, run.log())
        self.assert_nothing_started(record)

    def test_ansi_configuration_with_an_unquoted_command_writes_its_script_byte_for_byte(self):
        # An ANSI file (cp1252; "é" is 0xE9, so the bytes are no UTF-8) with an unquoted command:
        # the nine lines, in the OEM code page, exactly.
        s = SESSION
        for folder in (r"C:\aujourdhui", "C:\\Déjà vu"):
            with self.subTest(folder=folder):
                s.launcher_folder(folder)
                ini = h.ini_bytes(h.menu_ini([{"Titre": "Entrée", "Hint": "Écrit en ANSI", "Action": "probe.exe /S"}],
                                             title="Sélection"))
                self.assertIn(b"\xe9", ini)
                s.write_file(folder + r"\start.ini", ini)
                rec = self.launch_unattended(folder, "1", self.record_path())
                target, script = folder + r"\probe.exe", folder + r"\launcher.bat"
                self.assertEqual(rec["exe"], target)
                self.assertEqual(rec["argv"][1:], ["/S"])
                expected = (f'If exist "{target}" Goto 1 else goto Fin\r\n'
                            "\r\n"
                            ":1\r\n"
                            f'"{target}" /S\r\n'
                            "Goto Fin\r\n"
                            "\r\n"
                            ":Fin\r\n"
                            f'Erase "{script}"\r\n'
                            "exit\r\n").encode("cp437")
                self.assertEqual(self.only_script(rec, script), expected)
                h.wait_for(lambda: not s.exists(script), 10, what=f"{script} to be erased")


if __name__ == "__main__":
    h.main()
