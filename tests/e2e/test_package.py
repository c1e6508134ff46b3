"""The release package: the zip that `--target package` makes holds a ready
menu (the zip signed with a throw-away certificate, as a release ships:
signed_release.sh makes it and checks its signatures). Unpacked into a folder it shows the example menu, its first entry
launches the demo installer unattended, and its launcher-check names the
package's version and passes the example menus as shipped, warnings counted."""

import os
import re
import sys
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
FOLDER = r"C:\Pelorin"
CONTENTS = ["launcher.exe", "launcher-check.exe", "README.md", "start.ini", "skin-example.ini", "autorun.inf",
            "demo/setup.exe", "docs/guide.html", "skins/sombre.bmp"]


def setUpModule():
    global SESSION
    SESSION = h.Session("package").__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


class ReleasePackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.zip_path = h.CONFIG.package
        match = re.fullmatch(r"pelorin-menu-(\d+\.\d+\.\d+)-win32\.zip", os.path.basename(cls.zip_path))
        if not match:
            raise h.HarnessError(f"unexpected package name {cls.zip_path}")
        cls.version = match.group(1)
        with zipfile.ZipFile(cls.zip_path) as archive:
            cls.names = archive.namelist()
            top = f"pelorin-menu-{cls.version}-win32/"
            target = SESSION.host_path(FOLDER)
            for info in archive.infolist():
                if info.is_dir() or not info.filename.startswith(top):
                    continue
                path = os.path.join(target, info.filename[len(top):])
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with archive.open(info) as source, open(path, "wb") as out:
                    out.write(source.read())

    def test_holds_the_programs_the_example_menu_and_the_readme(self):
        top = f"pelorin-menu-{self.version}-win32/"
        self.assertEqual(sorted(n[len(top):] for n in self.names if not n.endswith("/")), sorted(CONTENTS))

    def test_the_unpacked_folder_shows_the_example_menu(self):
        s = SESSION
        run = s.start_launcher(FOLDER)
        window = s.main_window(timeout=30)
        self.assertEqual(window["exe"].lower(), FOLDER.lower() + "\\launcher.exe")
        x0, y0 = window["rect"][0], window["rect"][1]
        image = s.wait_screen(lambda im: im.count(x0 + 24, y0 + 288, 601, 22, h.BLUE_TEXT) > 20, 10,
                              what="the first row drawn", save_as="package-menu")
        self.assertEqual(image.pixel(x0 + 40, y0 + 258), h.PANEL)
        code, _ = s.winspy("close")
        self.assertEqual(code, 0)
        self.assertEqual(run.wait(15), h.EXIT_OK, run.log())

    def test_its_first_entry_launches_unattended(self):
        s = SESSION
        run = s.start_launcher(FOLDER, ["start.ini", "1"])
        self.assertEqual(run.wait(30), h.EXIT_OK, run.log())
        # The demo installer says what it was asked to do, in a box of its own.
        dialog = s.wait_dialog(timeout=20)
        self.assertIn("/S", " ".join(dialog["texts"]), dialog)
        s.press_ok()

    def test_launcher_check_names_the_version(self):
        result = SESSION.run([FOLDER + r"\launcher-check.exe", "--version"], timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode("utf-8").strip(), f"launcher-check {self.version}")

    def test_the_example_menus_pass_launcher_check_strictly(self):
        for menu in (FOLDER, FOLDER + r"\skin-example.ini"):
            with self.subTest(menu=menu):
                result = SESSION.run([FOLDER + r"\launcher-check.exe", "--strict", menu], timeout=60)
                report = result.stdout.decode("utf-8")
                self.assertEqual(result.returncode, 0, report)
                self.assertIn("Result: 0 errors, 0 warnings\n", report)


if __name__ == "__main__":
    h.main()
