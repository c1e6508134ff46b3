"""The one tool bar, drawn by the window: it covers a long title where they
overlap, its pointer area is no background for the rows' look pass, and its
buttons keep their tips. comctl32 is loaded only at the first hover that
wants a tip (a row with a Hint, a tool button), not at start-up."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
ENTRIES = [
    {"Titre": "Premier programme", "Action": "probe.exe /un"},
    {"Titre": "Deuxi\u00e8me programme", "Action": "probe.exe /deux", "Hint": "Le deuxi\u00e8me"},
]
# Long enough to run under the bar, which stands at 560..610 over the title's 200..207.
TITLE = "S\u00e9lectionner l'action \u00e0 effectuer sur ce poste de travail"
ROW_TOPS = [288, 408]  # two entries: a step of 120
BACKGROUND = (324, 258)
MINIMISE = (572, 196)
CLOSE = (597, 196)


class ToolBar(h.MenuSteps):
    """One launcher run; the steps build on each other."""

    @classmethod
    def setUpClass(cls):
        cls.start_menu(SESSION, r"C:\menu", h.menu_ini(ENTRIES, title=TITLE))

    def modules(self):
        code, answers = SESSION.winspy("modules")
        self.assertEqual(code, 0)
        return answers[0]["modules"]

    def tip(self, text):
        def shown():
            code, tips = SESSION.winspy("tips")
            return code == 0 and [t for t in tips if t["text"] == text]
        return h.wait_for(shown, 10, interval=0.1, what=f"the tip {text!r}")[0]

    def test_1_the_bar_covers_the_title(self):
        SESSION.move(*self.at(*BACKGROUND))
        image = SESSION.wait_screen(lambda im: self.count(im, (24, 200, 601, 29), h.WHITE) >= 20, 5,
                                    what="the title", save_as="01-long-title")
        self.assertGreaterEqual(self.count(image, (530, 200, 30, 29), h.WHITE), 5, "the title does not reach the bar")
        self.assertEqual(self.count(image, (560, 200, 50, 8), h.WHITE), 0, "the title shows over the bar")
        self.assertGreaterEqual(self.count(image, (560, 184, 50, 24), h.OFF_GLYPH), 10)

    def test_2_no_comctl32_before_a_tip_is_wanted(self):
        # Rows without a tip, the title, the background: no tip wanted yet.
        for point in [(324, ROW_TOPS[0] + 11), (324, 215), BACKGROUND]:
            SESSION.move(*self.at(*point))
        SESSION.wait_screen(lambda im: self.count(im, (24, ROW_TOPS[0], 601, 22), h.BLUE_TEXT) >= 5, 5,
                            what="row 1 at rest")
        self.assertNotIn("comctl32.dll", self.modules())

    def test_3_a_row_tip_at_the_first_hover(self):
        SESSION.move(*self.at(324, ROW_TOPS[1] + 11))
        tip = self.tip("Le deuxi\u00e8me")
        self.assertIn("comctl32.dll", self.modules())
        SESSION.screenshot("02-row-tip")
        self.assertGreater(tip["rect"][2], tip["rect"][0])

    def test_4_the_bar_is_no_background(self):
        # Row 2 is highlighted; crossing onto the bar leaves it so, the background puts it back.
        image = SESSION.wait_screen(lambda im: self.count(im, (24, ROW_TOPS[1], 601, 22), h.WHITE) >= 5, 5,
                                    what="row 2 highlighted")
        SESSION.move(*self.at(*CLOSE))
        SESSION.wait_screen(lambda im: self.count(im, (585, 184, 25, 24), h.HOT_BACK) >= 50, 10,
                            what="the hot close glyph", save_as="03-over-close")
        image = SESSION.screenshot()
        self.assertGreaterEqual(self.count(image, (24, ROW_TOPS[1], 601, 22), h.WHITE), 5)
        self.tip("Fermer")
        SESSION.move(*self.at(*MINIMISE))
        self.tip("R\u00e9duire")
        SESSION.move(*self.at(*BACKGROUND))
        SESSION.wait_screen(lambda im: self.count(im, (24, ROW_TOPS[1], 601, 22), h.WHITE) == 0 and
                            self.count(im, (560, 184, 50, 24), h.HOT_BACK) == 0, 10,
                            what="row 2 and the bar at rest", save_as="04-background")

    def test_5_a_press_dragged_off_a_button_presses_nothing(self):
        SESSION.xdotool("mousemove", *self.at(*CLOSE), "mousedown", "1")
        SESSION.xdotool("mousemove", *self.at(*BACKGROUND), "mouseup", "1")
        SESSION.move(*self.at(BACKGROUND[0] + 20, BACKGROUND[1]))
        SESSION.wait_screen(lambda im: self.count(im, (560, 184, 50, 24), h.HOT_BACK) == 0, 5,
                            what="the bar at rest")
        self.assertTrue(self.menu.running, "the close button acted on a press released elsewhere")
        SESSION.click(*self.at(*CLOSE))
        self.assertEqual(self.menu.wait(10), h.EXIT_OK, self.menu.log())


h.session_module(globals(), "tool_bar")
