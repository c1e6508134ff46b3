"""The skinned main window on screen: size and place, the see-through lime, the
panel, the captions centred and the hidden rows not drawn, the rows' looks under
the pointer, the tool bar's glyphs, minimise and restore, and the close button.
Colours are read at fixed points or counted in small rectangles, and centring is
measured from the text's own pixels; fonts differ between machines, so nothing
is compared whole."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
RECORD = r"C:\records\window.jsonl"
ENTRIES = [
    {"Titre": "Premier programme", "Action": "probe.exe /un"},
    {"Titre": "Deuxième programme", "Action": "probe.exe /deux"},
    {"Titre": "Troisième programme", "Action": "probe.exe /trois"},
]
ROW_TOPS = [288, 378, 468]  # three entries: a step of 90
HIDDEN_ROWS_END = 688 + 22  # rows 4 to 10 keep their design tops (468 to 688) when hidden
BACKGROUND = (324, 258)     # on the panel, between the title and the first row
MINIMISE = (572, 196)       # centres of the two tool buttons
CLOSE = (597, 196)


def row_rect(n):
    return (24, ROW_TOPS[n - 1], 601, 22)


class Window(h.MenuSteps):
    """One launcher run; the steps build on each other and run in the order of their names."""

    @classmethod
    def setUpClass(cls):
        s = SESSION
        s.launcher_folder(r"C:\menu", ini=h.menu_ini(ENTRIES, title="Menu d'essai"))
        s.move(5, 5)
        cls.before = s.screenshot("00-empty")
        cls.menu = s.start_launcher(r"C:\menu", env={"PROBE_RECORD": RECORD})
        cls.window = s.main_window(timeout=30)
        cls.x0, cls.y0 = cls.window["rect"][0], cls.window["rect"][1]

    # -- helpers ------------------------------------------------------------

    def move(self, point):
        SESSION.move(*self.at(*point))

    def wait_row(self, n, colour, gone, name, timeout=10):
        """Waits until row n shows colour and none of the colours in gone; returns the screenshot."""
        def look(image):
            return self.count(image, row_rect(n), colour) >= 5 and all(
                self.count(image, row_rect(n), g) == 0 for g in gone)
        return SESSION.wait_screen(look, timeout, what=f"row {n} in {colour}", save_as=name)

    def ink_span(self, image, rect):
        """First and last window column in rect holding anything but the panel blue, or None."""
        x, y, w, hh = rect
        columns = [xx for xx in range(x, x + w)
                   if any(image.pixel(*self.at(xx, yy)) != h.PANEL for yy in range(y, y + hh))]
        return (columns[0], columns[-1]) if columns else None

    def assert_row(self, image, n, colour, gone):
        self.assertGreaterEqual(self.count(image, row_rect(n), colour), 5, f"row {n}: no {colour} text")
        for g in gone:
            self.assertEqual(self.count(image, row_rect(n), g), 0, f"row {n}: {g} present")

    # -- steps --------------------------------------------------------------

    def test_1_size_place_and_skin(self):
        left, top, right, bottom = self.window["rect"]
        self.assertEqual((right - left, bottom - top), (h.WINDOW_W, h.WINDOW_H))
        self.assertEqual(self.window["client"], self.window["rect"], "the window has a frame")
        self.assertLessEqual(abs(left - (h.SCREEN_W - h.WINDOW_W) // 2), 1, f"left {left}")
        self.assertLessEqual(abs(top - (h.SCREEN_H - h.WINDOW_H) // 2), 1, f"top {top}")

        self.move(BACKGROUND)
        image = SESSION.wait_screen(lambda im: im.pixel(*self.at(40, 258)) == h.PANEL, 5,
                                    what="the panel", save_as="01-shown")
        # Lime around the shape lets the screen behind show through.
        for x, y in [(5, 5), (3, 174), (640, 730), (324, 174), (646, 738), (0, 0), (20, 400), (630, 400)]:
            with self.subTest(point=(x, y)):
                self.assertEqual(image.pixel(*self.at(x, y)), self.before.pixel(*self.at(x, y)))
                self.assertNotEqual(image.pixel(*self.at(x, y)), h.LIME)
        # The panel blue behind the title and the rows.
        for x, y in [(40, 258), (40, 299), (600, 299), (40, 389), (324, 340), (324, 560), (324, 715), (40, 190)]:
            with self.subTest(point=(x, y)):
                self.assertEqual(image.pixel(*self.at(x, y)), h.PANEL)
        self.assertGreaterEqual(self.count(image, (24, 208, 536, 21), h.WHITE), 20, "no white title")

    def test_2_captions_centred_and_hidden_rows_not_drawn(self):
        self.move(BACKGROUND)
        image = self.wait_row(1, h.BLUE_TEXT, [h.WHITE, h.RED], "01-captions")
        # Below row 3, where the hidden rows stand, bare panel.
        below = (24, ROW_TOPS[2] + 22, 601, HIDDEN_ROWS_END - ROW_TOPS[2] - 22)
        self.assertEqual(self.count(image, below, h.PANEL), below[2] * below[3], "drawn where hidden rows stand")
        # Centred on the label (x 24 to 624). The title band starts below the tool bar (y 184 to 207).
        for what, rect in [("title", (24, 208, 601, 21)), ("row 2", row_rect(2))]:
            with self.subTest(caption=what):
                span = self.ink_span(image, rect)
                self.assertIsNotNone(span, f"no {what} text")
                self.assertLessEqual(abs((span[0] + span[1]) / 2 - 324), 2, f"{what} drawn over x {span}")

    def test_3_row_under_the_pointer(self):
        self.move(BACKGROUND)
        image = self.wait_row(1, h.BLUE_TEXT, [h.WHITE, h.RED], "02-rest")
        for n in (2, 3):
            self.assert_row(image, n, h.BLUE_TEXT, [h.WHITE, h.RED])

        self.move((324, ROW_TOPS[0] + 11))
        image = self.wait_row(1, h.WHITE, [h.BLUE_TEXT], "03-row1-entered")
        for n in (2, 3):
            self.assert_row(image, n, h.BLUE_TEXT, [h.WHITE])

        self.move(BACKGROUND)
        self.wait_row(1, h.BLUE_TEXT, [h.WHITE, h.RED], "04-row1-left")

    def test_4_launched_row_turns_red(self):
        SESSION.click(*self.at(324, ROW_TOPS[0] + 11))
        records = SESSION.wait_records(RECORD, 1)
        self.assertEqual(records[0]["argv"][1:], ["/un"])
        self.move(BACKGROUND)
        image = self.wait_row(1, h.RED, [h.BLUE_TEXT, h.WHITE], "05-row1-launched")
        for n in (2, 3):
            self.assert_row(image, n, h.BLUE_TEXT, [h.RED, h.WHITE])

    def test_5_hot_glyphs(self):
        buttons = {"minimise": (MINIMISE, (560, 184, 25, 24)), "close": (CLOSE, (585, 184, 25, 24))}
        for name, (point, rect) in buttons.items():
            with self.subTest(button=name):
                other = [r for p, r in buttons.values() if r != rect][0]
                self.move(point)
                image = SESSION.wait_screen(lambda im: self.count(im, rect, h.HOT_BACK) >= 50, 10,
                                            what=f"the hot {name} glyph", save_as=f"06-hot-{name}")
                self.assertGreaterEqual(self.count(image, rect, h.HOT_GLYPH), 5)
                self.assertEqual(self.count(image, other, h.HOT_BACK), 0)
                self.move(BACKGROUND)
                image = SESSION.wait_screen(lambda im: self.count(im, rect, h.HOT_BACK) == 0, 10,
                                            what=f"the normal {name} glyph", save_as=f"07-normal-{name}")
                self.assertGreaterEqual(self.count(image, rect, h.OFF_GLYPH), 5)
                self.assertGreaterEqual(self.count(image, rect, h.PANEL), 50)

    def test_6_minimise_and_restore_keep_the_marks(self):
        SESSION.click(*self.at(*MINIMISE))
        h.wait_for(lambda: (lambda w: w and (w[0]["iconic"] or not w[0]["visible"]))(SESSION.winspy("main-rect")[1]),
                   10, interval=0.1, what="the window to be minimised")
        SESSION.move(5, 5)
        for x, y in [(40, 258), (324, ROW_TOPS[0] + 11), (324, 60)]:
            SESSION.wait_screen(lambda im: im.pixel(*self.at(x, y)) == self.before.pixel(*self.at(x, y)), 5,
                                what=f"the window to leave the screen at {(x, y)}", save_as="08-minimised")
        self.assertTrue(self.menu.running)

        code, _ = SESSION.winspy("restore")
        self.assertEqual(code, 0)
        window = SESSION.main_window(timeout=10)
        self.assertEqual(window["rect"], self.window["rect"])
        self.move(BACKGROUND)
        image = self.wait_row(1, h.RED, [h.BLUE_TEXT, h.WHITE], "09-restored")
        for n in (2, 3):
            self.assert_row(image, n, h.BLUE_TEXT, [h.RED, h.WHITE])
        self.assertEqual(image.pixel(*self.at(40, 258)), h.PANEL)

    def test_7_close_button_ends_the_program(self):
        SESSION.click(*self.at(*CLOSE))
        self.assertEqual(self.menu.wait(10), h.EXIT_OK, self.menu.log())
        self.assertEqual(len(SESSION.records(RECORD)), 1, "something more was started")


h.session_module(globals(), "window")
