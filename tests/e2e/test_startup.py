"""Start-up: with its configuration missing the launcher ends by itself, quietly;
with a configuration it stays open until it is closed."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
MENU = h.menu_ini([{"Titre": "Premier", "Action": "probe.exe /un"}], title="Essai")


def setUpModule():
    global SESSION
    SESSION = h.Session("startup").__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


class Startup(unittest.TestCase):
    def test_missing_configuration_ends_without_a_message(self):
        s = SESSION
        s.launcher_folder(r"C:\vide", probe=False)
        s.launcher_folder(r"C:\autre", ini=MENU, probe=False)  # start.ini present, the named file is not
        cases = [
            (r"C:\vide", []),                            # no start.ini
            (r"C:\autre", ["absent.ini"]),               # argument 1 names a missing file
            (r"C:\autre", [r"C:\autre\start.ini"]),      # appended to the launcher folder: no such file
        ]
        for folder, args in cases:
            with self.subTest(folder=folder, args=args):
                run = s.start_launcher(folder, args)
                dialogs = []

                def ended():
                    dialogs.extend(s.dialogs())
                    return not run.running
                h.wait_for(ended, 10, what="the launcher to end by itself")
                self.assertEqual(run.wait(5), h.EXIT_CONFIGURATION_MISSING, run.log())
                self.assertEqual(dialogs, [])

    def test_configuration_keeps_the_menu_open_until_closed(self):
        s = SESSION
        s.launcher_folder(r"C:\menu", ini=MENU, probe=False)
        s.write_file(r"C:\menu\autre.ini", h.ini_bytes(MENU))
        s.write_file(r"C:\menu\sous\menu.ini", h.ini_bytes(MENU))
        s.launcher_folder(r"C:\seul", ini=MENU, ini_name="autre.ini", probe=False)  # no start.ini there
        cases = [
            (r"C:\menu", []),
            (r"C:\menu", ["autre.ini"]),
            (r"C:\menu", [r"sous\menu.ini"]),
            (r"C:\seul", ["autre.ini"]),
        ]
        for folder, args in cases:
            with self.subTest(folder=folder, args=args):
                run = s.start_launcher(folder, args)
                window = s.main_window(timeout=20)
                self.assertEqual(window["exe"].lower(), folder.lower() + "\\launcher.exe")
                # Still there a while later, with no message shown.
                deadline = time.monotonic() + 2.0
                while time.monotonic() < deadline:
                    self.assertTrue(run.running, "the menu ended by itself")
                    self.assertEqual(s.dialogs(), [])
                    time.sleep(0.2)
                code, _ = s.winspy("close")
                self.assertEqual(code, 0)
                self.assertEqual(run.wait(10), h.EXIT_OK, run.log())


RESTING = h.menu_ini([{"Titre": "Premier", "Action": "probe.exe /un", "Hint": "Le premier"},
                      {"Titre": "Deuxi\u00e8me", "Action": "probe.exe /deux"}], title="Essai")
ROW_TOPS = [288, 408]  # two entries: a step of 120


class PointerAtStartUp(unittest.TestCase):
    """A pointer already resting where the menu opens (it often opens where it was double-clicked): the
    row under it is highlighted, its tip comes when due, and a row without a tip loads no comctl32."""

    @classmethod
    def setUpClass(cls):
        s = SESSION
        s.launcher_folder(r"C:\repos", ini=RESTING)
        s.move(5, 5)
        run = s.start_launcher(r"C:\repos")
        cls.rect = s.main_window(timeout=30)["rect"]
        s.winspy("close")
        run.wait(10)

    def start_over(self, row):
        s = SESSION
        x0, y0 = self.rect[0], self.rect[1]
        s.move(x0 + 324, y0 + ROW_TOPS[row] + 11)
        run = s.start_launcher(r"C:\repos")
        self.addCleanup(run.clean_up)
        self.assertEqual(s.main_window(timeout=30)["rect"], self.rect)
        s.wait_screen(lambda im: im.count(x0 + 24, y0 + ROW_TOPS[row], 601, 22, h.WHITE) >= 5, 10,
                      what=f"row {row + 1} highlighted under the resting pointer", save_as=f"resting-row{row + 1}")
        return run

    def modules(self):
        code, answers = SESSION.winspy("modules")
        self.assertEqual(code, 0)
        return answers[0]["modules"]

    def test_a_row_with_a_tip_shows_it(self):
        run = self.start_over(0)

        def shown():
            code, tips = SESSION.winspy("tips")
            return code == 0 and [t for t in tips if t["text"] == "Le premier"]
        h.wait_for(shown, 10, interval=0.1, what="the row's tip")
        self.assertIn("comctl32.dll", self.modules())
        self.assertEqual(SESSION.winspy("close")[0], 0)
        self.assertEqual(run.wait(10), h.EXIT_OK, run.log())

    def test_a_row_without_a_tip_loads_no_comctl32(self):
        run = self.start_over(1)
        image = SESSION.screenshot()
        self.assertEqual(image.count(self.rect[0] + 24, self.rect[1] + ROW_TOPS[0], 601, 22, h.WHITE), 0,
                         "only the row under the pointer is highlighted")
        self.assertNotIn("comctl32.dll", self.modules())
        self.assertEqual(SESSION.winspy("close")[0], 0)
        self.assertEqual(run.wait(10), h.EXIT_OK, run.log())


if __name__ == "__main__":
    h.main()
