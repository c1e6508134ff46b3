"""The hand-off script cannot be written, for real: a target on a genuinely full
disk (a tiny tmpfs mounted as drive F:, which Wine reports as a fixed disk),
and a target in a folder the user may not write to (Wine run as an ordinary
host user, who, unlike root, is held to the folder's permissions). Each time
the failure's message box names the cause, nothing is started, and the menu
goes on: another row launches and the menu closes normally; run unattended,
the launcher stays open after the message and ends with exit code 6."""

import atexit
import errno
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

MENU = r"C:\menu"
ROW_TOPS = [288, 378, 468]  # three entries: a step of 90
DISK_KB = 512  # room for the probe (about 270 KB) and a filler; the script finds none


def row_point(window, n):
    x0, y0 = window["rect"][:2]
    return x0 + 324, y0 + ROW_TOPS[n - 1] + 11


def three_rows(blocked_action):
    return h.menu_ini([
        {"Titre": "Bloqué", "Action": blocked_action},
        {"Titre": "Libre", "Action": "probe.exe /libre"},
        {"Titre": "Autre", "Action": "probe.exe /autre"},  # three rows: the layout of ROW_TOPS
    ])


class Tmpfs:
    """A tmpfs of size_kb mounted at path; unmounted by unmount(), and at exit whatever happens."""

    def __init__(self, path, size_kb):
        self.path = path
        os.makedirs(path, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size_kb}k,mode=0755", "tmpfs", path], check=True,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        self.mounted = True
        atexit.register(self.unmount)

    def fill(self):
        """Writes a filler file until the volume has no byte left."""
        with open(os.path.join(self.path, "filler.bin"), "wb", buffering=0) as f:
            chunk = b"\0" * 4096
            try:
                while True:
                    f.write(chunk)
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise

    def unmount(self):
        if not self.mounted:
            return
        # A process that has just ended may still hold the volume for a moment.
        for _ in range(50):
            if subprocess.run(["umount", self.path], stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=30).returncode == 0:
                break
            time.sleep(0.1)
        else:
            subprocess.run(["umount", "-l", self.path], stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        self.mounted = False
        try:
            os.rmdir(self.path)
        except OSError:
            pass


class WriteFault:
    """The checks both faults share; SESSION, the blocked target and the expected text come from the
    test class."""

    SESSION = None
    BLOCKED_TARGET = None
    TEXT = None

    def record_path(self, name):
        return rf"C:\records\{type(self).__name__}-{name}.jsonl"

    def expect_failure_box(self):
        s = self.SESSION
        dialog = s.wait_dialog(20)
        self.assertEqual(dialog["caption"], "Pelorin - Menu")
        self.assertEqual(dialog["texts"], [self.TEXT])
        self.assertEqual(dialog["buttons"], ["OK"])
        s.press_ok()

    def assert_blocked_target_not_started(self, record):
        s = self.SESSION
        records = s.records(record)
        self.assertFalse(any(r["exe"].lower() == self.BLOCKED_TARGET.lower() for r in records), records)

    def test_click_shows_the_cause_and_the_menu_goes_on(self):
        s = self.SESSION
        record = self.record_path("click")
        run = s.start_launcher(MENU, env={"PROBE_RECORD": record})
        try:
            window = s.main_window(timeout=30)
            s.click(*row_point(window, 1))
            self.expect_failure_box()
            self.assertTrue(run.running, "the menu ended after the failure")
            self.assertEqual(s.records(record), [], "something was started")

            s.click(*row_point(window, 2))
            records = s.wait_records(record, 1)
            self.assertEqual([r["argv"][1:] for r in records], [["/libre"]])
            self.assertEqual(s.dialogs(), [])
            self.assertEqual(s.winspy("close")[0], 0)
            self.assertEqual(run.wait(15), h.EXIT_OK, run.log())
            self.assert_blocked_target_not_started(record)
        finally:
            run.clean_up()

    def test_unattended_run_stays_open_then_ends_with_code_6(self):
        s = self.SESSION
        record = self.record_path("unattended")
        run = s.start_launcher(MENU, ["start.ini", "1"], env={"PROBE_RECORD": record})
        try:
            self.expect_failure_box()
            time.sleep(1)
            self.assertTrue(run.running, "the menu ended after the failure")
            self.assertTrue(s.main_window(timeout=5)["visible"])
            self.assertEqual(s.winspy("close")[0], 0)
            self.assertEqual(run.wait(15), h.EXIT_SCRIPT_NOT_WRITTEN, run.log())
            with self.assertRaises(h.HarnessError):
                s.wait_records(record, 1, timeout=1.5)
        finally:
            run.clean_up()


class FullDisk(WriteFault, unittest.TestCase):
    BLOCKED_TARGET = r"F:\setup\probe.exe"
    TEXT = "Disque plein."

    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0:
            raise unittest.SkipTest("mounting a tmpfs needs root; this run is not root")
        base = os.path.join(os.path.dirname(os.path.abspath(h.CONFIG.template)), "e2e-sessions")
        cls.disk = Tmpfs(os.path.join(base, f"drive-f-{os.getpid()}"), DISK_KB)
        try:
            cls.SESSION = h.Session("full-disk").__enter__()
            s = cls.SESSION
            # A drive letter linked to a Unix folder is a fixed disk to Wine: the script goes
            # beside the target.
            os.symlink(cls.disk.path, os.path.join(s.prefix, "dosdevices", "f:"))
            s.launcher_folder(MENU, ini=three_rows(cls.BLOCKED_TARGET + " /plein"))
            s.copy_in(h.CONFIG.probe, cls.BLOCKED_TARGET)
            cls.disk.fill()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        try:
            if cls.SESSION is not None:
                cls.SESSION.__exit__(None, None, None)
        finally:
            cls.disk.unmount()

    def test_the_volume_is_full(self):
        stats = os.statvfs(self.disk.path)
        self.assertEqual(stats.f_bavail, 0)
        self.assertTrue(self.SESSION.exists(self.BLOCKED_TARGET))


class ReadOnlyFolder(WriteFault, unittest.TestCase):
    BLOCKED_TARGET = r"C:\lecture\probe.exe"
    TEXT = "Accès au fichier refusé."

    @classmethod
    def setUpClass(cls):
        # Root may write anywhere; an ordinary user may not write in a folder without write
        # permission, as a Windows user may not where the folder's access list forbids it.
        cls.SESSION = h.Session("read-only", user="nobody" if os.geteuid() == 0 else None).__enter__()
        try:
            s = cls.SESSION
            s.launcher_folder(MENU, ini=three_rows(cls.BLOCKED_TARGET + " /lecture"))
            s.copy_in(h.CONFIG.probe, cls.BLOCKED_TARGET)
            os.chmod(s.host_path(r"C:\lecture"), 0o555)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        s = cls.SESSION
        try:
            os.chmod(s.host_path(r"C:\lecture"), 0o755)  # so that the clone can be removed
        except OSError:
            pass
        s.__exit__(None, None, None)

    def test_wine_runs_as_an_ordinary_user(self):
        result = self.SESSION.run(["cmd", "/c", "echo %USERNAME%"], check=True)
        if os.geteuid() == 0:
            self.assertEqual(result.stdout.decode().strip(), "nobody")
        self.assertEqual(os.listdir(self.SESSION.host_path(r"C:\lecture")), ["probe.exe"], "a script was written")


if __name__ == "__main__":
    h.main()
