"""End-to-end harness: runs the real launcher.exe in a private Wine prefix on a
private Xvfb display, and looks at what it shows and what it starts.

Standard library only. Every wait is bounded; everything a Session starts it
stops again by process id (and its own wineserver with `wineserver -k`).
"""

import argparse
import atexit
import json
import ntpath
import os
import pwd
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SCREEN_W, SCREEN_H = 1280, 1024
WINDOW_W, WINDOW_H = 648, 739

BLUE_TEXT = (3, 62, 125)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
PANEL = (48, 166, 221)
LIME = (0, 255, 0)
HOT_BACK = (205, 230, 247)
HOT_GLYPH = (42, 141, 212)
OFF_GLYPH = (119, 119, 119)

# Exit codes of the launcher (the table of the README): with argument 2 they tell what became of
# the launch; without it, 0 on a normal close.
EXIT_OK = 0
EXIT_CONFIGURATION_MISSING = 1
EXIT_NOT_A_NUMBER = 2
EXIT_NO_SUCH_ROW = 3
EXIT_TARGET_MISSING = 4
EXIT_NO_SCRIPT_FOLDER = 5
EXIT_SCRIPT_NOT_WRITTEN = 6
EXIT_SHELL_REFUSED = 7
EXIT_UNREADABLE = 8
EXIT_FAILURE = 9
EXIT_OPENS_MENU = 10

# Command line of the test module: where the built programs and the template
# prefix are. Filled by main().
CONFIG = argparse.Namespace(launcher=None, probe=None, winspy=None, accclient=None, planted=None, inspector=None,
                            template=None, package=None, checker=None, native_checker=None, keep=False)


class HarnessError(AssertionError):
    """A bounded wait ran out or a helper program failed."""


def wait_for(predicate, timeout, interval=0.05, what="condition"):
    """Polls predicate until it returns a true value (returned) or timeout seconds pass."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise HarnessError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def ini_bytes(text):
    """A profile file as the launcher's users write it: ANSI (cp1252), CRLF."""
    lines = text.strip("\n").split("\n")
    return ("\r\n".join(line.strip() for line in lines) + "\r\n").encode("cp1252")


def menu_ini(entries, title=None, count=None):
    """start.ini text for a list of entries; each entry is a dict of keys (Titre, Action, Action64, Hint)."""
    out = ["[Application]"]
    if title is not None:
        out.append(f"Titre={title}")
    out.append(f"NbProgs={len(entries) if count is None else count}")
    for number, entry in enumerate(entries, start=1):
        out.append(f"[Programme_{number}]")
        for key, value in entry.items():
            out.append(f"{key}={value}")
    return "\n".join(out)


class Image:
    """A screenshot: RGB pixels of the whole screen."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @classmethod
    def from_ppm(cls, blob):
        # P6 header: magic, width, height, maxval, each separated by whitespace.
        fields, pos = [], 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos) + 1
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise HarnessError(f"unexpected screenshot format {fields!r}")
        width, height = int(fields[1]), int(fields[2])
        data = blob[pos + 1:pos + 1 + width * height * 3]
        return cls(width, height, data)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def region(self, x, y, w, h):
        """Counts of each colour in the rectangle (clipped to the screen)."""
        counts = {}
        for yy in range(max(0, y), min(self.height, y + h)):
            row = self.data[(yy * self.width + max(0, x)) * 3:(yy * self.width + min(self.width, x + w)) * 3]
            for i in range(0, len(row), 3):
                c = (row[i], row[i + 1], row[i + 2])
                counts[c] = counts.get(c, 0) + 1
        return counts

    def count(self, x, y, w, h, colour):
        return self.region(x, y, w, h).get(tuple(colour), 0)


class Launched:
    """A launcher.exe run: the wine process started for it."""

    def __init__(self, session, popen, log_path):
        self.session, self.popen, self.log_path = session, popen, log_path

    @property
    def running(self):
        return self.popen.poll() is None

    def wait(self, timeout):
        """The exit code; fails when the process is still running after timeout seconds."""
        try:
            return self.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"launcher still running after {timeout} s") from None

    def log(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def clean_up(self):
        """Answers any message box still shown and stops the run, so that a failed test leaves
        neither behind for the next one."""
        while self.session.dialogs():
            self.session.press_ok()
        self.stop()

    def stop(self):
        if self.running:
            self.popen.kill()
            try:
                self.popen.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass


class Session:
    """A private Wine prefix (cloned from the template), Xvfb display and wineserver.

    with Session("window") as s:
        folder = s.launcher_folder(r"C:\\menu", menu_ini([...]))
        run = s.start_launcher(r"C:\\menu")

    With user="nobody" every Wine process runs as that host user (through runuser, with a HOME of
    its own), in a clone it owns, so that file permissions hold as they do for an ordinary user;
    the files the harness makes in the prefix are given to that user.
    """

    def __init__(self, name, cdrom=None, user=None):
        self.name = name
        self.cdrom = cdrom  # (drive letter, Windows folder whose contents the CD shows), or None
        self.user = user
        base = os.path.join(os.path.dirname(os.path.abspath(CONFIG.template)), "e2e-sessions")
        self.prefix = os.path.join(base, f"{name}-{os.getpid()}")
        self.home = self.prefix + "-home" if user else None
        self.shots = os.path.join(os.path.dirname(os.path.abspath(CONFIG.template)), "e2e-shots", name)
        self.xvfb = None
        self.display = None
        self.launched = []
        self.env = None
        self.closed = False

    # -- life cycle ---------------------------------------------------------

    def __enter__(self):
        atexit.register(self.close)  # also when a test module dies half-way
        try:
            self._clone()
            self._start_display()
            self.env = dict(os.environ)
            for var in ("LC_ALL", "LC_CTYPE", "LANGUAGE", "WINEARCH", "WINESERVER", "WINELOADER"):
                self.env.pop(var, None)
            # C.UTF-8: the code pages of LANG=C (ANSI 1252, OEM 437) with file names kept
            # whole; under plain C, Wine strips the high bit of non-ASCII file names.
            self.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", DISPLAY=f":{self.display}", LANG="C.UTF-8",
                            WINEDLLOVERRIDES="mscoree,mshtml=")
            if self.home:
                self.env["HOME"] = self.home
            self._warm()
            # No window manager runs on the display: without this, Wine waits 2 s for one at
            # every hidden or destroyed top-level window.
            self.reg_add(r"HKCU\Software\Wine\X11 Driver", "Managed", "N")
            if self.cdrom:
                self.add_drive(*self.cdrom, cdrom=True)
            os.makedirs(self.shots, exist_ok=True)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        """Stops what this session started (by process id, and its own wineserver) and removes the clone.
        Runs once; each step is tried even when an earlier one failed."""
        if self.closed:
            return
        self.closed = True

        def attempt(step, *args):
            try:
                step(*args)
            except Exception as error:  # noqa: BLE001 - clean-up goes on
                print(f"harness: clean-up step failed: {error!r}", file=sys.stderr)
        for run in self.launched:
            attempt(run.stop)
        if self.env is not None:
            attempt(self._stop_server)
        if self.xvfb is not None:
            attempt(self._stop_display)
        if not CONFIG.keep:
            attempt(shutil.rmtree, self.prefix, True)
            if self.home:
                attempt(shutil.rmtree, self.home, True)

    def _stop_display(self):
        self.xvfb.terminate()
        try:
            self.xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
            self.xvfb.wait(timeout=10)

    def _clone(self):
        # The .reg files are rewritten in place by the server: copy them, never link them.
        tpl = CONFIG.template
        if not os.path.isfile(os.path.join(tpl, "system.reg")):
            raise HarnessError(f"no template prefix at {tpl}")
        shutil.rmtree(self.prefix, ignore_errors=True)
        os.makedirs(self.prefix)
        subprocess.run(["cp", "-al", os.path.join(tpl, "drive_c"), self.prefix + "/"], check=True, timeout=120)
        copies = [os.path.join(tpl, n) for n in ("dosdevices", "system.reg", "user.reg", "userdef.reg",
                                                 ".update-timestamp") if os.path.exists(os.path.join(tpl, n))]
        subprocess.run(["cp", "-a", *copies, self.prefix + "/"], check=True, timeout=120)
        # Files the tests write into drive_c must not reach the template through a hard link:
        # every file the tests change is created anew (see write_file), never opened in place.
        if self.user:
            self._give_clone_to_user()

    def _give_clone_to_user(self):
        # Wine runs only in a prefix its user owns. The folders and the copied files are the
        # clone's own; the files linked from the template stay root's (readable, never written),
        # so the template itself is untouched.
        entry = pwd.getpwnam(self.user)
        self.uid, self.gid = entry.pw_uid, entry.pw_gid
        subprocess.run(["find", self.prefix, "-type", "d", "-exec", "chown", f"{self.uid}:{self.gid}", "{}", "+"],
                       check=True, timeout=120)
        for name in ("system.reg", "user.reg", "userdef.reg", ".update-timestamp"):
            if os.path.exists(os.path.join(self.prefix, name)):
                os.chown(os.path.join(self.prefix, name), self.uid, self.gid)
        for name in os.listdir(os.path.join(self.prefix, "dosdevices")):
            os.lchown(os.path.join(self.prefix, "dosdevices", name), self.uid, self.gid)
        shutil.rmtree(self.home, ignore_errors=True)
        os.makedirs(self.home)
        os.chown(self.home, self.uid, self.gid)

    def give_to_user(self, path):
        """In a session of another user: path and the folders above it, up to the prefix, become
        that user's (the harness makes them as root)."""
        if not self.user:
            return
        top = os.path.realpath(self.prefix)
        path = os.path.abspath(path)
        while path.startswith(top + os.sep):
            os.lchown(path, self.uid, self.gid)
            path = os.path.dirname(path)

    def command(self, args):
        """args as the session's user runs them."""
        if not self.user:
            return list(args)
        return ["runuser", "-u", self.user, "--", "env", f"HOME={self.home}", *args]

    def _start_display(self):
        read_end, write_end = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            text = b""
            deadline = time.monotonic() + 30
            while not text.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise HarnessError("Xvfb did not report its display")
                chunk = os.read(read_end, 64)
                if not chunk:
                    raise HarnessError("Xvfb ended before reporting its display")
                text += chunk
            self.display = int(text.strip())
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def _warm(self):
        # A server of our own, with no pipe of the test runner; then the first, slow process.
        subprocess.run(self.command(["wineserver", "-p"]), env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        subprocess.run(self.command(["wine", "cmd", "/c", "exit"]), env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    def _stop_server(self):
        try:
            subprocess.run(self.command(["wineserver", "-k"]), env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            subprocess.run(self.command(["wineserver", "-w"]), env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        except subprocess.TimeoutExpired:
            pass

    # -- drives -------------------------------------------------------------

    def add_drive(self, letter, win_folder, cdrom=False):
        """Drive letter: shows win_folder (a folder of this prefix): a fixed disk, or a CD-ROM."""
        os.symlink(self.host_path(win_folder), os.path.join(self.prefix, "dosdevices", letter.lower() + ":"))
        if cdrom:
            self.reg_add(r"HKLM\Software\Wine\Drives", letter.lower() + ":", "cdrom", view64=True)
            # Drive types are read when the server starts.
            self._stop_server()
            self._warm()

    def remove_drive(self, letter):
        """The drive letter is gone, as a medium taken out; the server is restarted so no process sees it."""
        os.unlink(os.path.join(self.prefix, "dosdevices", letter.lower() + ":"))
        self._stop_server()
        self._warm()

    # -- paths and files ----------------------------------------------------

    def host_path(self, win_path):
        """C:\\a\\b -> <prefix>/drive_c/a/b (only C: and the drives under dosdevices)."""
        drive, rest = win_path[0].lower(), win_path[2:].replace("\\", "/").lstrip("/")
        root = os.path.realpath(os.path.join(self.prefix, "dosdevices", drive + ":"))
        return os.path.join(root, rest) if rest else root

    def write_file(self, win_path, data):
        """Creates (or replaces) a file; bytes or UTF-8 text."""
        path = self.host_path(win_path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if os.path.lexists(path):
            os.unlink(path)  # never write through a hard link into the template
        with open(path, "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("utf-8"))
        self.give_to_user(path)
        return path

    def copy_in(self, host_source, win_path):
        path = self.host_path(win_path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if os.path.lexists(path):
            os.unlink(path)
        shutil.copyfile(host_source, path)
        self.give_to_user(path)
        return path

    def make_folder(self, win_path):
        path = self.host_path(win_path)
        os.makedirs(path, exist_ok=True)
        self.give_to_user(path)
        return path

    def exists(self, win_path):
        return os.path.exists(self.host_path(win_path))

    def launcher_folder(self, win_folder, ini=None, ini_name="start.ini", probe=True):
        """A folder with launcher.exe, optionally probe.exe, and the configuration (text, written in cp1252)."""
        win_folder = win_folder.rstrip("\\")
        self.copy_in(CONFIG.launcher, win_folder + "\\launcher.exe")
        if probe:
            self.copy_in(CONFIG.probe, win_folder + "\\probe.exe")
        if ini is not None:
            self.write_file(win_folder + "\\" + ini_name, ini_bytes(ini))
        return self.host_path(win_folder)

    # -- processes ----------------------------------------------------------

    def run(self, args, timeout=60, cwd=None, check=False):
        """A wine command in this prefix; output captured."""
        # Output goes to files, not pipes: a Wine process started on our behalf (the desktop's
        # explorer.exe) inherits them and can outlive us, and a pipe would wait for it.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            result = subprocess.run(self.command(["wine", *args]), env=self.env, cwd=cwd or self.prefix, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=err, timeout=timeout)
            out.seek(0)
            err.seek(0)
            result.stdout, result.stderr = out.read(), err.read()
        if check and result.returncode != 0:
            raise HarnessError(f"wine {args!r} failed with {result.returncode}: {result.stderr[-2000:]!r}")
        return result

    def start_launcher(self, win_folder, args=(), cwd=r"C:\windows", env=None, exe="launcher.exe"):
        """Starts <win_folder>\\launcher.exe with args from the Windows folder cwd."""
        run_env = dict(self.env)
        run_env.update(env or {})
        if "PROBE_RECORD" in run_env:  # the probe appends to it but makes no folders
            self.make_folder(ntpath.dirname(run_env["PROBE_RECORD"]))
        log_path = os.path.join(self.prefix, f"launcher-{len(self.launched)}.log")
        with open(log_path, "wb") as log:
            popen = subprocess.Popen(self.command(["wine", win_folder.rstrip("\\") + "\\" + exe, *args]), env=run_env,
                                     cwd=self.host_path(cwd), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        run = Launched(self, popen, log_path)
        self.launched.append(run)
        return run

    def start_launcher_with_environment(self, win_folder, args=(), windows_env=None, env=None, name="run"):
        """Starts <win_folder>\\launcher.exe from a batch file that first sets (or, with None, removes)
        Windows environment variables: Wine builds TEMP and TMP of a first process from the registry,
        whatever the Unix environment says. The run's exit code is the launcher's."""
        lines = ["@echo off"]
        for variable, value in (windows_env or {}).items():
            lines.append(f"set {variable}=" + ("" if value is None else value))
        quoted = " ".join(f'"{a}"' if " " in a else a for a in args)
        lines.append(f'start "" /wait "{win_folder.rstrip(chr(92))}\\launcher.exe" {quoted}'.rstrip())
        lines.append("exit %ERRORLEVEL%")
        batch = rf"C:\harness\{name}-{len(self.launched)}.bat"
        self.write_file(batch, "".join(line + "\r\n" for line in lines).encode("cp437"))
        run_env = dict(self.env)
        run_env.update(env or {})
        if "PROBE_RECORD" in run_env:
            self.make_folder(ntpath.dirname(run_env["PROBE_RECORD"]))
        log_path = os.path.join(self.prefix, f"launcher-{len(self.launched)}.log")
        with open(log_path, "wb") as log:
            popen = subprocess.Popen(self.command(["wine", "cmd", "/c", batch]), env=run_env, cwd=self.host_path(r"C:\windows"),
                                     stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        run = Launched(self, popen, log_path)
        self.launched.append(run)
        return run

    def winspy(self, *args, timeout=20):
        """(exit code, list of JSON objects printed)."""
        return self._helper(CONFIG.winspy, args, timeout)

    def accclient(self, *args, timeout=20):
        """The oleacc client's answers about the launcher: (exit code, list of JSON objects printed)."""
        return self._helper(CONFIG.accclient, args, timeout)

    def listen_events(self, milliseconds):
        """The oleacc client listening, in the background, to the object events the launcher raises for
        the given time; returns once it listens. Its events() waits for the end and gives them."""
        path = os.path.join(self.prefix, f"events-{time.monotonic_ns()}.jsonl")
        with open(path, "wb") as out:
            popen = subprocess.Popen(["wine", CONFIG.accclient, "events", str(milliseconds)], env=self.env,
                                     cwd=self.prefix, stdin=subprocess.DEVNULL, stdout=out,
                                     stderr=subprocess.DEVNULL)

        def lines():
            with open(path, "rb") as f:
                return [json.loads(line) for line in f.read().decode("utf-8").splitlines() if line.strip()]
        wait_for(lambda: popen.poll() is not None or any(o.get("ready") for o in lines()), 20,
                 what="the event listener")

        class Listening:
            @staticmethod
            def events(timeout=milliseconds / 1000 + 20):
                try:
                    popen.wait(timeout=timeout)
                except subprocess.TimeoutExpired:
                    popen.kill()
                    raise HarnessError("the event listener did not end") from None
                return [(o["event"], o["child"]) for o in lines() if "event" in o]
        return Listening

    def _helper(self, program, args, timeout):
        result = self.run([program, *args], timeout=timeout)
        objects = [json.loads(line) for line in result.stdout.decode("utf-8").splitlines() if line.strip()]
        return result.returncode, objects

    def system_menu(self):
        """The launcher's system menu as its process holds it: a list of items (id, text, separator, grayed),
        read inside that process by the inspector DLL (copied into the prefix: it is loaded by its path there)."""
        inspector = r"C:\harness\inspector.dll"
        if not self.exists(inspector):
            self.copy_in(CONFIG.inspector, inspector)
        code, objs = self.winspy("system-menu", inspector)
        if code != 0 or not objs or not objs[0]["found"]:
            raise HarnessError(f"the launcher's system menu could not be read: {objs!r}")
        return objs[0]["items"]

    def main_window(self, timeout=20, visible=True):
        """The launcher's main window (winspy main-rect), once shown."""
        def found():
            code, objs = self.winspy("main-rect")
            if code == 0 and objs and (not visible or (objs[0]["visible"] and not objs[0]["iconic"])):
                return objs[0]
            return None
        return wait_for(found, timeout, interval=0.1, what="the launcher's main window")

    def dialogs(self):
        code, objs = self.winspy("dialog")
        return objs if code == 0 else []

    def wait_dialog(self, timeout=20):
        return wait_for(lambda: self.dialogs(), timeout, interval=0.1, what="a message box")[0]

    def window_rect(self, hwnd):
        """Screen rectangle (left, top, right, bottom) of a shown top-level window, or None."""
        code, objs = self.winspy("list")
        for obj in objs if code == 0 else []:
            if obj["hwnd"] == hwnd:
                return tuple(obj["rect"])
        return None

    def memory(self, pid):
        """GetProcessMemoryInfo of a process (winspy memory), or None when it cannot be read."""
        code, objs = self.winspy("memory", str(pid))
        return objs[0] if code == 0 and objs else None

    def gui_resources(self, pid):
        code, objs = self.winspy("gui-resources", str(pid))
        return objs[0] if code == 0 and objs else None

    def press_ok(self):
        code, _ = self.winspy("press-ok")
        if code != 0:
            raise HarnessError("no message box to answer")
        wait_for(lambda: not self.dialogs(), 10, interval=0.1, what="the message box to close")

    # -- display ------------------------------------------------------------

    def xdotool(self, *args):
        env = dict(os.environ, DISPLAY=f":{self.display}")
        subprocess.run(["xdotool", *[str(a) for a in args]], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20, check=True)

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y):
        self.xdotool("mousemove", x, y, "click", 1)

    def move_through(self, points, per_call=500, pause=0.0):
        """Moves the pointer to each point in turn, many moves to one xdotool call, with pause
        seconds between two moves."""
        for start in range(0, len(points), per_call):
            args = []
            for x, y in points[start:start + per_call]:
                args += ["mousemove", x, y] + (["sleep", pause] if pause else [])
            env = dict(os.environ, DISPLAY=f":{self.display}")
            subprocess.run(["xdotool", *[str(a) for a in args]], env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=True)

    def x_window(self, title="Pelorin - Menu"):
        """The X window of the launcher's main window (Wine names it after the window's title)."""
        env = dict(os.environ, DISPLAY=f":{self.display}")
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], env=env,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=20)
        found = result.stdout.split()
        if not found:
            raise HarnessError(f"no X window named {title!r}")
        return found[-1]

    def keys(self, *names, delay_ms=50):
        """Presses keys (xdotool names: Tab, shift+Tab, Return, alt+p ...) in the launcher's window: under
        a bare Xvfb, X gives them to the window it has focused, so that window is focused first."""
        self.xdotool("windowfocus", "--sync", self.x_window())
        self.xdotool("key", "--delay", delay_ms, *names)

    def screenshot(self, save_as=None):
        """The whole screen; saved as <shots>/<save_as>.png when a name is given."""
        result = subprocess.run(["import", "-display", f":{self.display}", "-window", "root", "-depth", "8", "ppm:-"],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=30)
        if result.returncode != 0:
            raise HarnessError(f"import failed: {result.stderr[-500:]!r}")
        if save_as:
            subprocess.run(["/usr/bin/convert", "ppm:-", os.path.join(self.shots, save_as + ".png")],
                           input=result.stdout, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        return Image.from_ppm(result.stdout)

    def wait_screen(self, predicate, timeout=5, what="the screen to change", save_as=None):
        """Screenshots until predicate(image) holds; returns that image."""
        last = []

        def check():
            image = self.screenshot()
            last[:] = [image]
            return image if predicate(image) else None
        try:
            image = wait_for(check, timeout, interval=0.05, what=what)
        finally:
            if save_as and last:
                self.screenshot(save_as)
        return image

    # -- registry -----------------------------------------------------------

    def reg_add(self, key, name, data, view64=False):
        args = ["reg", "add", key, "/f", "/d", data]
        args[3:3] = ["/ve"] if name is None else ["/v", name]
        if view64:
            args.append("/reg:64")
        self.run(args, check=True)

    def stand_in(self, face, for_face="Trebuchet MS"):
        """Later processes of the prefix draw for_face in face (a font substitute); None removes the
        substitute, and the system's own choice stands in again."""
        key = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes"
        if face is None:
            self.run(["reg", "delete", key, "/v", for_face, "/f", "/reg:64"])
        else:
            self.reg_add(key, for_face, face, view64=True)

    def register_extension(self, ext, progid, command):
        """ShellExecute "Open" on *ext runs command (HKCR: overrides under HKCU are ignored by Wine)."""
        self.reg_add("HKCR\\" + ext, None, progid)
        self.reg_add(f"HKCR\\{progid}\\shell\\open\\command", None, command)

    def register_scheme(self, scheme, command):
        self.reg_add("HKCR\\" + scheme, None, f"URL:{scheme}")
        self.reg_add("HKCR\\" + scheme, "URL Protocol", "")
        self.reg_add(f"HKCR\\{scheme}\\shell\\open\\command", None, command)

    # -- probe records ------------------------------------------------------

    def records(self, win_path):
        """The probe's records in a file (empty list when none was written)."""
        try:
            with open(self.host_path(win_path), "rb") as f:
                text = f.read().decode("utf-8")
        except FileNotFoundError:
            return []
        return [json.loads(line) for line in text.splitlines() if line.strip()]

    def wait_records(self, win_path, count=1, timeout=20):
        return wait_for(lambda: (lambda r: r if len(r) >= count else None)(self.records(win_path)), timeout,
                        interval=0.05, what=f"{count} probe record(s) in {win_path}")


class MenuSteps(unittest.TestCase):
    """Steps against one launcher run, in the order of their names: the class starts the menu with
    start_menu() in setUpClass and finds its window; at() and count() read window client points."""

    session = None

    @classmethod
    def start_menu(cls, session, win_folder, ini, env=None):
        cls.session = session
        session.launcher_folder(win_folder, ini=ini)
        session.move(5, 5)  # off the window: no hover until a step makes one
        cls.menu = session.start_launcher(win_folder, env=env)
        cls.window = session.main_window(timeout=30)
        cls.x0, cls.y0 = cls.window["rect"][0], cls.window["rect"][1]

    def at(self, x, y):
        return self.x0 + x, self.y0 + y

    def count(self, image, rect, colour):
        x, y, w, hh = rect
        return image.count(self.x0 + x, self.y0 + y, w, hh, colour)


def script_bytes(target, params, script_path, oem="cp437"):
    """The nine lines of the hand-off script as cmd must read them: in the OEM code page, "%" doubled,
    and the parameters unquoted with cmd's special characters outside quotes escaped by "^"."""
    def esc(text):
        return text.replace("%", "%%")

    def esc_params(text):
        out, quoted = "", False
        for c in text:
            if c == '"':
                quoted = not quoted
            if c == "%":
                out += "%"
            elif not quoted and c in "^&|<>":
                out += "^"
            out += c
        return out
    line4 = f'"{esc(target)}"' + (f" {esc_params(params)}" if params else "")
    lines = [f'If exist "{esc(target)}" Goto 1 else goto Fin', "", ":1", line4, "Goto Fin", "", ":Fin",
             f'Erase "{esc(script_path)}"', "exit"]
    return "".join(line + "\r\n" for line in lines).encode(oem)


def session_module(module_globals, name, **options):
    """The end of a test module whose tests share one Session, kept in the module's SESSION: its
    setUpModule opens the session, its tearDownModule closes it, and run as a program the module runs
    its tests (main). Called last, with the module's globals()."""
    def setUpModule():
        module_globals["SESSION"] = Session(name, **options).__enter__()

    def tearDownModule():
        module_globals["SESSION"].__exit__(None, None, None)

    module_globals["setUpModule"] = setUpModule
    module_globals["tearDownModule"] = tearDownModule
    if module_globals.get("__name__") == "__main__":
        main()


def main():
    """Entry of a test module: reads the harness options, runs unittest on the rest."""
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--launcher", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--winspy", required=True)
    parser.add_argument("--accclient", help="the oleacc client (the screen-reader tests)")
    parser.add_argument("--planted", help="a DLL that records its loading (PLANTED_RECORD), to plant under a "
                                          "system library's name")
    parser.add_argument("--inspector", help="the DLL winspy's hook loads into the launcher to read its system menu")
    parser.add_argument("--template", required=True)
    parser.add_argument("--package", help="the release zip (the package test only)")
    parser.add_argument("--checker", help="launcher-check.exe")
    parser.add_argument("--native-checker", help="launcher-check built for this machine, when there is one")
    parser.add_argument("--keep", action="store_true", help="keep the cloned prefix for a look afterwards")
    options, rest = parser.parse_known_args()
    for name in ("launcher", "probe", "winspy", "accclient", "planted", "inspector", "template", "package", "checker",
                 "native_checker"):
        value = getattr(options, name)
        setattr(CONFIG, name, os.path.abspath(value) if value else None)
    CONFIG.keep = options.keep
    # A test runner's stop request (SIGTERM) still lets the sessions clean up.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
