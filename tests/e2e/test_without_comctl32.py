"""The menu when comctl32 cannot be loaded (Wine told to refuse it): the window
draws the tool bar itself, as always, with its glyphs where they belong and
its hot glyph under the pointer; the rows still react to the pointer and
launch, and the buttons still minimise and close. There are no tips then."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
RECORD = r"C:\records\nocomctl.jsonl"
ENTRIES = [
    {"Titre": "Premier programme", "Action": "probe.exe /un", "Hint": "Le premier"},
    {"Titre": "Deuxième programme", "Action": "probe.exe /deux"},
]
ROW_TOPS = [288]           # the first row of any menu
BACKGROUND = (324, 258)
MINIMISE = (572, 196)
CLOSE = (597, 196)
# The minimise glyph's bar: two grey pixel rows, as the tool bar draws it.
MINIMISE_BAR = [(568, 198), (575, 198), (571, 199)]
ABOVE_AND_BELOW = [(571, 197), (571, 200), (566, 198), (577, 198)]


class WithoutCommonControls(h.MenuSteps):
    """One launcher run; the steps build on each other and run in the order of their names."""

    @classmethod
    def setUpClass(cls):
        cls.start_menu(SESSION, r"C:\menu", h.menu_ini(ENTRIES, title="Menu sans barre"),
                       env={"PROBE_RECORD": RECORD, "WINEDLLOVERRIDES": "comctl32=d"})

    def test_1_drawn_glyphs_in_place(self):
        SESSION.move(*self.at(*BACKGROUND))
        image = SESSION.wait_screen(lambda im: im.pixel(*self.at(40, 258)) == h.PANEL, 5,
                                    what="the panel", save_as="01-shown")
        for point in MINIMISE_BAR:
            with self.subTest(grey=point):
                self.assertEqual(image.pixel(*self.at(*point)), h.OFF_GLYPH)
        for point in ABOVE_AND_BELOW:
            with self.subTest(panel=point):
                self.assertEqual(image.pixel(*self.at(*point)), h.PANEL)
        self.assertGreaterEqual(self.count(image, (585, 184, 25, 24), h.OFF_GLYPH), 5, "no close glyph")

    def test_2_rows_react_and_launch(self):
        SESSION.move(*self.at(324, ROW_TOPS[0] + 11))
        SESSION.wait_screen(lambda im: self.count(im, (24, ROW_TOPS[0], 601, 22), h.WHITE) >= 5, 10,
                            what="row 1 in white", save_as="02-row1-entered")
        SESSION.click(*self.at(324, ROW_TOPS[0] + 11))
        records = SESSION.wait_records(RECORD, 1)
        self.assertEqual(records[0]["argv"][1:], ["/un"])

    def test_3_hot_glyph_but_no_tips(self):
        # The first hover that wants a tip (row 1 has a Hint, the button has its own) tries
        # comctl32 and is refused: no tip shows, and nothing else changes.
        SESSION.move(*self.at(324, ROW_TOPS[0] + 11))
        SESSION.move(*self.at(*MINIMISE))
        image = SESSION.wait_screen(lambda im: self.count(im, (560, 184, 25, 24), h.HOT_BACK) >= 50, 5,
                                    what="the hot minimise glyph", save_as="03-over-minimise")
        self.assertEqual(self.count(image, (585, 184, 25, 24), h.HOT_BACK), 0)
        time.sleep(1.0)  # a tip shows within 0.7 s
        self.assertEqual(SESSION.winspy("tips")[0], 1, "a tip is shown")
        code, answers = SESSION.winspy("modules")
        self.assertEqual(code, 0)
        self.assertNotIn("comctl32.dll", answers[0]["modules"])

    def test_4_drawn_minimise_button(self):
        SESSION.click(*self.at(*MINIMISE))
        h.wait_for(lambda: (lambda w: w and (w[0]["iconic"] or not w[0]["visible"]))(SESSION.winspy("main-rect")[1]),
                   10, interval=0.1, what="the window to be minimised")
        code, _ = SESSION.winspy("restore")
        self.assertEqual(code, 0)
        window = SESSION.main_window(timeout=10)
        self.assertEqual(window["rect"], self.window["rect"])

    def test_5_drawn_close_button(self):
        SESSION.move(*self.at(*BACKGROUND))
        SESSION.wait_screen(lambda im: im.pixel(*self.at(40, 258)) == h.PANEL, 5, what="the panel again",
                            save_as="04-restored")
        SESSION.click(*self.at(*CLOSE))
        self.assertEqual(self.menu.wait(10), h.EXIT_OK, self.menu.log())
        self.assertEqual(len(SESSION.records(RECORD)), 1, "something more was started")


h.session_module(globals(), "without_comctl32")
