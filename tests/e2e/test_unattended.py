"""Installs that finish, with the real launcher.exe under Wine: /wait returns the program's own code
and ends only after it; /quiet shows nothing, writes its messages to the log and ends with its code;
a suite runs its programs in turn, each started after the previous ended, marks them, shows its
progress in the title, and stops at a program that returns 5. The stand-in installer is the probe,
told by its arguments how long to run (until a file the test makes) and what to return."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
MENU = r"C:\poste"
RECORD = r"C:\records\unattended.jsonl"


def setUpModule():
    global SESSION
    SESSION = h.Session("unattended").__enter__()
    SESSION.launcher_folder(MENU)
    for name in ("un", "deux", "trois", "quatre"):
        SESSION.copy_in(h.CONFIG.probe, MENU + rf"\{name}.exe")


def tearDownModule():
    if SESSION is not None:
        SESSION.__exit__(None, None, None)


def held(program, release, code=0):
    """An Action for a stand-in installer that runs until `release` exists and returns `code`."""
    return f'"{program}" --probe-until={release} --probe-exit={code}'


def started_as_a_script_would(args, code_file, env):
    """launcher.exe started by a batch file, as a deployment tool's task does; the batch writes the exit
    code the launcher returned (a Unix exit status keeps only its low 8 bits, 3010 would read 194)."""
    lines = ["@echo off", f'start "" /wait "{MENU}\\launcher.exe" ' + " ".join(args),
             f"echo %ERRORLEVEL%>{code_file}"]
    batch = rf"C:\harness\unattended-{len(SESSION.launched)}.bat"
    SESSION.write_file(batch, "".join(line + "\r\n" for line in lines).encode("cp437"))
    run = SESSION.start_launcher(r"C:\windows\system32", ["/c", batch], env=env, exe="cmd.exe")
    return run


def exit_code(code_file):
    return int(h.wait_for(lambda: SESSION.exists(code_file) and text_of(SESSION.host_path(code_file)).strip(), 30,
                          what="the exit code the batch writes"))


def text_of(host_path):
    with open(host_path, "rb") as f:
        return f.read()


class Unattended(unittest.TestCase):
    def setUp(self):
        SESSION.write_file(RECORD, b"")
        self.env = {"PROBE_RECORD": RECORD}

    def starts_and_ends(self):
        """The probes' records: (kind, exe name, time) in file order."""
        out = []
        for rec in SESSION.records(RECORD):
            if "ended" in rec:
                out.append(("ended", rec["exe"].split("\\")[-1], rec["ended"]))
            else:
                out.append(("started", rec["exe"].split("\\")[-1], rec["started"]))
        return out

    def test_wait_returns_the_programs_code_and_ends_after_it(self):
        s = SESSION
        release = MENU + r"\fini-1"
        s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini([
            {"Titre": "Installateur", "Action": held("un.exe", release, 3010)}])))
        code_file = r"C:\records\code-wait.txt"
        run = started_as_a_script_would(["start.ini", "1", "/wait"], code_file, self.env)
        started = s.wait_records(RECORD, 1)[0]
        self.assertEqual(started["argv"][1:], [f"--probe-until={release}", "--probe-exit=3010"])
        self.assertEqual(started["cwd"].rstrip("\\").lower(), r"c:\windows", "started in the launcher's current folder")
        self.assertEqual(started["scripts"], [], "a run that waits writes no script")
        # The installer is still running: so is the launcher, its window answering.
        self.assertTrue(s.main_window(timeout=20)["visible"])
        self.assertTrue(run.running, "the launcher ended before the program")
        self.assertFalse(s.exists(code_file))
        s.write_file(release, b"")
        self.assertEqual(exit_code(code_file), 3010)
        run.wait(30)
        self.assertEqual([kind for kind, _, _ in self.starts_and_ends()], ["started", "ended"])

    def test_quiet_on_a_missing_target_shows_nothing_and_logs_the_message(self):
        s = SESSION
        s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini([{"Titre": "Absent", "Action": "absent.exe /S"}])))
        temp = s.run(["cmd", "/c", "echo %TEMP%"]).stdout.decode().strip()
        log = temp + r"\launcher.log"
        if s.exists(log):
            os.unlink(s.host_path(log))
        run = s.start_launcher(MENU, ["start.ini", "1", "/quiet"], env=self.env)
        while run.running:
            code, objs = s.winspy("main-rect")
            if code == 0 and objs:
                self.assertFalse(objs[0]["visible"], "/quiet showed the window")
            self.assertEqual(s.dialogs(), [], "/quiet showed a box")
            try:
                run.popen.wait(timeout=0.2)
            except Exception:  # noqa: BLE001 - still running: look again
                pass
        self.assertEqual(run.wait(30), h.EXIT_TARGET_MISSING, run.log())
        data = text_of(s.host_path(log))
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"), "UTF-8 with a byte-order mark")
        lines = data[3:].decode("utf-8").split("\r\n")
        self.assertIn(rf"Message : Le fichier [{MENU}\absent.exe] n'existe pas.", [line[20:] for line in lines])
        self.assertEqual(lines[-2][20:], "Code de sortie 4 (celui du lanceur)")
        self.assertRegex(lines[0], r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d Ligne de commande : ")

        # A second run appends; /log= names another file, beside the launcher.
        run = s.start_launcher(MENU, ["start.ini", "1", "/quiet"], env=self.env)
        self.assertEqual(run.wait(30), h.EXIT_TARGET_MISSING)
        again = text_of(s.host_path(log))
        self.assertTrue(again.startswith(data), "the log was not appended to")
        self.assertEqual(again.count(b"\xef\xbb\xbf"), 1)
        run = s.start_launcher(MENU, ["start.ini", "1", "/log=journal.log"], env=self.env)
        h.wait_for(lambda: s.dialogs(), 20, what="the missing-file message, shown without /quiet")
        s.press_ok()
        self.assertEqual(run.wait(30), h.EXIT_TARGET_MISSING)
        self.assertIn("Code de sortie 4 (celui du lanceur)", text_of(s.host_path(MENU + r"\journal.log")).decode("utf-8"))

    def test_a_suite_runs_its_programs_in_turn_marks_them_and_shows_its_progress(self):
        s = SESSION
        releases = [MENU + rf"\fini-suite-{n}" for n in (1, 2, 3)]
        entries = [
            {"Titre": "Un", "Action": held("un.exe", releases[0])},
            {"Titre": "Deux", "Action": held("deux.exe", releases[1], 3010)},
            {"Titre": "Trois", "Action": held("trois.exe", releases[2])},
            {"Titre": "Tout installer", "Suite": "1,2,3"},
        ]
        s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini(entries, title="Poste neuf")))
        s.move(5, 5)
        run = s.start_launcher(MENU, env=self.env)
        window = s.main_window(timeout=30)
        x0, y0 = window["rect"][:2]
        tops = [288, 368, 448, 528]  # four entries: a step of 80
        s.click(x0 + 324, y0 + tops[3] + 11)

        for step, release in enumerate(releases, start=1):
            h.wait_for(lambda: sum(1 for k, _, _ in self.starts_and_ends() if k == "started") == step, 30,
                       what=f"program {step} of the suite")
            # While it runs: the menu's title says which, the row under way is drawn hot.
            code, answers = s.accclient("tree")
            self.assertEqual(code, 0, answers)
            self.assertEqual(answers[0]["name"], f"Installation {step} sur 3 : {entries[step - 1]['Titre']}")
            s.wait_screen(lambda image: self.count(image, x0, y0, tops[step - 1], h.WHITE) > 50, 10,
                          what=f"row {step} drawn hot", save_as=f"suite-step-{step}")
            self.assertTrue(run.running)
            s.write_file(release, b"")

        h.wait_for(lambda: sum(1 for k, _, _ in self.starts_and_ends() if k == "ended") == 3, 30, what="the third end")
        # Each started after the one before had ended, from their own records.
        order = self.starts_and_ends()
        self.assertEqual([(k, exe) for k, exe, _ in order],
                         [("started", "un.exe"), ("ended", "un.exe"), ("started", "deux.exe"), ("ended", "deux.exe"),
                          ("started", "trois.exe"), ("ended", "trois.exe")])
        times = [t for _, _, t in order]
        self.assertEqual(times, sorted(times))
        # The title comes back; the three rows take their launched mark.
        h.wait_for(lambda: s.accclient("tree")[1][0]["name"] == "Poste neuf", 20, what="the title back")
        s.move(x0 + 5, y0 + 700)  # over the background: the rows at rest
        s.wait_screen(lambda image: all(self.count(image, x0, y0, top, h.RED) > 50 for top in tops[:3]), 10,
                      what="three rows marked", save_as="suite-marked")
        code, _ = s.winspy("close")
        self.assertEqual(run.wait(20), h.EXIT_OK, run.log())

    def test_a_suite_stops_at_a_program_that_returns_5(self):
        s = SESSION
        entries = [
            {"Titre": "Un", "Action": '"un.exe" --probe-exit=0'},
            {"Titre": "Deux", "Action": '"deux.exe" --probe-exit=5'},
            {"Titre": "Trois", "Action": '"trois.exe" --probe-exit=0'},
            {"Titre": "Tout installer", "Suite": "1,2,3"},
        ]
        s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini(entries)))
        s.make_folder(r"C:\journaux")
        run = s.start_launcher(MENU, ["start.ini", "4", "/quiet", r"/log=C:\journaux\suite.log"], env=self.env)
        self.assertEqual(run.wait(60), 5, run.log())
        self.assertEqual([(k, exe) for k, exe, _ in self.starts_and_ends()],
                         [("started", "un.exe"), ("ended", "un.exe"), ("started", "deux.exe"), ("ended", "deux.exe")])
        log = text_of(s.host_path(r"C:\journaux\suite.log")).decode("utf-8-sig")
        self.assertIn(rf"Message : Le programme [{MENU}\deux.exe] s'est terminé avec le code 5.", log)
        self.assertIn("Code de sortie 5 (celui du programme)", log)

    def test_escape_asks_and_oui_stops_the_suite_after_the_program_under_way(self):
        s = SESSION
        releases = [MENU + rf"\fini-stop-{n}" for n in (1, 2)]
        entries = [
            {"Titre": "Un", "Action": held("un.exe", releases[0])},
            {"Titre": "Deux", "Action": held("deux.exe", releases[1])},
            {"Titre": "Tout installer", "Suite": "1,2"},
        ]
        s.write_file(MENU + r"\start.ini", h.ini_bytes(h.menu_ini(entries, title="Poste neuf")))
        run = s.start_launcher(MENU, ["start.ini", "3"], env=self.env)
        s.wait_records(RECORD, 1)
        s.keys("Escape")
        dialog = s.wait_dialog(20)
        self.assertIn("Arrêter après le programme en cours ?", dialog["texts"])
        self.assertEqual(dialog["buttons"], ["&Oui", "&Non"])
        code, _ = s.winspy("press-yes")
        self.assertEqual(code, 0)
        h.wait_for(lambda: not s.dialogs(), 10, what="the question to close")
        self.assertTrue(run.running, "the program under way is not killed, nor waited for less")
        # The window still answers while it waits: "Réduire" (the first tool button) minimises it.
        window = s.main_window(timeout=10)
        s.click(window["rect"][0] + 572, window["rect"][1] + 196)
        h.wait_for(lambda: (lambda w: w and (w[0]["iconic"] or not w[0]["visible"]))(s.winspy("main-rect")[1]), 10,
                   what="the menu minimised while the program runs")
        s.winspy("restore")
        s.write_file(releases[0], b"")
        self.assertEqual(run.wait(30), 13, run.log())
        self.assertEqual([(k, exe) for k, exe, _ in self.starts_and_ends()], [("started", "un.exe"), ("ended", "un.exe")])

    def count(self, image, x0, y0, top, colour):
        return image.count(x0 + 24, y0 + top, 601, 22, colour)


if __name__ == "__main__":
    h.main()
