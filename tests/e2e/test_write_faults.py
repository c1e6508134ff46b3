"""The hand-off script cannot be written beside its target, for real: a target
on a genuinely full disk (a tiny tmpfs mounted as drive F:, which Wine reports
as a fixed disk), on a write-protected one (a tmpfs remounted read-only, drive
G:), and in a folder the user may not write to (Wine run as an ordinary host
user, who, unlike root, is held to the folder's permissions). The script then
goes to TEMP and the target starts. When TEMP and TMP refuse it too, the
message box names the first cause, nothing is started, and the menu goes on:
another row launches and the menu closes normally; run unattended, the
launcher stays open after the message and ends with exit code 6.

As an ordinary user too, the names a script must not take: a file another
user planted in a shared folder, the script of a launch still running, and a
medium's own setup.bat beside a launcher named setup.exe are never deleted
nor written; the script takes the next free name. And launcher-check says
where each script goes, for that user."""

import atexit
import errno
import json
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


def temp_folder(session):
    """TEMP as the session's user has it, without its trailing backslash."""
    return session.run(["cmd", "/c", "echo %TEMP%"], check=True).stdout.decode().strip().rstrip("\\")


def scripts_of(rec):
    """The batch files a probe found beside it and in TEMP while it ran: {lower-case path: bytes}."""
    return {x["path"].lower(): bytes.fromhex(x["hex"]) for x in rec["scripts"]}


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

    def protect(self):
        """Remounts the volume read-only: a write-protected disk."""
        subprocess.run(["mount", "-o", "remount,ro", self.path], check=True, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=30)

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
    """The checks the faults share; SESSION, the blocked target, a TEMP that refuses the script too
    and the expected text come from the test class."""

    SESSION = None
    BLOCKED_TARGET = None
    BLOCKED_TEMP = None
    TEXT = None

    def record_path(self, name):
        return rf"C:\records\{type(self).__name__}-{name}.jsonl"

    def blocked_folder_files(self):
        return sorted(os.listdir(self.SESSION.host_path(self.BLOCKED_TARGET.rsplit("\\", 1)[0])))

    def start_with_every_folder_blocked(self, args, record, name):
        """The launcher with TEMP and TMP both naming a folder that refuses the script too."""
        return self.SESSION.start_launcher_with_environment(
            MENU, args, {"TEMP": self.BLOCKED_TEMP, "TMP": self.BLOCKED_TEMP}, env={"PROBE_RECORD": record},
            name=f"{type(self).__name__}-{name}")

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

    def test_the_script_goes_to_temp_when_the_folder_beside_refuses_it(self):
        s = self.SESSION
        record = self.record_path("temp")
        before = self.blocked_folder_files()
        run = s.start_launcher(MENU, ["start.ini", "1"], env={"PROBE_RECORD": record})
        try:
            self.assertEqual(run.wait(30), h.EXIT_OK, run.log())
            self.assertEqual(s.dialogs(), [])
            rec = s.wait_records(record, 1)[0]
            self.assertEqual(rec["exe"].lower(), self.BLOCKED_TARGET.lower())
            script = temp_folder(s) + r"\launcher.bat"
            found = scripts_of(rec)
            self.assertIn(script.lower(), found, rec["scripts"])
            self.assertEqual(found[script.lower()],
                             h.script_bytes(self.BLOCKED_TARGET, rec["argv"][1], script, oem=f"cp{rec['oemcp']}"))
            h.wait_for(lambda: not s.exists(script), 10, what=f"{script} to be erased")
            self.assertEqual(self.blocked_folder_files(), before, "a script was left beside the target")
        finally:
            run.clean_up()

    def test_click_shows_the_cause_and_the_menu_goes_on(self):
        s = self.SESSION
        record = self.record_path("click")
        run = self.start_with_every_folder_blocked([], record, "click")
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
        before = self.blocked_folder_files()
        began = time.monotonic()
        run = self.start_with_every_folder_blocked(["start.ini", "1"], record, "unattended")
        try:
            self.expect_failure_box()
            # A figure, not a limit: how long the launcher took to say so.
            print(f"\n{type(self).__name__}: the message came {time.monotonic() - began:.2f} s after the start",
                  file=sys.stderr)
            time.sleep(1)
            self.assertTrue(run.running, "the menu ended after the failure")
            self.assertTrue(s.main_window(timeout=5)["visible"])
            self.assertEqual(s.winspy("close")[0], 0)
            self.assertEqual(run.wait(15), h.EXIT_SCRIPT_NOT_WRITTEN, run.log())
            with self.assertRaises(h.HarnessError):
                s.wait_records(record, 1, timeout=1.5)
            # A script created and then not filled is removed again.
            self.assertEqual(self.blocked_folder_files(), before)
        finally:
            run.clean_up()


class DiskSession:
    """A session as root with a tmpfs linked as a fixed drive, holding the blocked target."""

    DRIVE = None
    NAME = None

    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0:
            raise unittest.SkipTest("mounting a tmpfs needs root; this run is not root")
        base = os.path.join(os.path.dirname(os.path.abspath(h.CONFIG.template)), "e2e-sessions")
        cls.disk = Tmpfs(os.path.join(base, f"drive-{cls.DRIVE}-{os.getpid()}"), DISK_KB)
        try:
            cls.SESSION = h.Session(cls.NAME).__enter__()
            s = cls.SESSION
            # A drive letter linked to a Unix folder is a fixed disk to Wine: the script goes
            # beside the target.
            os.symlink(cls.disk.path, os.path.join(s.prefix, "dosdevices", cls.DRIVE + ":"))
            s.launcher_folder(MENU, ini=three_rows(cls.BLOCKED_TARGET + " /bloque"))
            s.copy_in(h.CONFIG.probe, cls.BLOCKED_TARGET)
            s.make_folder(cls.BLOCKED_TEMP)
            cls.block()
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


class FullDisk(DiskSession, WriteFault, unittest.TestCase):
    NAME = "full-disk"
    DRIVE = "f"
    BLOCKED_TARGET = r"F:\setup\probe.exe"
    BLOCKED_TEMP = r"F:\temp"
    TEXT = "Disque plein."

    @classmethod
    def block(cls):
        cls.disk.fill()

    def test_the_volume_is_full(self):
        stats = os.statvfs(self.disk.path)
        self.assertEqual(stats.f_bavail, 0)
        self.assertTrue(self.SESSION.exists(self.BLOCKED_TARGET))


class WriteProtectedDisk(DiskSession, WriteFault, unittest.TestCase):
    # Wine answers the creation of a file on a read-only volume with "access denied" (5) at
    # once, and its DeleteFile there reports success while the file stays. The message comes
    # as soon as on the other faults (the figure the unattended test prints).
    NAME = "write-protected"
    DRIVE = "g"
    BLOCKED_TARGET = r"G:\setup\probe.exe"
    BLOCKED_TEMP = r"G:\temp"
    TEXT = "Accès au fichier refusé."

    @classmethod
    def block(cls):
        cls.disk.protect()


class UserSession:
    """A session whose Wine runs as an ordinary host user when the tests run as root."""

    NAME = None

    @classmethod
    def setUpClass(cls):
        # Root may write anywhere; an ordinary user may not write in a folder without write
        # permission, as a Windows user may not where the folder's access list forbids it.
        cls.SESSION = h.Session(cls.NAME, user="nobody" if os.geteuid() == 0 else None).__enter__()
        try:
            cls.prepare(cls.SESSION)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        s = cls.SESSION
        try:
            cls.restore(s)
        except OSError:
            pass
        s.__exit__(None, None, None)

    @classmethod
    def restore(cls, s):
        pass


class ReadOnlyFolder(UserSession, WriteFault, unittest.TestCase):
    NAME = "read-only"
    BLOCKED_TARGET = r"C:\lecture\probe.exe"
    BLOCKED_TEMP = r"C:\lecture"
    TEXT = "Accès au fichier refusé."

    @classmethod
    def prepare(cls, s):
        s.launcher_folder(MENU, ini=three_rows(cls.BLOCKED_TARGET + " /lecture"))
        s.copy_in(h.CONFIG.probe, cls.BLOCKED_TARGET)
        s.copy_in(h.CONFIG.checker, r"C:\outils\launcher-check.exe")
        os.chmod(s.host_path(r"C:\lecture"), 0o555)

    @classmethod
    def restore(cls, s):
        os.chmod(s.host_path(r"C:\lecture"), 0o755)  # so that the clone can be removed

    def test_wine_runs_as_an_ordinary_user(self):
        result = self.SESSION.run(["cmd", "/c", "echo %USERNAME%"], check=True)
        if os.geteuid() == 0:
            self.assertEqual(result.stdout.decode().strip(), "nobody")
        self.assertEqual(os.listdir(self.SESSION.host_path(r"C:\lecture")), ["probe.exe"], "a script was written")

    def test_launcher_check_says_where_each_script_goes(self):
        s = self.SESSION
        checker = r"C:\outils\launcher-check.exe"
        text = s.run([checker, MENU], timeout=60).stdout.decode("utf-8")
        self.assertIn('script: in %TEMP% (else %TMP%): this user may not create files in "C:\\lecture\\"', text)
        self.assertIn('script: beside the target, "C:\\menu\\launcher.bat"', text)
        document = json.loads(s.run([checker, "--json", MENU], timeout=60).stdout.decode("utf-8"))
        self.assertEqual(document["entries"][0]["script32"],
                         {"place": "temp", "reason": "folder-not-writable", "beside": "C:\\lecture\\launcher.bat"})
        self.assertEqual(document["entries"][1]["script32"],
                         {"place": "beside", "reason": None, "beside": "C:\\menu\\launcher.bat"})


class TakenNames(UserSession, unittest.TestCase):
    """Names the script must not take, as an ordinary user: the script takes the next free one,
    launcher-2.bat (setup-2.bat), whose line 8 erases its own path."""

    NAME = "taken-names"
    SHARED = r"C:\partage"
    PLANTED = b"@echo off\r\necho le script d'un autre\r\n"
    MEDIUMS = b"@echo off\r\necho le script du support\r\n"

    @classmethod
    def prepare(cls, s):
        s.launcher_folder(MENU)
        s.copy_in(h.CONFIG.probe, cls.SHARED + r"\probe.exe")
        planted = s.write_file(cls.SHARED + r"\launcher.bat", cls.PLANTED)
        if os.geteuid() == 0:
            # A shared folder, as C:\Users\Public is: everyone may add files, and only their
            # owner may remove them. Another user (root) left a launcher.bat everyone may write.
            os.chown(planted, 0, 0)
            os.chmod(planted, 0o666)
            shared = s.host_path(cls.SHARED)
            os.chown(shared, 0, 0)
            os.chmod(shared, 0o1777)
        s.copy_in(h.CONFIG.probe, r"C:\long\probe.exe")
        s.launcher_folder(r"C:\support")
        s.copy_in(h.CONFIG.launcher, r"C:\support\setup.exe")
        s.write_file(r"C:\support\setup.bat", cls.MEDIUMS)

    @classmethod
    def restore(cls, s):
        os.chmod(s.host_path(cls.SHARED), 0o777)

    def launch_unattended(self, folder, action, record, exe="launcher.exe"):
        s = self.SESSION
        s.write_file(folder + r"\start.ini", h.ini_bytes(h.menu_ini([{"Titre": "Seul", "Action": action}])))
        run = s.start_launcher(folder, ["start.ini", "1"], env={"PROBE_RECORD": record}, exe=exe)
        try:
            self.assertEqual(run.wait(30), h.EXIT_OK, run.log())
            self.assertEqual(s.dialogs(), [])
            return s.wait_records(record, 1)[0]
        finally:
            run.clean_up()

    def assert_started_by(self, rec, target, params, script):
        self.assertEqual(rec["exe"], target)
        self.assertEqual(rec["argv"][1:], [params])
        found = scripts_of(rec)
        self.assertIn(script.lower(), found, rec["scripts"])
        self.assertEqual(found[script.lower()], h.script_bytes(target, params, script, oem=f"cp{rec['oemcp']}"))
        h.wait_for(lambda: not self.SESSION.exists(script), 10, what=f"{script} to be erased")

    def test_a_file_another_user_left_in_a_shared_folder_is_never_written(self):
        s = self.SESSION
        if os.geteuid() != 0:
            self.skipTest("another user's file needs root to be made")
        target = self.SHARED + r"\probe.exe"
        rec = self.launch_unattended(MENU, target + " /partage", r"C:\records\partage.jsonl")
        self.assert_started_by(rec, target, "/partage", self.SHARED + r"\launcher-2.bat")
        planted = s.host_path(self.SHARED + r"\launcher.bat")
        with open(planted, "rb") as f:
            self.assertEqual(f.read(), self.PLANTED)
        self.assertEqual(os.stat(planted).st_uid, 0, "the planted file changed hands")

    def test_the_mediums_own_setup_bat_beside_a_launcher_named_setup_exe(self):
        s = self.SESSION
        rec = self.launch_unattended(r"C:\support", "probe.exe /support", r"C:\records\support.jsonl",
                                     exe="setup.exe")
        self.assert_started_by(rec, r"C:\support\probe.exe", "/support", r"C:\support\setup-2.bat")
        with open(s.host_path(r"C:\support\setup.bat"), "rb") as f:
            self.assertEqual(f.read(), self.MEDIUMS)

    def test_a_second_launch_beside_a_script_still_running(self):
        # An installer takes minutes: its script is still there, and cmd reads it by offset as
        # it goes (Wine's cmd even holds it open), so the second launch takes the next name.
        s = self.SESSION
        record, hold = r"C:\records\second.jsonl", r"C:\records\second.go"
        target = r"C:\long\probe.exe"
        s.write_file(MENU + r"\start.ini", h.ini_bytes(three_rows(target + " /un").replace(
            "probe.exe /libre", target + " /deux")))
        run = s.start_launcher(MENU, env={"PROBE_RECORD": record, "PROBE_HOLD": hold})
        try:
            window = s.main_window(timeout=30)
            s.click(*row_point(window, 1))
            first = s.wait_records(record, 1)[0]
            s.click(*row_point(window, 2))
            records = s.wait_records(record, 2)
            self.assertEqual(s.dialogs(), [])
            self.assertEqual([r["argv"][1:] for r in records], [["/un"], ["/deux"]])
            oem = f"cp{first['oemcp']}"
            script1, script2 = r"C:\long\launcher.bat", r"C:\long\launcher-2.bat"
            self.assertEqual(scripts_of(first)[script1.lower()], h.script_bytes(target, "/un", script1, oem=oem))
            # While the second runs, the first script is still the first one's.
            second = scripts_of(records[1])
            self.assertEqual(second[script2.lower()], h.script_bytes(target, "/deux", script2, oem=oem))
            self.assertEqual(second[script1.lower()], h.script_bytes(target, "/un", script1, oem=oem))
            s.write_file(hold, b"go\r\n")
            for script in (script1, script2):
                h.wait_for(lambda: not s.exists(script), 20, what=f"{script} to be erased")
            self.assertEqual(s.winspy("close")[0], 0)
            self.assertEqual(run.wait(15), h.EXIT_OK, run.log())
        finally:
            if not s.exists(hold):
                s.write_file(hold, b"go\r\n")
            run.clean_up()


if __name__ == "__main__":
    h.main()
