"""Menus opened from rows, in the same window: a click shows the other menu
(its rows launch the probe with their own parameters), "Retour", Backspace
and Alt+Left come back (the first menu's rows launch again; by the keyboard,
onto the row that opened the menu), launched marks are kept per menu (read
from the pixels), a missing menu file is told in a message box and changes
nothing, Menu wins over Action, screen readers hear of the change, and
argument 2 on an entry that opens a menu ends with exit code 10 with nothing
started."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
MENU = r"C:\menu"
RECORD = r"C:\records\submenus.jsonl"
START = [
    {"Titre": "&Pilotes", "Menu": "pilotes.ini", "Hint": "Les pilotes du poste"},
    {"Titre": "Installer", "Action": "probe.exe /debut2"},
    {"Titre": "Absent", "Menu": "absent.ini"},
    {"Titre": "Outils", "Menu": r"outils\outils.ini", "Action": "probe.exe /jamais"},
]
START_TOPS = [288, 368, 448, 528]  # four entries: a step of 80
# UTF-8 with a byte-order mark, read by the launcher's own decoder.
PILOTES = "\r\n".join([
    "[Application]", "Titre=Pilotes r\u00e9seau", "NbProgs=3",
    "[Programme_1]", "Titre=R\u00e9seau", "Action=probe.exe /reseau",
    "[Programme_2]", "Titre=Son", "Action=probe.exe /son",
    "[Programme_3]", "Titre=Retour au d\u00e9but", "Menu=start.ini",
]) + "\r\n"
SUB_TOPS = [288, 378, 468]  # three entries: a step of 90
OUTILS = h.menu_ini([{"Titre": "Un outil", "Action": "probe.exe /outil"}], title="Outils")
BACKGROUND = (324, 258)
BACK = (547, 196)
BACK_BUTTON = (535, 184, 25, 24)
BAR = (560, 184, 50, 24)
FOCUS = tuple(255 - c for c in h.PANEL)


class SubMenus(h.MenuSteps):
    """One launcher run; the steps build on each other."""

    @classmethod
    def setUpClass(cls):
        s = SESSION
        s.launcher_folder(MENU)
        s.write_file(MENU + r"\pilotes.ini", b"\xef\xbb\xbf" + PILOTES.encode("utf-8"))
        s.write_file(MENU + r"\outils\outils.ini", h.ini_bytes(OUTILS))
        cls.start_menu(s, MENU, h.menu_ini(START, title="D\u00e9marrage"), env={"PROBE_RECORD": RECORD})
        cls.moves = 0

    # -- helpers --------------------------------------------------------------

    def ask(self, *args):
        code, answers = SESSION.accclient(*args)
        self.assertEqual(code, 0, f"accclient {args}: {answers}")
        return answers

    def names(self):
        """The client's name (the title) and its children's, as a screen reader reads them."""
        answers = self.ask("tree")
        return [answers[0]["name"]] + [c["name"] for c in answers[1:]]

    def wait_names(self, expected):
        return h.wait_for(lambda: self.names() == expected or None, 10, interval=0.1,
                          what=f"the menu {expected}")

    def looks(self, image, tops):
        """Per row: "hot" (white text), "red" or "blue"."""
        out = []
        for top in tops:
            rect = (24, top, 601, 22)
            out.append("hot" if self.count(image, rect, h.WHITE) >= 5 else
                       "red" if self.count(image, rect, h.RED) >= 5 else "blue")
        return out

    def wait_looks(self, tops, expected, name):
        return SESSION.wait_screen(lambda im: self.looks(im, tops) == expected, 10, what=f"rows {expected}",
                                   save_as=name)

    def move_over_background(self):
        type(self).moves += 1
        SESSION.move(*self.at(BACKGROUND[0] + 7 * self.moves, BACKGROUND[1]))

    def click_row(self, tops, n):
        SESSION.click(*self.at(324, tops[n - 1] + 11))

    def launched(self):
        return [r["argv"][1:] for r in SESSION.records(RECORD)]

    def back_shown(self, image):
        return self.count(image, BACK_BUTTON, h.OFF_GLYPH) + self.count(image, BACK_BUTTON, h.HOT_GLYPH) >= 10

    # -- steps ------------------------------------------------------------------

    def test_1_a_click_opens_the_menu_of_the_row(self):
        self.move_over_background()
        image = self.wait_looks(START_TOPS, ["blue"] * 4, "01-start")
        # No menu to go back to: the bar is today's, nothing left of "R\u00e9duire".
        self.assertEqual(self.count(image, BACK_BUTTON, h.PANEL), 25 * 24)
        type(self).bar_at_start = image.region(self.x0 + BAR[0], self.y0 + BAR[1], BAR[2], BAR[3])
        self.assertEqual(self.names(), ["D\u00e9marrage", "D\u00e9marrage", "Pilotes", "Installer", "Absent", "Outils",
                                        "R\u00e9duire", "Fermer"])
        self.click_row(START_TOPS, 1)
        self.wait_names(["Pilotes r\u00e9seau", "Pilotes r\u00e9seau", "R\u00e9seau", "Son", "Retour au d\u00e9but",
                         "Retour", "R\u00e9duire", "Fermer"])
        image = SESSION.wait_screen(self.back_shown, 10, what="the Retour button", save_as="02-pilotes")
        self.assertEqual(self.count(image, (24, START_TOPS[3], 601, 22), h.BLUE_TEXT), 0, "row 4 is left on the screen")
        self.assertEqual(self.launched(), [], "opening a menu launches nothing")

    def test_2_its_rows_launch_with_their_own_parameters(self):
        self.click_row(SUB_TOPS, 2)
        SESSION.wait_records(RECORD, 1)
        self.assertEqual(self.launched(), [["/son"]])
        self.move_over_background()
        self.wait_looks(SUB_TOPS, ["blue", "red", "blue"], "03-pilotes-marked")

    def test_3_retour_comes_back_and_marks_are_per_menu(self):
        SESSION.move(*self.at(*BACK))
        SESSION.wait_screen(lambda im: self.count(im, BACK_BUTTON, h.HOT_BACK) >= 50, 10, what="the hot Retour glyph",
                            save_as="04-retour-hot")
        h.wait_for(lambda: (lambda c: c[0] == 0 and [t for t in c[1] if t["text"] == "Retour"])(SESSION.winspy("tips")),
                   10, interval=0.1, what="the tip Retour")
        SESSION.click(*self.at(*BACK))
        self.wait_names(["D\u00e9marrage", "D\u00e9marrage", "Pilotes", "Installer", "Absent", "Outils",
                         "R\u00e9duire", "Fermer"])
        self.move_over_background()
        image = self.wait_looks(START_TOPS, ["blue"] * 4, "05-start-again")
        self.assertEqual(self.count(image, BACK_BUTTON, h.PANEL), 25 * 24, "Retour is left on the bar")
        self.assertEqual(image.region(self.x0 + BAR[0], self.y0 + BAR[1], BAR[2], BAR[3]), self.bar_at_start)
        # The first menu's rows launch again.
        self.click_row(START_TOPS, 2)
        SESSION.wait_records(RECORD, 2)
        self.assertEqual(self.launched()[1], ["/debut2"])
        self.move_over_background()
        self.wait_looks(START_TOPS, ["blue", "red", "blue", "blue"], "06-start-marked")
        # Opened again, the other menu shows its own marks at once.
        self.click_row(START_TOPS, 1)
        self.move_over_background()
        self.wait_looks(SUB_TOPS, ["blue", "red", "blue"], "07-pilotes-again")

    def test_4_backspace_and_alt_left_come_back(self):
        SESSION.keys("BackSpace")
        self.wait_names(["D\u00e9marrage", "D\u00e9marrage", "Pilotes", "Installer", "Absent", "Outils",
                         "R\u00e9duire", "Fermer"])
        self.wait_looks(START_TOPS, ["hot", "red", "blue", "blue"], "08-backspace")
        # Enter on the keyboard's row opens its menu with its first row the keyboard's.
        SESSION.keys("Return")
        image = self.wait_looks(SUB_TOPS, ["hot", "red", "blue"], "09-enter")
        self.assertGreaterEqual(self.count(image, (24, SUB_TOPS[0], 601, 22), FOCUS), 20, "no focus rectangle")
        self.assertEqual(self.ask("focus")[0]["id"], 2)
        SESSION.keys("alt+Left")
        self.wait_looks(START_TOPS, ["hot", "red", "blue", "blue"], "10-alt-left")
        self.assertEqual(self.names()[0], "D\u00e9marrage")
        SESSION.keys("BackSpace")  # nothing to go back to: nothing happens
        self.assertEqual(self.names()[0], "D\u00e9marrage")

    def test_5_a_missing_menu_file_is_told_and_the_menu_stays(self):
        self.click_row(START_TOPS, 3)
        dialog = SESSION.wait_dialog(20)
        self.assertEqual(dialog["caption"], "Erreur")
        self.assertIn(f"Le fichier [{MENU}\\absent.ini] n'existe pas.", dialog["texts"])
        self.assertEqual(dialog["buttons"], ["OK"])
        SESSION.press_ok()
        self.assertEqual(self.names()[0], "D\u00e9marrage")
        self.move_over_background()
        image = self.wait_looks(START_TOPS, ["blue", "red", "blue", "blue"], "11-missing")
        self.assertEqual(self.count(image, BACK_BUTTON, h.PANEL), 25 * 24)

    def test_5b_back_by_keyboard_lands_on_the_row_that_opened_the_menu(self):
        # Row 4, not the first, opens outils.ini.
        SESSION.keys("End", "Return")
        self.wait_names(["Outils", "Outils", "Un outil", "Retour", "R\u00e9duire", "Fermer"])
        self.wait_looks([288], ["hot"], "12-outils-by-keyboard")
        SESSION.keys("BackSpace")
        self.wait_names(["D\u00e9marrage", "D\u00e9marrage", "Pilotes", "Installer", "Absent", "Outils",
                         "R\u00e9duire", "Fermer"])
        image = self.wait_looks(START_TOPS, ["blue", "red", "blue", "hot"], "13-back-on-row-4")
        self.assertGreaterEqual(self.count(image, (24, START_TOPS[3], 601, 22), FOCUS), 20, "no focus rectangle")
        self.assertEqual(self.ask("focus")[0]["id"], 5)
        SESSION.keys("Escape")
        self.move_over_background()
        self.wait_looks(START_TOPS, ["blue", "red", "blue", "blue"], "14-at-rest")
        self.assertNotIn(["/jamais"], self.launched())

    def test_6_menu_wins_over_action_and_a_reader_hears_the_change(self):
        listening = SESSION.listen_events(3000)
        self.click_row(START_TOPS, 4)
        self.wait_names(["Outils", "Outils", "Un outil", "Retour", "R\u00e9duire", "Fermer"])
        events = listening.events()
        self.assertIn(("reorder", 0), events)
        self.assertIn(("namechange", 0), events)
        self.assertEqual(events.count(("reorder", 0)), 1, events)
        self.assertEqual(self.ask("do", "3"), [{"done": 3, "hr": 0}])  # Retour, by its default action
        self.wait_names(["D\u00e9marrage", "D\u00e9marrage", "Pilotes", "Installer", "Absent", "Outils",
                         "R\u00e9duire", "Fermer"])
        self.assertNotIn(["/jamais"], self.launched())

    def test_7_argument_2_on_a_menu_entry_ends_with_code_10(self):
        SESSION.click(*self.at(597, 196))  # Fermer
        self.assertEqual(self.menu.wait(10), h.EXIT_OK, self.menu.log())
        before = len(self.launched())
        for arg2 in ("1", "3", "4"):  # a menu, a missing menu file, a menu beside an Action
            with self.subTest(arg2=arg2):
                run = SESSION.start_launcher(MENU, ["start.ini", arg2], env={"PROBE_RECORD": RECORD})
                self.assertEqual(run.wait(20), h.EXIT_OPENS_MENU, run.log())
                self.assertEqual(SESSION.dialogs(), [])
        with self.assertRaises(h.HarnessError):
            SESSION.wait_records(RECORD, before + 1, timeout=1.5)


h.session_module(globals(), "submenus")
