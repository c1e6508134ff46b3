"""The menu driven from the keyboard, as a person without a mouse does: Tab and
Enter, the arrow keys, the underlined letters (alone and with Alt), letters
shared by several rows, the focus rectangle and the highlighted look on the
screen and their end at a pointer move over the background, Enter on
"Fermer", Alt+F4, and Alt+Space's system menu, which offers no way to move,
size or maximize the window. Keys go to the window X has focused (xdotool
windowfocus)."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
RECORD = r"C:\records\keyboard.jsonl"
ENTRIES = [
    {"Titre": "Installer la &suite", "Action": "probe.exe /un", "Hint": "Installation silencieuse"},
    {"Titre": "Lire le &guide", "Action": "probe.exe /deux"},
    {"Titre": "&Outils", "Action": "probe.exe /trois"},
    {"Titre": "&Site du projet", "Action": "probe.exe /quatre"},  # shares "s" with row 1
]
ROW_TOPS = [288, 368, 448, 528]  # four entries: a step of 80
BACKGROUND = (324, 258)
# DrawFocusRect inverts every other pixel: on the panel blue that is this colour.
FOCUS = tuple(255 - c for c in h.PANEL)


def row_rect(n):
    return (24, ROW_TOPS[n - 1], 601, 22)


class Keyboard(h.MenuSteps):
    """One launcher run; the steps build on each other."""

    @classmethod
    def setUpClass(cls):
        cls.start_menu(SESSION, r"C:\menu", h.menu_ini(ENTRIES, title="Menu au clavier"), env={"PROBE_RECORD": RECORD})
        cls.background = 0  # background points used so far: each move goes somewhere new

    def looks(self, image):
        """Per row: "hot" (white text), "red", "blue", and whether a focus rectangle is drawn in it."""
        out = []
        for n in range(1, len(ROW_TOPS) + 1):
            colour = ("hot" if self.count(image, row_rect(n), h.WHITE) >= 5 else
                      "red" if self.count(image, row_rect(n), h.RED) >= 5 else "blue")
            out.append((colour, self.count(image, row_rect(n), FOCUS) >= 20))
        return out

    def wait_looks(self, expected, name):
        image = SESSION.wait_screen(lambda im: self.looks(im) == expected, 10, what=f"rows {expected}",
                                    save_as=name)
        return image

    def move_over_background(self):
        type(self).background += 1
        SESSION.move(*self.at(BACKGROUND[0] + 7 * self.background, BACKGROUND[1]))

    def records(self):
        return [r["argv"][1:] for r in SESSION.records(RECORD)]

    def test_1_tab_then_enter_launches_entry_1(self):
        self.wait_looks([("blue", False)] * 4, "01-shown")
        SESSION.keys("Tab")
        self.wait_looks([("hot", True), ("blue", False), ("blue", False), ("blue", False)], "02-tab")
        SESSION.keys("Return")
        SESSION.wait_records(RECORD, 1)
        self.assertEqual(self.records(), [["/un"]])

    def test_2_focus_rectangle_and_hot_look_go_at_a_pointer_move(self):
        self.move_over_background()
        image = self.wait_looks([("red", False), ("blue", False), ("blue", False), ("blue", False)],
                                "03-background")
        self.assertEqual(self.count(image, (24, 200, 601, 537), FOCUS), 0, "a focus rectangle is left")

    def test_3_down_down_enter_launches_entry_2(self):
        SESSION.keys("Down")
        self.wait_looks([("hot", True), ("blue", False), ("blue", False), ("blue", False)], "04-down")
        SESSION.keys("Down")
        # The row left rests, red: it was launched.
        self.wait_looks([("red", False), ("hot", True), ("blue", False), ("blue", False)], "05-down-down")
        SESSION.keys("Return")
        SESSION.wait_records(RECORD, 2)
        self.assertEqual(self.records()[1], ["/deux"])

    def test_4_mnemonics_launch_their_row(self):
        SESSION.keys("o")
        SESSION.wait_records(RECORD, 3)
        self.wait_looks([("red", False), ("red", False), ("hot", True), ("blue", False)], "06-letter-o")
        SESSION.keys("alt+g")
        SESSION.wait_records(RECORD, 4)
        self.assertEqual(self.records()[2:], [["/trois"], ["/deux"]])
        self.wait_looks([("red", False), ("hot", True), ("red", False), ("blue", False)], "07-alt-g")

    def test_5_a_shared_letter_cycles_without_launching(self):
        # From row 2: the next row below marked "s" is row 4, then row 1 again (case and Alt alike).
        SESSION.keys("s")
        self.wait_looks([("red", False), ("red", False), ("red", False), ("hot", True)], "08-s")
        SESSION.keys("S")
        self.wait_looks([("hot", True), ("red", False), ("red", False), ("blue", False)], "09-s-s")
        SESSION.keys("alt+s")
        self.wait_looks([("red", False), ("red", False), ("red", False), ("hot", True)], "10-s-s-s")
        time.sleep(0.5)
        self.assertEqual(len(self.records()), 4, "a shared letter launched something")

    def test_6_escape_clears_the_keyboards_row(self):
        SESSION.keys("Escape")
        self.wait_looks([("red", False), ("red", False), ("red", False), ("blue", False)], "11-escape")
        self.assertTrue(self.menu.running)

    def test_7_enter_on_fermer_ends_the_program(self):
        SESSION.keys("End")
        self.wait_looks([("red", False), ("red", False), ("red", False), ("hot", True)], "12-end")
        SESSION.keys("Tab", "Tab")
        # Fermer is hot: its hot glyph, and the focus rectangle around it.
        image = SESSION.wait_screen(lambda im: self.count(im, (585, 184, 25, 24), h.HOT_BACK) >= 50, 10,
                                    what="the hot close glyph", save_as="13-fermer")
        self.assertEqual(self.count(image, (560, 184, 25, 24), h.HOT_BACK), 0)
        self.assertGreaterEqual(self.count(image, (585, 184, 25, 24), FOCUS), 10)
        SESSION.keys("Return")
        self.assertEqual(self.menu.wait(10), h.EXIT_OK, self.menu.log())
        self.assertEqual(len(self.records()), 4, "something more was started")


class AltF4(unittest.TestCase):
    def test_alt_f4_closes_like_the_close_button(self):
        s = SESSION
        s.launcher_folder(r"C:\alt", ini=h.menu_ini(ENTRIES[:2], title="Alt+F4"))
        run = s.start_launcher(r"C:\alt")
        s.main_window(timeout=30)
        s.keys("alt+F4")
        self.assertEqual(run.wait(10), h.EXIT_OK, run.log())


# The system menu's commands (WM_SYSCOMMAND).
SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, SC_RESTORE = 0xF000, 0xF010, 0xF020, 0xF030, 0xF060, 0xF120
WINDOW_COMMANDS = {SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, SC_RESTORE}
# Wine's menu in the harness's C locale is English: "&Move" is Move's letter. Once a command is gone, its
# letter is refused and the first Left closes the menu, so the keys that follow go to the window, which
# has no hot row for Enter to activate.
MOVE_BY_KEYS = ["m", "Left", "Left", "Left", "Return"]


class SystemMenu(unittest.TestCase):
    """Alt+Space opens the system menu, as on any window; the menu does not move, size or maximize the
    window, nor does the command when another program (the task bar's window menu) posts it."""

    def popup_shown(self):
        code, windows = SESSION.winspy("list")
        return code == 0 and any(w["class"] == "#32768" for w in windows)

    def close_popup(self):
        while self.popup_shown():
            SESSION.keys("Escape")
            h.wait_for(lambda: not self.popup_shown(), 5, interval=0.1, what="the system menu to close")

    def assert_in_place(self, rect, what):
        window = SESSION.main_window(timeout=10)
        self.assertEqual(window["rect"], rect, f"the window moved or changed size after {what}")

    def test_the_window_stays_where_it_is(self):
        s = SESSION
        record = r"C:\records\system-menu.jsonl"
        s.launcher_folder(r"C:\fixe", ini=h.menu_ini(ENTRIES[:2], title="Menu fixe"))
        run = s.start_launcher(r"C:\fixe", env={"PROBE_RECORD": record})
        try:
            rect = s.main_window(timeout=30)["rect"]
            items = s.system_menu()
            commands = [item["id"] for item in items if not item["separator"]]
            self.assertEqual([c for c in commands if c in WINDOW_COMMANDS], [SC_RESTORE, SC_MINIMIZE, SC_CLOSE],
                             items)

            s.keys("alt+space")
            h.wait_for(self.popup_shown, 10, interval=0.1, what="the system menu")
            s.keys(*MOVE_BY_KEYS)
            self.close_popup()
            self.assert_in_place(rect, "Alt+Space " + " ".join(MOVE_BY_KEYS))

            for command, name in [(SC_MOVE, "SC_MOVE"), (SC_SIZE, "SC_SIZE"), (SC_SIZE + 8, "SC_SIZE from a corner"),
                                  (SC_MAXIMIZE, "SC_MAXIMIZE")]:
                with self.subTest(posted=name):
                    self.assertEqual(s.winspy("syscommand", str(command))[0], 0)
                    # The keyboard's move and size modes take the arrows and Enter.
                    s.keys("Left", "Left", "Left", "Return")
                    self.close_popup()
                    self.assert_in_place(rect, f"{name} and the arrows")
            self.assertEqual(s.records(record), [], "a key meant for the move launched a row")

            # What stays: Minimize and Close, by their letters in the menu.
            letters = {item["id"]: item["text"][item["text"].index("&") + 1].lower() for item in items
                       if "&" in item["text"]}
            s.keys("alt+space")
            h.wait_for(self.popup_shown, 10, interval=0.1, what="the system menu")
            s.keys(letters[SC_MINIMIZE])
            h.wait_for(lambda: (lambda w: w and w[0]["iconic"])(s.winspy("main-rect")[1]), 10, interval=0.1,
                       what="the window to be minimised")
            self.assertEqual(s.winspy("restore")[0], 0)
            self.assert_in_place(rect, "minimising and restoring")
            s.keys("alt+space")
            h.wait_for(self.popup_shown, 10, interval=0.1, what="the system menu")
            s.keys(letters[SC_CLOSE])
            self.assertEqual(run.wait(10), h.EXIT_OK, run.log())
        finally:
            run.clean_up()


h.session_module(globals(), "keyboard")
