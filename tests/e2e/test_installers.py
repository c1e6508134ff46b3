"""Real installers that no one here wrote, launched through the menu with the
silent switches an administrator gives: an NSIS installer with "/S" and an MSI
package with "/qn", checked by what they install in the prefix."""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
BUILD = None
FOLDER = r"C:\installations"

NSI = r"""
Unicode true
Name "PelorinNsis"
OutFile "setup.exe"
InstallDir "$PROGRAMFILES\PelorinNsis"
RequestExecutionLevel user
SilentInstall normal
Page directory
Page instfiles
Section
  SetOutPath "$INSTDIR"
  File "payload.txt"
SectionEnd
"""

WXS = """<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="PelorinTest" Language="1033" Version="1.0.0" Manufacturer="Pelorin"
           UpgradeCode="6f1b7c9e-3a52-4c1e-9f0d-2b8e5a4d7c31">
    <Package InstallerVersion="200" Compressed="yes" InstallScope="perMachine"/>
    <Media Id="1" Cabinet="payload.cab" EmbedCab="yes"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFilesFolder">
        <Directory Id="INSTALLDIR" Name="PelorinTest">
          <Component Id="Payload" Guid="0c5d2e8a-7b41-4f3a-8e96-1d2c3b4a5f60">
            <File Id="PayloadFile" Name="payload.txt" Source="payload.txt" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Main" Level="1">
      <ComponentRef Id="Payload"/>
    </Feature>
  </Product>
</Wix>
"""

PAYLOAD = b"installed by the menu\r\n"


def setUpModule():
    global SESSION, BUILD
    BUILD = tempfile.mkdtemp(prefix="e2e-installers-")
    with open(os.path.join(BUILD, "payload.txt"), "wb") as f:
        f.write(PAYLOAD)
    with open(os.path.join(BUILD, "setup.nsi"), "w") as f:
        f.write(NSI)
    with open(os.path.join(BUILD, "setup.wxs"), "w") as f:
        f.write(WXS)
    for command in (["makensis", "-V2", "setup.nsi"], ["wixl", "-o", "setup.msi", "setup.wxs"]):
        result = subprocess.run(command, cwd=BUILD, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        if result.returncode != 0:
            raise h.HarnessError(f"{command[0]} failed: {result.stdout[-2000:]!r} {result.stderr[-2000:]!r}")
    SESSION = h.Session("installers").__enter__()
    SESSION.launcher_folder(FOLDER, probe=False)
    SESSION.copy_in(os.path.join(BUILD, "setup.exe"), FOLDER + r"\nsis\setup.exe")
    SESSION.copy_in(os.path.join(BUILD, "setup.msi"), FOLDER + r"\msi\setup.msi")
    SESSION.write_file(FOLDER + r"\start.ini", h.ini_bytes(h.menu_ini([
        {"Titre": "Installateur NSIS", "Action": r"nsis\setup.exe /S"},
        {"Titre": "Paquet MSI", "Action": r"msi\setup.msi /qn"},
    ])))


def tearDownModule():
    if SESSION is not None:
        SESSION.__exit__(None, None, None)
    shutil.rmtree(BUILD, ignore_errors=True)


def installed(folder_name):
    """The payload's path under either Program Files folder, or None."""
    for programs in (r"C:\Program Files (x86)", r"C:\Program Files"):
        path = SESSION.host_path(rf"{programs}\{folder_name}\payload.txt")
        if os.path.isfile(path):
            return path
    return None


class ScriptCatcher(threading.Thread):
    """Keeps the longest content seen of a file that lives only for a moment."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path, self.seen, self.stop = path, b"", threading.Event()

    def run(self):
        while not self.stop.is_set():
            try:
                with open(self.path, "rb") as f:
                    data = f.read()
                if len(data) > len(self.seen):
                    self.seen = data
            except OSError:
                time.sleep(0.0005)


class Installers(unittest.TestCase):
    def test_nsis_installs_silently_through_the_menu(self):
        s = SESSION
        self.assertIsNone(installed("PelorinNsis"))
        run = s.start_launcher(FOLDER, ["start.ini", "1"])
        self.assertEqual(run.wait(20), h.EXIT_OK, run.log())
        path = h.wait_for(lambda: installed("PelorinNsis"), 60, interval=0.2, what="the NSIS installer's file")

        def content():  # the file appears before the installer has written it
            with open(path, "rb") as f:
                data = f.read()
            return data if data == PAYLOAD else None

        try:
            h.wait_for(content, 30, interval=0.2, what="the NSIS installer's file to be written")
        except h.HarnessError:
            with open(path, "rb") as f:
                self.assertEqual(f.read(), PAYLOAD)
        self.assertEqual([d for d in s.dialogs()], [], "the installer showed a window")
        h.wait_for(lambda: not s.exists(FOLDER + r"\nsis\launcher.bat"), 30, what="the script to be erased")

    def test_msi_script_and_package(self):
        s = SESSION
        script = FOLDER + r"\msi\launcher.bat"
        package = FOLDER + r"\msi\setup.msi"
        catcher = ScriptCatcher(s.host_path(script))
        catcher.start()
        try:
            run = s.start_launcher(FOLDER, ["start.ini", "2"])
            self.assertEqual(run.wait(20), h.EXIT_OK, run.log())
            # Wine's cmd cannot start a .msi: the script runs, fails on line 4 and erases itself.
            h.wait_for(lambda: not s.exists(script) and catcher.seen, 20, interval=0.05,
                       what="the script to be written and erased")
        finally:
            catcher.stop.set()
            catcher.join(5)
        self.assertEqual(catcher.seen, h.script_bytes(package, "/qn", script))
        line4 = catcher.seen.split(b"\r\n")[3].decode("cp437")
        self.assertEqual(line4, f'"{package}" /qn')

        # Windows' cmd hands line 4 to the .msi association: msiexec /i with the same text.
        path, switch = line4[1:line4.index('"', 1)], line4[line4.index('"', 1) + 1:].strip()
        self.assertIsNone(installed("PelorinTest"))
        result = s.run(["msiexec", "/i", path, switch], timeout=180)
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        path = h.wait_for(lambda: installed("PelorinTest"), 30, interval=0.2, what="the MSI package's file")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), PAYLOAD)


if __name__ == "__main__":
    h.main()
