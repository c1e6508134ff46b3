"""Custom skins: a usable 24-bit BMP named by `Skin` gives the window its size
and its look, lime still see-through; a broken, missing or other-depth file
leaves the built-in artwork, and the menu starts without a message. Colours
are read at fixed points away from the title and the rows."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
ENTRIES = [{"Titre": "Premier", "Action": "probe.exe /un"}, {"Titre": "Second", "Action": "probe.exe /deux"}]

CUSTOM_W, CUSTOM_H = 500, 600
BAND = (40, 20, 10)       # rows 10..149 of the custom skin
PANEL = (230, 120, 30)    # rows 150..589
SOMBRE_PANEL = (206, 138, 78)  # the example skin's panel
# The text colours skin-example.ini sets for it.
SOMBRE_TITLE, SOMBRE_ROW, SOMBRE_HOT, SOMBRE_LAUNCHED = (42, 20, 8), (59, 31, 14), (16, 32, 95), (110, 16, 16)


def bmp24(width, height, colour_at):
    """A bottom-up 24-bit BMP; colour_at(x, y) gives RGB with y from the top."""
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = colour_at(x, y)
            row += bytes((b, g, r))
        pixels += row + bytes(stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def bmp8(width, height):
    """An 8-bit palette BMP, every pixel palette entry 1 (orange)."""
    stride = (width + 3) & ~3
    palette = bytes((0, 0, 0, 0, 30, 120, 230, 0)) + bytes(4 * 254)
    pixels = bytes([1] * width + [0] * (stride - width)) * height
    offset = 54 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    return header + info + palette + pixels


def bmp_pixel(data, x, y):
    """RGB of pixel (x, y), y from the top, of a bottom-up 24-bit BMP."""
    offset, width, height = struct.unpack_from("<I", data, 10)[0], *struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    at = offset + (height - 1 - y) * stride + x * 3
    return data[at + 2], data[at + 1], data[at]


BAR = (560, 184, 50, 24)  # the tool bar's place


def custom_colour(x, y):
    if 10 <= x < CUSTOM_W - 10 and 10 <= y < 150:
        return BAND
    if 10 <= x < CUSTOM_W - 10 and 150 <= y < CUSTOM_H - 10:
        return PANEL
    return h.LIME


def configuration(skin):
    text = h.menu_ini(ENTRIES, title="Menu habill\u00e9")
    return text.replace("[Application]", f"[Application]\nSkin={skin}", 1)


class Skins(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        s = SESSION
        s.launcher_folder(r"C:\menu")
        s.write_file(r"C:\menu\skins\custom.bmp", bmp24(CUSTOM_W, CUSTOM_H, custom_colour))
        s.write_file(r"C:\menu\skins\eight.bmp", bmp8(CUSTOM_W, CUSTOM_H))
        s.write_file(r"C:\menu\skins\text.bmp", b"Ceci n'est pas une image.\r\n")
        whole = bmp24(CUSTOM_W, CUSTOM_H, custom_colour)
        s.write_file(r"C:\menu\skins\cut.bmp", whole[:len(whole) // 2])
        for name, skin in [("custom", r"skins\custom.bmp"), ("eight", r"skins\eight.bmp"),
                           ("text", r"skins\text.bmp"), ("cut", r"skins\cut.bmp"),
                           ("missing", r"skins\absent.bmp"), ("folder", "skins")]:
            s.write_file(rf"C:\menu\{name}.ini", h.ini_bytes(configuration(skin)))
        s.copy_in(os.path.join(EXAMPLES, "skins", "sombre.bmp"), r"C:\menu\skins\sombre.bmp")
        s.copy_in(os.path.join(EXAMPLES, "skin-example.ini"), r"C:\menu\skin-example.ini")
        # The example's artwork and colours over two probe entries.
        with open(os.path.join(EXAMPLES, "skin-example.ini"), encoding="utf-8-sig") as f:
            colours = [line.strip() for line in f if line.startswith("Couleur")]
        coloured = h.menu_ini(ENTRIES, title="Menu en couleurs").replace(
            "[Application]", "[Application]\nSkin=skins\\sombre.bmp\n" + "\n".join(colours), 1)
        s.write_file(r"C:\menu\colours.ini", h.ini_bytes(coloured))
        s.move(5, 5)
        cls.before = s.screenshot()

    def show(self, ini, shot):
        """Starts the menu on ini; returns (run, window rect, screenshot with the panel drawn)."""
        s = SESSION
        run = s.start_launcher(r"C:\menu", [ini])
        window = s.main_window(timeout=30)
        left, top, _, _ = window["rect"]
        self.assertEqual(window["client"], window["rect"], "the window has a frame")
        image = s.wait_screen(lambda im: im.pixel(left + 40, top + 400) != self.before.pixel(left + 40, top + 400),
                              5, what="the skin to be drawn", save_as=shot)
        return run, window["rect"], image

    def close(self, run):
        # Nothing was said meanwhile: a skin that cannot be used is passed over in silence.
        self.assertEqual(SESSION.dialogs(), [])
        code, _ = SESSION.winspy("close")
        self.assertEqual(code, 0)
        self.assertEqual(run.wait(10), h.EXIT_OK, run.log())

    def test_custom_skin_sizes_and_paints_the_window(self):
        run, (left, top, right, bottom), image = self.show("custom.ini", "custom")
        self.assertEqual((right - left, bottom - top), (CUSTOM_W, CUSTOM_H))
        self.assertLessEqual(abs(left - (h.SCREEN_W - CUSTOM_W) // 2), 1, f"left {left}")
        self.assertLessEqual(abs(top - (h.SCREEN_H - CUSTOM_H) // 2), 1, f"top {top}")
        for x, y, colour in [(250, 80, BAND), (12, 12, BAND), (487, 147, BAND),
                             (12, 400, PANEL), (250, 270, PANEL), (487, 587, PANEL)]:
            with self.subTest(point=(x, y)):
                self.assertEqual(image.pixel(left + x, top + y), colour)
        # Lime is still the key: the screen behind shows through the margin.
        for x, y in [(3, 3), (496, 300), (250, 595), (5, 590)]:
            with self.subTest(point=(x, y)):
                self.assertEqual(image.pixel(left + x, top + y), self.before.pixel(left + x, top + y))
        # The rows stand at their fixed places, on the custom panel.
        self.assertGreaterEqual(image.count(left + 24, top + 288, 476, 22, h.BLUE_TEXT), 5, "no first row")
        self.close(run)

    def test_unusable_skins_leave_the_built_in_artwork(self):
        for ini in ["eight.ini", "text.ini", "cut.ini", "missing.ini", "folder.ini"]:
            with self.subTest(configuration=ini):
                run, (left, top, right, bottom), image = self.show(ini, "fallback-" + ini[:-4])
                self.assertEqual((right - left, bottom - top), (h.WINDOW_W, h.WINDOW_H))
                for x, y in [(40, 258), (40, 400), (324, 715)]:
                    self.assertEqual(image.pixel(left + x, top + y), h.PANEL, f"at {(x, y)}")
                self.assertEqual(image.pixel(left + 5, top + 5), self.before.pixel(left + 5, top + 5))
                # The built-in artwork's panel is blue under the bar: the bar is its glyphs on that blue.
                self.assertEqual(set(image.region(left + BAR[0], top + BAR[1], BAR[2], BAR[3])), {h.PANEL, h.OFF_GLYPH})
                self.close(run)

    def test_the_example_skin(self):
        run, (left, top, right, bottom), image = self.show("skin-example.ini", "example-sombre")
        self.assertEqual((right - left, bottom - top), (h.WINDOW_W, h.WINDOW_H))
        for x, y in [(40, 258), (324, 715), (600, 650)]:
            with self.subTest(point=(x, y)):
                self.assertEqual(image.pixel(left + x, top + y), SOMBRE_PANEL)
        self.assertEqual(image.pixel(left + 5, top + 5), self.before.pixel(left + 5, top + 5))
        self.assertGreater(image.count(left + 24, top + 200, 601, 29, SOMBRE_TITLE), 20, "the title in its colour")
        self.assertGreater(image.count(left + 24, top + 288, 601, 22, SOMBRE_ROW), 20, "the first row in its colour")
        # The tool bar on the skin's own pixels: its glyphs, and the artwork everywhere else (no blue box).
        with open(os.path.join(EXAMPLES, "skins", "sombre.bmp"), "rb") as f:
            skin = f.read()
        x0, y0, w, hh = BAR
        glyph = 0
        for y in range(y0, y0 + hh):
            for x in range(x0, x0 + w):
                shown = image.pixel(left + x, top + y)
                if shown == h.OFF_GLYPH:
                    glyph += 1
                else:
                    self.assertEqual(shown, bmp_pixel(skin, x, y), f"at {(x, y)}")
        self.assertGreater(glyph, 10, "the glyphs")
        self.close(run)

    def test_rows_take_the_configured_colours(self):
        s = SESSION
        record = r"C:\records\colours.jsonl"
        run = s.start_launcher(r"C:\menu", ["colours.ini"], env={"PROBE_RECORD": record})
        window = s.main_window(timeout=30)
        left, top = window["rect"][0], window["rect"][1]
        first, second = (left + 24, top + 288, 601, 22), (left + 24, top + 408, 601, 22)
        s.wait_screen(lambda im: im.count(*first, SOMBRE_ROW) > 20 and im.count(*second, SOMBRE_ROW) > 20, 10,
                      what="both rows at rest in CouleurLigne", save_as="colours-rest")
        s.move(left + 324, top + 419)
        image = s.wait_screen(lambda im: im.count(*second, SOMBRE_HOT) > 20, 5,
                              what="the row under the pointer in CouleurSurvol", save_as="colours-hot")
        self.assertEqual(image.count(*second, SOMBRE_ROW), 0)
        s.click(left + 324, top + 299)
        s.wait_records(record, 1)
        s.move(left + 40, top + 258)
        image = s.wait_screen(lambda im: im.count(*first, SOMBRE_LAUNCHED) > 20, 5,
                              what="the launched row in CouleurLancee", save_as="colours-launched")
        self.assertGreater(image.count(*second, SOMBRE_ROW), 20, "the other row back at rest")
        self.close(run)


h.session_module(globals(), "skin")
