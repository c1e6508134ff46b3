#!/usr/bin/env python3
"""Draws the launcher's artwork, tool-bar glyphs and icon into assets/, and
the example skin into examples/skins/.

assets/skin.bmp is the artwork as a picture; assets/skin.z is the same
pixels packed small, which is what launcher.exe embeds.

Python standard library only: the BMP, ICO and packed bytes are written
here; the packed artwork is deflated by zopfli when it is installed
(Debian's zopfli package: 9 % smaller, the same stream format), else by
zlib. The output is deterministic, so rerunning it leaves git clean.

assets/words.z is assets/words.txt packed (the launcher's own words besides
French); "python3 tools/make_assets.py words" packs only that.

Run:  python3 tools/make_assets.py
"""

import math
import os
import shutil
import subprocess
import tempfile
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
EXAMPLE_SKINS = os.path.join(ROOT, "examples", "skins")

# Fixed by the window: lime is the transparent key, the controls stand on
# the panel blue and read nothing else under them.
LIME = (0, 255, 0)
PANEL_BLUE = (48, 166, 221)

SKIN_W, SKIN_H = 648, 739

# Header band: pixels x 24..625, rows 0..143 (edges are pixel boundaries).
BAND = (24.0, 0.0, 626.0, 144.0)
BAND_RADIUS = 72.0  # fully rounded ends
# Emblem disc at the band's right end: last pixel column 646, last row 170.
DISC_C = (567.0, 91.0)
DISC_R = 80.0
# Panel: pixels x 23..624, rows 178..737.
PANEL = (23.0, 178.0, 625.0, 738.0)
PANEL_RADIUS = 22.0


# ---------------------------------------------------------------- helpers

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def smooth(t):
    t = clamp(t)
    return t * t * (3 - 2 * t)


def coverage(d):
    """Pixel coverage of a shape from its signed distance at the pixel centre."""
    return clamp(0.5 - d)


def sd_round_rect(px, py, rect, r):
    x0, y0, x1, y1 = rect
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def sd_circle(px, py, c, r):
    return math.hypot(px - c[0], py - c[1]) - r


def to_byte(c):
    return tuple(int(round(clamp(v, 0.0, 255.0))) for v in c)


def hex_colour(h):
    return ((h >> 16) & 255, (h >> 8) & 255, h & 255)


# ------------------------------------------------------------ stroke font
# Letters are polylines in em units (y down: cap top 0, baseline 1), drawn
# with round pens, so the wordmark needs no font renderer.

XH = 0.42  # x-height top


def arc(cx, cy, rx, ry, a0, a1, steps=None):
    if steps is None:
        steps = max(6, int(abs(a1 - a0) / 10))
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def _letters():
    bowl_r = (1 - XH) / 2
    bowl_cy = XH + bowl_r
    g = {}
    g["P"] = ([[(0, 1), (0, 0), (0.26, 0)] + arc(0.26, 0.275, 0.275, 0.275, -90, 90) + [(0.26, 0.55), (0, 0.55)]], 0.56)
    g["e"] = ([[(0.0, bowl_cy), (2 * bowl_r, bowl_cy)] + arc(bowl_r, bowl_cy, bowl_r, bowl_r, 0, -305)], 2 * bowl_r)
    g["l"] = ([[(0, -0.02), (0, 1)]], 0.0)
    g["o"] = ([arc(bowl_r, bowl_cy, bowl_r, bowl_r, 0, 360, 48)], 2 * bowl_r)
    g["r"] = ([[(0, 1), (0, XH)], [(0, bowl_cy)] + arc(0.26, bowl_cy, 0.26, bowl_r, 180, 285)], 0.30)
    g["i"] = ([[(0, XH), (0, 1)], [(0, 0.14), (0, 0.14)]], 0.0)
    g["n"] = ([[(0, 1), (0, XH)], [(0, bowl_cy)] + arc(0.235, bowl_cy, 0.235, bowl_r, 180, 360) + [(0.47, 1)]], 0.47)
    g["M"] = ([[(0, 1), (0, 0), (0.36, 0.72), (0.72, 0), (0.72, 1)]], 0.72)
    g["E"] = ([[(0.5, 0), (0, 0), (0, 1), (0.5, 1)], [(0, 0.5), (0.42, 0.5)]], 0.5)
    g["N"] = ([[(0, 1), (0, 0), (0.62, 1), (0.62, 0)]], 0.62)
    g["U"] = ([[(0, 0), (0, 0.66)] + arc(0.3, 0.66, 0.3, 0.34, 180, 0) + [(0.6, 0)]], 0.6)
    return g


LETTERS = _letters()


class Strokes:
    """A text laid out as pen segments in pixels, with a distance query."""

    def __init__(self, text, x, top, em, pen, spacing):
        self.half = pen / 2
        self.segments = []
        for ch in text:
            polylines, width = LETTERS[ch]
            for line in polylines:
                pts = [(x + px * em, top + py * em) for px, py in line]
                for a, b in zip(pts, pts[1:]):
                    self.segments.append((a, b))
            x += width * em + pen + spacing
        self.right = x - spacing
        pad = self.half + 4
        xs = [p[0] for s in self.segments for p in s]
        ys = [p[1] for s in self.segments for p in s]
        self.bbox = (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)
        # Bucket segments by 8-pixel cells so each query looks at a few only.
        self.buckets = {}
        for seg in self.segments:
            (ax, ay), (bx, by) = seg
            for cx in range(int((min(ax, bx) - pad) // 8), int((max(ax, bx) + pad) // 8) + 1):
                for cy in range(int((min(ay, by) - pad) // 8), int((max(ay, by) + pad) // 8) + 1):
                    self.buckets.setdefault((cx, cy), []).append(seg)

    def distance(self, px, py):
        """Signed distance to the pen outline (negative inside); large when far."""
        segs = self.buckets.get((int(px // 8), int(py // 8)))
        if not segs:
            return 99.0
        best = 1e9
        for (ax, ay), (bx, by) in segs:
            dx, dy = bx - ax, by - ay
            ll = dx * dx + dy * dy
            t = 0.0 if ll == 0 else clamp(((px - ax) * dx + (py - ay) * dy) / ll)
            ex, ey = px - ax - t * dx, py - ay - t * dy
            d = ex * ex + ey * ey
            if d < best:
                best = d
        return math.sqrt(best) - self.half


# ------------------------------------------------------------------ emblem
# An installation disc in a navy bezel with an amber "install" badge.
# Coordinates are relative to the emblem centre, in units of its radius.

SILVER = hex_colour(0xDCE3EE)
SHEEN = [hex_colour(0xA9C8FF), hex_colour(0xF2F4FF), hex_colour(0xD7B8F0),
         hex_colour(0xF6C6DC), hex_colour(0xF2F4FF), hex_colour(0x9FD0F5)]
HUB = hex_colour(0xB5BFCE)
HOLE = hex_colour(0x0A1633)
BADGE_HI = hex_colour(0xFFC247)
BADGE_LO = hex_colour(0xE8761C)


def sheen(angle):
    """Iridescent tint of the disc's surface, cycling twice round it."""
    t = (angle / (2 * math.pi) * 2) % 1.0 * len(SHEEN)
    i = int(t)
    f = smooth(t - i)
    return mix(SHEEN[i], SHEEN[(i + 1) % len(SHEEN)], f)


def emblem(u, v, px, theme):
    """Colour and coverage of the emblem at (u, v); px is one pixel in units."""
    r = math.hypot(u, v)
    if r > 1.0 + px:
        return None, 0.0
    cover = coverage((r - 1.0) / px)
    # Bezel: lit from the top left.
    light = clamp(0.5 - 0.5 * (u + v) / 1.414)
    col = mix(theme.bezel_lo, theme.bezel_hi, light)
    rim = coverage((abs(r - 0.985) - 0.012) / px)  # thin bright outer lip
    col = mix(col, theme.bezel_lip, rim * 0.8)
    inner = coverage((abs(r - 0.875) - 0.01) / px)  # shadow line inside the bezel
    col = mix(col, theme.bezel_shadow, inner * 0.9)

    # The disc itself.
    disc = coverage((r - 0.86) / px)
    if disc > 0:
        ang = math.atan2(v, u)
        d = sheen(ang + 0.6)
        base = mix(SILVER, d, 0.55)
        # Broad highlight on the top left, darker at the bottom right.
        base = mix(base, (255, 255, 255), 0.35 * smooth(1.0 - math.hypot(u + 0.35, v + 0.45) / 0.6))
        base = mix(base, hex_colour(0x7D8AA3), 0.28 * smooth((u + v) / 1.2))
        # Data area edge, clear inner ring, hub and hole.
        edge = coverage((abs(r - 0.83) - 0.006) / px)
        base = mix(base, hex_colour(0xA6B2C6), edge * 0.7)
        clear = coverage((r - 0.30) / px)
        base = mix(base, mix(hex_colour(0xE9EEF6), hex_colour(0xC6D0DE), smooth(r / 0.3)), clear)
        hub = coverage((r - 0.21) / px)
        base = mix(base, mix(HUB, hex_colour(0xE2E8F0), light), hub)
        hole = coverage((r - 0.085) / px)
        base = mix(base, HOLE, hole)
        col = mix(col, base, disc)

    # Badge with a downward arrow, lower left on the disc.
    bu, bv = u + 0.50, v - 0.50
    br = math.hypot(bu, bv)
    badge_r = 0.28
    shadow = clamp(1.0 - (br - badge_r) / 0.07) * 0.45 if br < badge_r + 0.07 else 0.0
    col = mix(col, theme.badge_shadow, shadow)
    badge = coverage((br - badge_r) / px)
    if badge > 0:
        bcol = mix(BADGE_LO, BADGE_HI, clamp(0.5 - bv / (2 * badge_r) - bu / (4 * badge_r)))
        ring = coverage((abs(br - badge_r + 0.02) - 0.012) / px)
        bcol = mix(bcol, hex_colour(0xFFE3A6), ring * 0.8)
        # Arrow pointing down into a tray, white.
        shaft = max(abs(bu) - 0.042, abs(bv + 0.085) - 0.085)
        head = max(-(bv + 0.02), (bv + abs(bu) - 0.115) / 1.414)
        tray = max(abs(bu) - 0.15, abs(bv - 0.165) - 0.022)
        arrow = min(shaft, head, tray)
        a = coverage(arrow / px)
        bcol = mix(bcol, (255, 255, 255), a)
        col = mix(col, bcol, badge)
    return col, cover


# ------------------------------------------------------------------- skin

class Theme:
    """The colours of one skin; the shapes are the same for every theme."""

    def __init__(self, **colours):
        self.__dict__.update(colours)


# The built-in artwork: a navy band and the panel blue the controls expect.
BUILT_IN = Theme(
    band_left=hex_colour(0x0A1F4D), band_right=hex_colour(0x1F6FB5),
    band_lip=hex_colour(0x6FB6EC), band_shadow=hex_colour(0x050E24), word_top=(255, 255, 255),
    word_bottom=hex_colour(0xCFE6FA), word_shadow=hex_colour(0x040C22), tagline=hex_colour(0x9ECDF2),
    bezel_hi=hex_colour(0x3A6FB8), bezel_lo=hex_colour(0x0B1E45), bezel_lip=hex_colour(0x8FC4F0),
    bezel_shadow=hex_colour(0x061230), badge_shadow=hex_colour(0x081530),
    panel=PANEL_BLUE, panel_frame=None, tool_plate=None)

# The example skin "sombre": an espresso band with a copper wordmark over a
# copper panel, dark enough for white and light enough for the rows' blue.
SOMBRE = Theme(
    band_left=hex_colour(0x1B120E), band_right=hex_colour(0x4A2C1C),
    band_lip=hex_colour(0xC9854A), band_shadow=hex_colour(0x0C0604), word_top=hex_colour(0xFFE2B8),
    word_bottom=hex_colour(0xE39A55), word_shadow=hex_colour(0x090403), tagline=hex_colour(0xD9A06A),
    bezel_hi=hex_colour(0x9A5B32), bezel_lo=hex_colour(0x2A160C), bezel_lip=hex_colour(0xF0C08A),
    bezel_shadow=hex_colour(0x140904), badge_shadow=hex_colour(0x120804),
    panel=hex_colour(0xCE8A4E), panel_frame=hex_colour(0x7A4424), tool_plate=hex_colour(0x2E180C))


def band_colour(x, y, theme):
    """The band's own colour: dark to light from the left, glossed on the top half."""
    t = clamp((x - BAND[0]) / (BAND[2] - BAND[0]))
    col = mix(theme.band_left, theme.band_right, smooth(t * 0.9 + 0.1 * (y / 144.0)))
    # Gloss: a soft lighter sheet over the upper part.
    gloss = 0.16 * (1.0 - smooth(y / 70.0))
    col = mix(col, (255, 255, 255), gloss)
    # Inner lip along the band's outline.
    e = -sd_round_rect(x, y, BAND, BAND_RADIUS)
    col = mix(col, theme.band_lip, 0.55 * coverage(abs(e - 2.0) - 0.6))
    # Shadow the emblem casts on the band.
    dd = sd_circle(x, y, (DISC_C[0] - 3, DISC_C[1] + 4), DISC_R)
    col = mix(col, theme.band_shadow, 0.5 * clamp(1.0 - dd / 10.0))
    return col


def panel_colour(px, py, theme):
    """The panel: one plain colour, with an optional frame along its edge and
    a plate behind the tool bar (x 535..609 with "Retour", rows 184..207), dark
    enough for the grey glyphs (3:1 at least), both kept clear of the title's
    text and the rows."""
    if theme.panel_frame is None:
        return theme.panel
    e = -sd_round_rect(px, py, PANEL, PANEL_RADIUS)  # depth inside the panel
    plate = sd_round_rect(px, py, (531.0, 181.0, 614.0, 211.0), 6.0)
    if plate <= 0:
        return to_byte(mix(theme.tool_plate, theme.panel, coverage(-plate - 1.0)))
    return to_byte(mix(theme.panel, theme.panel_frame, coverage(abs(e - 2.5) - 1.0)))


def draw_skin(theme):
    word = Strokes("Pelorin", 70.0, 30.0, 62.0, 8.5, 5.0)
    tag = Strokes("MENU", 74.0, 108.0, 14.0, 2.2, 9.0)
    accent_x0, accent_x1 = tag.right + 14, word.right - 4

    rows = []
    for y in range(SKIN_H):
        row = bytearray()
        py = y + 0.5
        for x in range(SKIN_W):
            px = x + 0.5
            in_band = sd_round_rect(px, py, BAND, BAND_RADIUS) <= 0
            in_disc = sd_circle(px, py, DISC_C, DISC_R) <= 0
            in_panel = sd_round_rect(px, py, PANEL, PANEL_RADIUS) <= 0
            if in_panel:
                c = panel_colour(px, py, theme)
            elif in_band or in_disc:
                col = band_colour(px, py, theme)
                # Wordmark with a soft shadow.
                if word.bbox[0] <= px <= word.bbox[2] + 4 and word.bbox[1] <= py <= word.bbox[3] + 4:
                    ds = word.distance(px - 2.0, py - 3.0)
                    col = mix(col, theme.word_shadow, 0.45 * clamp(1.0 - ds / 4.0))
                    dw = word.distance(px, py)
                    t = clamp((py - word.bbox[1]) / (word.bbox[3] - word.bbox[1]))
                    col = mix(col, mix(theme.word_top, theme.word_bottom, t), coverage(dw))
                if tag.bbox[0] <= px <= tag.bbox[2] and tag.bbox[1] <= py <= tag.bbox[3]:
                    col = mix(col, theme.tagline, coverage(tag.distance(px, py)))
                # A thin accent rule after the tagline, fading out to the right.
                if accent_x0 <= px <= accent_x1:
                    k = 1.0 - (px - accent_x0) / (accent_x1 - accent_x0)
                    col = mix(col, theme.tagline, 0.9 * k * coverage(abs(py - 115.0) - 0.7))
                u, v = (px - DISC_C[0]) / DISC_R, (py - DISC_C[1]) / DISC_R
                ecol, ecover = emblem(u, v, 1.0 / DISC_R, theme)
                if ecol is not None:
                    # Outside the band the emblem is the only colour: no blend into lime.
                    col = mix(col, ecol, 1.0 if not in_band else ecover)
                c = to_byte(col)
            else:
                c = LIME
            row += bytes(c)
        rows.append(row)
    return rows


# ------------------------------------------------------------------ glyphs

GLYPH = 18
DARK_GREY = (64, 64, 64)
LIGHT_GREY = (220, 220, 220)
OFF_INK, OFF_PAPER = (119, 119, 119), PANEL_BLUE
ON_INK, ON_PAPER = (42, 141, 212), (205, 230, 247)


def minimise_mark(x, y):
    return 5 <= x <= 12 and 11 <= y <= 12


def close_mark(x, y):
    # Two diagonals drawn with a 2-pixel pen, 9 x 8 pixels.
    a, b = x - 5, y - 5
    return 0 <= a <= 8 and 0 <= b <= 7 and (a - b in (0, 1) or a + b in (7, 8))


def back_mark(x, y):
    # A left arrow in the close cross's 9 x 8 box: a 2-pixel shaft, and a head
    # of two diagonals drawn with the same 2-pixel pen.
    a, b = x - 5, y - 5
    if not (0 <= a <= 8 and 0 <= b <= 7):
        return False
    away = 3 - b if b <= 3 else b - 4  # rows from the arrow's middle
    return b in (3, 4) or a - away in (0, 1)


def glyph_strip(panel_ink, panel_paper):
    # Glyph 4 ("Retour") comes after the four others, which keep their places.
    marks = [(minimise_mark, LIGHT_GREY, DARK_GREY), (close_mark, LIGHT_GREY, DARK_GREY),
             (minimise_mark, panel_ink, panel_paper), (close_mark, panel_ink, panel_paper),
             (back_mark, panel_ink, panel_paper)]
    rows = []
    for y in range(GLYPH):
        row = bytearray()
        for mark, ink, paper in marks:
            for x in range(GLYPH):
                row += bytes(ink if mark(x, y) else paper)
        rows.append(row)
    return rows


# ------------------------------------------------------------------- files

def bmp_bytes(rows):
    """24-bit bottom-up BMP from top-down rows of RGB bytes."""
    h = len(rows)
    w = len(rows[0]) // 3
    stride = (w * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        bgr = bytearray(len(row))
        bgr[0::3], bgr[1::3], bgr[2::3] = row[2::3], row[1::3], row[0::3]
        pixels += bgr + bytes(stride - len(bgr))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


# The packed skin the launcher embeds: "SKZ3", width and height (32-bit
# little-endian), a map of the rows that repeat the row before them (one bit
# per row of the BMP's bottom-up pixel array, rows padded to 4 bytes; bit
# y % 8 of byte y // 8), then a zlib stream of the other rows, each byte
# minus its Paeth prediction (PNG's filter: of the byte three before it, the
# byte above and the one above that, the nearest to left + above - corner;
# zero where there is none). The panel's rows repeat one another: the
# launcher copies those instead of inflating them, which unpacks the artwork
# about three times faster; the prediction turns the plain areas and the
# smooth gradients into runs of small numbers, which deflate packs well.
PACKED_MAGIC = b"SKZ3"


def paeth(left, above, corner):
    guess = left + above - corner
    to_left, to_above, to_corner = abs(guess - left), abs(guess - above), abs(guess - corner)
    if to_left <= to_above and to_left <= to_corner:
        return left
    return above if to_above <= to_corner else corner


def paeth_residuals(row, before):
    out = bytearray(len(row))
    for i, value in enumerate(row):
        left = row[i - 3] if i >= 3 else 0
        above = before[i] if before else 0
        corner = before[i - 3] if before and i >= 3 else 0
        out[i] = (value - paeth(left, above, corner)) & 255
    return bytes(out)


def packed_skin(bmp):
    offset, = struct.unpack_from("<I", bmp, 10)
    w, h = struct.unpack_from("<ii", bmp, 18)
    stride = (w * 3 + 3) & ~3
    rows = [bmp[offset + y * stride:offset + (y + 1) * stride] for y in range(h)]
    repeats = bytearray((h + 7) // 8)
    stored = bytearray(paeth_residuals(rows[0], None))
    for y in range(1, h):
        if rows[y] == rows[y - 1]:
            repeats[y // 8] |= 1 << (y % 8)
        else:
            stored += paeth_residuals(rows[y], rows[y - 1])
    return PACKED_MAGIC + struct.pack("<II", w, h) + bytes(repeats) + deflated(bytes(stored))


def deflated(data):
    """A zlib stream of data: zopfli's when it is installed (the same format, about 9 % smaller for the
    artwork, and launcher.exe must stay small), else zlib's at level 9."""
    zopfli = shutil.which("zopfli")
    if not zopfli:
        return zlib.compress(data, 9)
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "pixels")
        with open(raw, "wb") as f:
            f.write(data)
        return subprocess.run([zopfli, "--zlib", "--i50", "-c", raw], check=True, capture_output=True).stdout


# The standard 16-colour palette, in its usual order.
PALETTE16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
             (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
             (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


ICON_ARROW = ["..#..", "..#..", "..#..", "#####", ".###.", "..#.."]


def icon_index(x, y):
    """Palette index of icon pixel (x, y), or None where it is transparent.

    At 32 x 32 in 16 colours the emblem is drawn region by region rather
    than reduced from the large one, which only gives speckles.
    """
    navy, silver, grey, red, yellow, blue, aqua, white, black = 4, 7, 8, 9, 11, 12, 14, 15, 0
    dx, dy = x + 0.5 - 16, y + 0.5 - 16
    r = math.hypot(dx, dy) / 16
    if r > 1.0:
        return None
    bx, by = x - 9, y - 23  # the badge is centred on pixel (9, 23)
    br = math.hypot(bx, by)
    if br <= 5.3:
        if -2 <= bx <= 2 and -3 <= by <= 2 and ICON_ARROW[by + 3][bx + 2] == "#":
            return navy
        return red if br > 4.4 else yellow
    lit = (dx + dy) / 16
    if r > 0.92:
        return navy
    if r > 0.78:
        return blue if lit < -0.35 else navy
    if r > 0.30:
        ang = math.degrees(math.atan2(dy, dx))
        for centre in (-130, 50):
            off = (ang - centre + 180) % 360 - 180
            if abs(off) < 16:
                return white
            if 16 <= off < 30:
                return aqua
        return grey if lit > 0.55 else silver
    if r > 0.20:
        return white
    return grey if r > 0.12 else black


def icon_bytes():
    """A 32x32, 4-bit icon of the emblem with its AND mask."""
    n = 32
    indices = [[icon_index(x, y) for x in range(n)] for y in range(n)]
    opaque = [[i is not None for i in row] for row in indices]
    indices = [[0 if i is None else i for i in row] for row in indices]
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(n)):
        for x in range(0, n, 2):
            xor.append(indices[y][x] << 4 | indices[y][x + 1])
        bits = 0
        for x in range(n):
            bits = bits << 1 | (0 if opaque[y][x] else 1)
        mask += struct.pack(">I", bits)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE16)
    info = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = info + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", n, n, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def check_no_green_fringe(rows):
    """Every drawn pixel stays well away from the key colour."""
    for y, row in enumerate(rows):
        for x in range(len(row) // 3):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            if (r, g, b) != LIME and g - max(r, b) > 40:
                raise SystemExit(f"greenish pixel {r, g, b} at {x},{y}")


# ------------------------------------------------------------------ words
# assets/words.txt holds the launcher's own words besides French, one
# section per language, each word under its name in platform/OwnWordList.h.
WORDS_MAGIC = b"WDZ1"
WORD_LIST = os.path.join(ROOT, "platform", "OwnWordList.h")


def word_names():
    """The names of OwnWordList.h in its order, and their French texts' placeholders."""
    import re
    names = []
    for line in open(WORD_LIST, encoding="ascii"):
        m = re.match(r"OWN_WORD\((\w+), (.*)\)\s*$", line)
        if m:
            names.append((m.group(1), placeholders(m.group(2))))
    return names


def placeholders(text):
    import re
    return sorted(re.findall(r"%[1-9]", text))


def read_words(path):
    """{language: [(name, text)]} in file order."""
    languages, current = {}, None
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\r\n")
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            current = languages.setdefault(line[1:-1], [])
        elif "=" in line and current is not None:
            name, text = line.split("=", 1)
            current.append((name, text))
        else:
            raise SystemExit(f"{path}:{number}: neither a [language] nor a name=text line")
    return languages


def packed_words(path=os.path.join(ASSETS, "words.txt")):
    """WDZ1, then deflated: per language its tag and its texts in the list's order, each ending in a NUL."""
    names = word_names()
    out = bytearray()
    for language, words in read_words(path).items():
        if [n for n, _ in words] != [n for n, _ in names]:
            raise SystemExit(f"{path}: [{language}] does not have every word of OwnWordList.h in its order")
        for (name, text), (_, french) in zip(words, names):
            if placeholders(text) != french:
                raise SystemExit(f"{path}: [{language}] {name} has other placeholders than the French")
        out += language.encode("ascii") + b"\0"
        for _, text in words:
            out += text.encode("latin-1") + b"\0"
    return WORDS_MAGIC + deflated(bytes(out))


def write(name, data, folder=ASSETS):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    write("words.z", packed_words())
    if sys.argv[1:] == ["words"]:  # only the words: the pictures take a while
        return
    skin = draw_skin(BUILT_IN)
    check_no_green_fringe(skin)
    skin_bmp = bmp_bytes(skin)
    write("skin.bmp", skin_bmp)  # the viewable source of skin.z
    write("skin.z", packed_skin(skin_bmp))
    sombre = draw_skin(SOMBRE)
    check_no_green_fringe(sombre)
    write("sombre.bmp", bmp_bytes(sombre), EXAMPLE_SKINS)
    # The strips as pictures, and packed as the artwork is, which launcher.exe embeds.
    for name, ink, paper in (("glyphs_off", OFF_INK, OFF_PAPER), ("glyphs_on", ON_INK, ON_PAPER)):
        strip = bmp_bytes(glyph_strip(ink, paper))
        write(name + ".bmp", strip)
        write(name + ".z", packed_skin(strip))
    write("launcher.ico", icon_bytes())


if __name__ == "__main__":
    main()
