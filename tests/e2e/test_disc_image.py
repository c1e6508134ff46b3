"""A disc image made by launcher-check --image (the Linux one), extracted by
xorriso and given to Wine as a CD-ROM drive: its menu starts from the
"disc", its accented title shows (in pixels, and to a screen reader), and a
click launches an entry of an accented folder on the disc through a script
in TEMP, whose bytes are the ones cmd must read."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
TEMP = None
CD_FOLDER = r"C:\cdimage"  # what drive E: (a CD-ROM) shows: the image, extracted
TITLE = "Poste été – disque d'essai"
RECORD = r"C:\records\disc.jsonl"
WORK = None


def setUpModule():
    global SESSION, TEMP, WORK
    if not h.CONFIG.native_checker:
        raise unittest.SkipTest("no launcher-check built for this machine (--native-checker): it makes the image")
    WORK = tempfile.mkdtemp(prefix="disc-image-")
    SESSION = h.Session("disc-image", cdrom=("E", CD_FOLDER)).__enter__()
    TEMP = SESSION.run(["cmd", "/c", "echo %TEMP%"], check=True).stdout.decode().strip().rstrip("\\")


def tearDownModule():
    if SESSION:
        SESSION.__exit__(None, None, None)
    if WORK:
        shutil.rmtree(WORK, ignore_errors=True)


class DiscImage(h.MenuSteps):
    @classmethod
    def setUpClass(cls):
        medium = os.path.join(WORK, "cdroot")
        os.makedirs(os.path.join(medium, "Outils réseau"))
        shutil.copyfile(h.CONFIG.launcher, os.path.join(medium, "launcher.exe"))
        shutil.copyfile(h.CONFIG.probe, os.path.join(medium, "Outils réseau", "probe.exe"))
        ini = (f"[Application]\r\nTitre={TITLE}\r\nNbProgs=1\r\n"
               "[Programme_1]\r\nTitre=Installer depuis le disque\r\nAction=\"Outils réseau\\probe.exe\" /S\r\n")
        with open(os.path.join(medium, "start.ini"), "wb") as f:
            f.write(b"\xef\xbb\xbf" + ini.encode("utf-8"))
        iso = os.path.join(WORK, "disc.iso")
        made = subprocess.run([h.CONFIG.native_checker, "--autorun", "--image", iso, medium], capture_output=True,
                              timeout=120, stdin=subprocess.DEVNULL)
        cls.report = made.stdout.decode("utf-8")
        if made.returncode != 0:
            raise h.HarnessError(f"launcher-check --image failed ({made.returncode}):\n{cls.report}")
        target = SESSION.host_path(CD_FOLDER)
        os.makedirs(target, exist_ok=True)
        subprocess.run(["xorriso", "-osirrox", "on", "-indev", iso, "-extract", "/", target], check=True,
                       capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
        SESSION.make_folder(r"C:\records")
        SESSION.move(5, 5)
        cls.session = SESSION
        cls.menu = SESSION.start_launcher("E:", env={"PROBE_RECORD": RECORD})
        cls.window = SESSION.main_window(timeout=30)
        cls.x0, cls.y0 = cls.window["rect"][0], cls.window["rect"][1]

    def test_1_the_image_was_made_with_its_autorun_inf(self):
        self.assertIn("Image written: ", self.report)
        self.assertTrue(SESSION.exists(r"E:\autorun.inf"))
        self.assertTrue(SESSION.exists(r"E:\Outils réseau\probe.exe"))

    def test_2_the_menu_of_the_disc_shows_its_title(self):
        self.assertEqual(self.window["exe"].lower(), r"e:\launcher.exe")
        s = SESSION
        s.wait_screen(lambda im: self.count(im, (24, 200, 601, 29), h.WHITE) > 40, 10, what="the title drawn",
                      save_as="disc-menu")
        code, answers = s.accclient("tree")
        self.assertEqual(code, 0, answers)
        self.assertEqual(answers[0]["name"], TITLE)
        self.assertEqual(answers[1]["name"], TITLE)

    def test_3_an_entry_launches_from_the_disc_through_a_script_in_temp(self):
        s = SESSION
        code, answers = s.accclient("tree")
        self.assertEqual(code, 0, answers)
        left, top, width, height = answers[2]["location"]
        s.click(left + width // 2, top + height // 2)
        records = s.wait_records(RECORD, 1)
        self.assertEqual(len(records), 1, records)
        record = records[0]
        target, script = r"E:\Outils réseau\probe.exe", TEMP + r"\launcher.bat"
        self.assertEqual(record["exe"], target)
        self.assertEqual(record["argv"][1:], ["/S"])
        found = {x["path"].lower(): bytes.fromhex(x["hex"]) for x in record["scripts"]}
        self.assertIn(script.lower(), found, record["scripts"])
        self.assertEqual(found[script.lower()], h.script_bytes(target, "/S", script, oem=f"cp{record['oemcp']}"))
        h.wait_for(lambda: not s.exists(script), 10, what="the script to be erased")


if __name__ == "__main__":
    h.main()
