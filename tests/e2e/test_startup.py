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


if __name__ == "__main__":
    h.main()
