"""The one tool bar, drawn by the window: it covers a long title where they
overlap, its pointer area is no background for the rows' look pass, its
buttons keep their tips, and each glyph stands exactly in its place at rest,
hot (under the pointer or the keyboard's) and one pixel down and right while
pressed. comctl32 is loaded only at the first hover that wants a tip (a row
with a Hint, a tool button), not at start-up."""

import json
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
ENTRIES = [
    {"Titre": "Premier programme", "Action": "probe.exe /un"},
    {"Titre": "Deuxi\u00e8me programme", "Action": "probe.exe /deux", "Hint": "Le deuxi\u00e8me"},
]
# Run under the bar, which stands at 560..610 over the title's 200..207: repeated until launcher-check says
# it is wider than its label, so that it is drawn across the whole label whatever face stands in.
TITLE = "S\u00e9lectionner l'action \u00e0 effectuer sur ce poste de travail"
ROW_TOPS = [288, 408]  # two entries: a step of 120
BACKGROUND = (324, 258)
MINIMISE = (572, 196)
CLOSE = (597, 196)
BUTTONS = [(560, 184), (585, 184)]  # "Réduire" and "Fermer", 25 x 24 each; glyphs 2 and 3 of the strips
GLYPH, GLYPH_AT = 18, (3, 3)        # a glyph and its place in its button: centred across, 3 pixels down
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def glyph(strip, index):
    """Glyph `index` of a 24-bit strip of 18 x 18 glyphs (assets/glyphs_off.bmp, glyphs_on.bmp): rows of RGB."""
    with open(os.path.join(ASSETS, strip), "rb") as f:
        data = f.read()
    offset, (width, height) = struct.unpack_from("<I", data, 10)[0], struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(GLYPH):
        at = offset + (height - 1 - y) * stride + index * GLYPH * 3  # bottom-up rows
        rows.append([tuple(reversed(data[at + 3 * x:at + 3 * x + 3])) for x in range(GLYPH)])
    return rows


def title_wider_than_its_label(session):
    """TITLE, once or repeated, as launcher-check first finds it wider than the title's label."""
    title = TITLE
    for _ in range(4):
        session.write_file(r"C:\menu\title.ini", h.ini_bytes(h.menu_ini(ENTRIES, title=title)))
        report = json.loads(session.run([h.CONFIG.checker, "--json", r"C:\menu\title.ini"], timeout=60).stdout)
        if any(w["code"] == "caption-too-wide" for w in report["warnings"]):
            return title
        title += " " + TITLE
    raise h.HarnessError(f"launcher-check finds no repetition of {TITLE!r} wider than its label")


class ToolBar(h.MenuSteps):
    """One launcher run; the steps build on each other."""

    @classmethod
    def setUpClass(cls):
        cls.start_menu(SESSION, r"C:\menu", h.menu_ini(ENTRIES, title=title_wider_than_its_label(SESSION)))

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

    def drawn(self, image, button, strip, shift):
        """The pixels of `button` that differ from its glyph of `strip` placed `shift` pixels down and right on
        the panel (the strip's panel-blue background is see-through), inside the focus rectangle's ring."""
        left, top = BUTTONS[button]
        pixels = glyph(strip, 2 + button)
        wrong = []
        for y in range(2, 22):
            for x in range(2, 23):
                gx, gy = x - GLYPH_AT[0] - shift, y - GLYPH_AT[1] - shift
                inside = 0 <= gx < GLYPH and 0 <= gy < GLYPH
                expected = pixels[gy][gx] if inside else h.PANEL
                seen = image.pixel(*self.at(left + x, top + y))
                if seen != expected:
                    wrong.append(((x, y), seen, expected))
        return wrong

    def wait_glyphs(self, looks, name):
        """Waits until each button shows its glyph as (strip, shift) says; fails naming the pixels that differ."""
        last = []

        def right(image):
            last[:] = [[self.drawn(image, b, strip, shift) for b, (strip, shift) in enumerate(looks)]]
            return not any(last[0])
        try:
            SESSION.wait_screen(right, 10, what=f"the glyphs {looks}", save_as=name)
        except h.HarnessError:
            self.fail(f"{name}: glyphs not in their places, (pixel in the button, seen, expected): "
                      f"{[w[:3] for w in last[0]]}")

    def test_4b_each_glyph_in_its_place_at_rest_hot_and_pressed(self):
        rest, hot, pressed = ("glyphs_off.bmp", 0), ("glyphs_on.bmp", 0), ("glyphs_on.bmp", 1)
        SESSION.move(*self.at(*BACKGROUND))
        self.wait_glyphs([rest, rest], "05-glyphs-at-rest")
        SESSION.move(*self.at(*CLOSE))
        self.wait_glyphs([rest, hot], "06-glyph-hot")
        SESSION.xdotool("mousedown", "1")
        self.wait_glyphs([rest, pressed], "07-glyph-pressed")
        # Dragged off while held, the button is drawn hot but no longer pressed; released there, it does
        # nothing, and the next move over the background puts it to rest.
        SESSION.move(*self.at(*BACKGROUND))
        self.wait_glyphs([rest, hot], "08-glyph-dragged-off")
        SESSION.xdotool("mouseup", "1")
        SESSION.move(*self.at(BACKGROUND[0] + 10, BACKGROUND[1]))
        self.wait_glyphs([rest, rest], "09-glyph-released-off")
        self.assertTrue(self.menu.running)
        # The keyboard's button: hot, with the focus rectangle around it, not pressed.
        SESSION.keys("End", "Tab")
        self.wait_glyphs([hot, rest], "10-glyph-keyboard")
        SESSION.keys("Escape")
        SESSION.move(*self.at(BACKGROUND[0] + 20, BACKGROUND[1]))
        self.wait_glyphs([rest, rest], "11-glyphs-at-rest-again")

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
