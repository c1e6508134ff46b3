"""Robustness of the running launcher: a long stress run of pointer moves and
launches that must not make the process grow, and launch faults (a script
that cannot be written, a temporary folder that does not exist, a target gone
before its script runs) that must leave the menu working and start nothing."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
CD_FOLDER = r"C:\cdrom"  # what drive E: (a CD-ROM) shows
ROW_TOPS = [288, 378, 468]  # three entries: a step of 90
BACKGROUND = (324, 258)     # on the panel, between the title and the first row
MOVES = 10_000
LAUNCHES = 200
PRIVATE_MARGIN = 2 * 1024 * 1024


def setUpModule():
    global SESSION
    SESSION = h.Session("robustness", cdrom=("E", CD_FOLDER)).__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


def row_point(n):
    return 324, ROW_TOPS[n - 1] + 11


def row_rect(n):
    return 24, ROW_TOPS[n - 1], 601, 22


def red_pixels(image, dialog_rect):
    """Reddish pixels where a message box shows its icon (Wine's error icon is a red disc)."""
    left, top = dialog_rect[0], dialog_rect[1]
    return sum(n for (r, g, b), n in image.region(left, top + 20, 70, 70).items() if r >= 180 and g <= 110 and b <= 110)


class MenuRun:
    """One open menu: pointer moves relative to its window and row colours read on screen."""

    def __init__(self, folder, record, windows_env=None):
        self.record = record
        if windows_env is None:
            self.run = SESSION.start_launcher(folder, env={"PROBE_RECORD": record})
        else:
            self.run = SESSION.start_launcher_with_environment(folder, [], windows_env, env={"PROBE_RECORD": record},
                                                               name="menu")
        self.window = SESSION.main_window(timeout=30)
        self.x0, self.y0 = self.window["rect"][:2]
        self.pid = self.window["pid"]

    def at(self, point):
        return self.x0 + point[0], self.y0 + point[1]

    def move(self, point):
        SESSION.move(*self.at(point))

    def click_row(self, n):
        SESSION.click(*self.at(row_point(n)))

    def wait_row(self, n, colour, gone, name=None, timeout=10):
        """Waits until row n shows colour and none of the colours in gone."""
        def look(image):
            x, y, w, hh = row_rect(n)
            counts = image.region(self.x0 + x, self.y0 + y, w, hh)
            return counts.get(colour, 0) >= 5 and all(counts.get(g, 0) == 0 for g in gone)
        return SESSION.wait_screen(look, timeout, what=f"row {n} in {colour}", save_as=name)

    def launch_row(self, n, script):
        """Clicks row n; returns once its probe has recorded and its script has erased itself."""
        before = len(SESSION.records(self.record))
        self.click_row(n)
        SESSION.wait_records(self.record, before + 1, timeout=20)
        h.wait_for(lambda: not SESSION.exists(script), 10, interval=0.02, what=f"{script} to be erased")

    def close(self):
        if self.run.running and SESSION.winspy("close")[0] == 0:
            return self.run.wait(10)
        return None


def figures(pid):
    memory = SESSION.memory(pid)
    gui = SESSION.gui_resources(pid)
    out = {"working_set": None, "private": None, "gdi": None, "user": None, "handles": None}
    if memory:
        out["working_set"] = memory["working_set"]
        # Windows gives PrivateUsage == PagefileUsage; Wine fills only the second.
        out["private"] = memory["private_usage"] or memory["pagefile_usage"]
    if gui:
        # Wine: GetGuiResources fails with ERROR_CALL_NOT_IMPLEMENTED, and the handle count comes
        # back as a success with 0, which no live process has.
        if gui["gui_error"] == 0:
            out["gdi"], out["user"] = gui["gdi"], gui["user"]
        if gui["handles_known"] and gui["handles"] > 0:
            out["handles"] = gui["handles"]
    return out


class Stress(unittest.TestCase):
    def test_pointer_moves_and_launches_do_not_grow_the_process(self):
        s = SESSION
        folder = r"C:\stress"
        script = folder + r"\launcher.bat"
        s.launcher_folder(folder, ini=h.menu_ini([{"Titre": f"Programme {n}", "Action": f"probe.exe /p{n}"}
                                                  for n in (1, 2, 3)], title="Essai d'endurance"))
        menu = MenuRun(folder, r"C:\records\stress.jsonl")
        try:
            # Warm-up: every row entered and launched once, so caches and lazily made objects exist.
            for n in (1, 2, 3):
                menu.move(row_point(n))
                menu.move(BACKGROUND)
                menu.launch_row(n, script)
            menu.move(BACKGROUND)
            menu.wait_row(1, h.RED, [h.BLUE_TEXT, h.WHITE])
            start = figures(menu.pid)

            began = time.monotonic()
            points = []
            for i in range(MOVES // 2):
                points += [menu.at(row_point(i % 3 + 1)), menu.at(BACKGROUND)]
            # Paced inside xdotool: motion events that pile up are merged by Wine, and the launcher
            # would see far fewer moves than were made.
            s.move_through(points, pause=0.005)
            menu.wait_row(3, h.RED, [h.WHITE], timeout=30)  # the last move, onto the background, was seen
            moved = time.monotonic() - began
            middle = figures(menu.pid)

            began = time.monotonic()
            for i in range(LAUNCHES):
                menu.launch_row(i % 3 + 1, script)
            launched = time.monotonic() - began
            self.assertEqual(len(s.records(menu.record)), 3 + LAUNCHES)

            # The menu still answers the pointer: a row entered turns white, left it turns red again.
            menu.move(row_point(2))
            menu.wait_row(2, h.WHITE, [h.RED, h.BLUE_TEXT], name="stress-row2-entered")
            menu.move(BACKGROUND)
            menu.wait_row(2, h.RED, [h.WHITE, h.BLUE_TEXT], name="stress-end")
            end = figures(menu.pid)
            self.assertTrue(menu.run.running)
            self.assertEqual(menu.close(), h.EXIT_OK, menu.run.log())
        finally:
            menu.run.stop()

        print(f"\n{MOVES} pointer moves: {moved:.1f} s ({1000 * moved / MOVES:.2f} ms each); "
              f"{LAUNCHES} launches: {launched:.1f} s ({1000 * launched / LAUNCHES:.0f} ms each)")
        print(f"{'':14}{'after warm-up':>16}{'after moves':>16}{'at the end':>16}")
        for key in ("working_set", "private", "gdi", "user", "handles"):
            row = [start[key], middle[key], end[key]]
            print(f"{key:14}" + "".join(f"{'unknown' if v is None else v:>16}" for v in row))
        sys.stdout.flush()

        self.assertIsNotNone(start["private"], "private bytes cannot be read")
        self.assertLessEqual(end["private"] - start["private"], PRIVATE_MARGIN,
                             f"private bytes grew from {start['private']} to {end['private']}")
        for key in ("gdi", "user", "handles"):
            if start[key] is not None and end[key] is not None:
                with self.subTest(counter=key):
                    self.assertLessEqual(end[key], start[key], f"{key} grew from {start[key]} to {end[key]}")


class LaunchFaults(unittest.TestCase):
    def expect_failure(self, text):
        """The failure the window layer shows for an input/output failure: error icon, the program's
        title as caption, the message with its final period; answered."""
        s = SESSION
        dialog = s.wait_dialog(20)
        self.assertEqual(dialog["caption"], "Pelorin - Menu")
        self.assertEqual(dialog["texts"], [text])
        self.assertEqual(dialog["buttons"], ["OK"])
        rect = s.window_rect(dialog["hwnd"])
        self.assertIsNotNone(rect)
        self.assertGreater(red_pixels(s.screenshot(), rect), 100, "no error icon")
        s.press_ok()

    def test_unwritable_script_leaves_the_menu_working_and_the_entry_unmarked(self):
        s = SESSION
        folder = r"C:\fautes"
        s.launcher_folder(folder)
        s.launcher_folder(CD_FOLDER)
        # A target on the CD, and a TEMP that does not exist: the script can be written nowhere,
        # even for root (test_write_faults has real read-only folders, seen by an ordinary user).
        s.write_file(folder + r"\start.ini", h.ini_bytes(h.menu_ini([
            {"Titre": "Bloqué", "Action": r"E:\probe.exe /bloque"},
            {"Titre": "Libre", "Action": "probe.exe /libre"},
            {"Titre": "Autre", "Action": "probe.exe /autre"},  # three rows: the layout of ROW_TOPS
        ])))
        menu = MenuRun(folder, r"C:\records\fautes.jsonl", {"TEMP": r"C:\absent\dossier", "TMP": None})
        try:
            menu.move(BACKGROUND)
            menu.wait_row(1, h.BLUE_TEXT, [h.WHITE, h.RED])
            menu.click_row(1)
            self.expect_failure("Nom de fichier incorrect.")
            # The wait cursor cannot be seen under Xvfb; the menu answering the pointer can.
            menu.move(row_point(2))
            menu.wait_row(2, h.WHITE, [h.BLUE_TEXT], name="fault-row2-entered")
            menu.move(row_point(1))
            menu.wait_row(1, h.WHITE, [h.BLUE_TEXT], name="fault-row1-entered")
            menu.move(BACKGROUND)
            menu.wait_row(1, h.BLUE_TEXT, [h.WHITE, h.RED], name="fault-row1-unmarked")
            self.assertEqual(s.records(menu.record), [])

            # The other row still launches and is marked; the failed one stays unmarked.
            menu.launch_row(2, folder + r"\launcher.bat")
            self.assertEqual([r["argv"][1:] for r in s.records(menu.record)], [["/libre"]])
            menu.move(row_point(1))
            menu.move(BACKGROUND)
            image = menu.wait_row(2, h.RED, [h.WHITE, h.BLUE_TEXT], name="fault-row2-marked")
            x, y, w, hh = row_rect(1)
            counts = image.region(menu.x0 + x, menu.y0 + y, w, hh)
            self.assertGreaterEqual(counts.get(h.BLUE_TEXT, 0), 5)
            self.assertEqual(counts.get(h.RED, 0), 0)
            self.assertEqual(s.dialogs(), [])
            self.assertEqual(menu.close(), h.EXIT_OK, menu.run.log())
        finally:
            menu.run.clean_up()

    def test_temporary_folder_that_does_not_exist(self):
        s = SESSION
        s.launcher_folder(CD_FOLDER, ini=h.menu_ini([{"Titre": "CD", "Action": "probe.exe /cd"}]))
        record = r"C:\records\temp-absent.jsonl"
        run = s.start_launcher_with_environment("E:", ["start.ini", "1"], {"TEMP": r"C:\absent\dossier", "TMP": None},
                                                env={"PROBE_RECORD": record}, name="temp-absent")
        try:
            # Creating C:\absent\dossier\launcher.bat fails with ERROR_PATH_NOT_FOUND (3).
            self.expect_failure("Nom de fichier incorrect.")
            self.assertTrue(s.main_window(timeout=5)["visible"], "the menu did not stay open")
            self.assertEqual(s.winspy("close")[0], 0)
            self.assertEqual(run.wait(15), h.EXIT_SCRIPT_NOT_WRITTEN, run.log())
            self.assertFalse(s.exists(r"C:\absent"))
            with self.assertRaises(h.HarnessError):
                s.wait_records(record, 1, timeout=1.5)
        finally:
            run.clean_up()

    def test_target_gone_before_its_script_runs(self):
        s = SESSION
        folder = r"C:\disparu"
        target, script = folder + r"\probe.exe", folder + r"\launcher.bat"
        s.launcher_folder(folder, ini=h.menu_ini([{"Titre": "Disparu", "Action": "probe.exe /disparu"}]))
        record = r"C:\records\disparu.jsonl"
        run = s.start_launcher(folder, ["start.ini", "1"], env={"PROBE_RECORD": record})
        self.assertEqual(run.wait(20), h.EXIT_OK, run.log())
        rec = s.wait_records(record, 1)[0]
        bytes_written = {x["path"].lower(): bytes.fromhex(x["hex"]) for x in rec["scripts"]}[script.lower()]
        h.wait_for(lambda: not s.exists(script), 10, what=f"{script} to be erased")

        # The same script, run once its target is gone; a probe of the same name in cmd's own
        # folder must not be picked up either.
        os.unlink(s.host_path(target))
        s.write_file(script, bytes_written)
        s.copy_in(h.CONFIG.probe, r"C:\ailleurs\probe.exe")
        result = s.run(["cmd", "/c", script], timeout=30, cwd=s.host_path(r"C:\ailleurs"))
        # Wine's cmd takes no "else" without brackets: the missing target's run line is still
        # reached and fails; the script then goes on to erase itself.
        self.assertFalse(s.exists(script), f"the script stayed: {result.stdout[-500:]!r}")
        self.assertEqual(len(s.records(record)), 1, "something was started")
        self.assertFalse(os.path.exists(s.host_path(r"C:\ailleurs\probe.exe.record.jsonl")))


if __name__ == "__main__":
    h.main()
