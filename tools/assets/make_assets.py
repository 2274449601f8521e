#!/usr/bin/env python3
"""Draws the updater's own images, cursors and icon into Flashwright/Resources.

    tools/assets/make_assets.py [output folder]

Everything is drawn here from simple shapes (no image library needed: the PNG, CUR and ICO
files are written with zlib and struct), so the files can be remade and changed by editing
this script. The output is deterministic: running it twice gives the same bytes.

Images (PNG, 8-bit RGBA):
  background.png  432 x 295  the window's background
  device.png      345 x 154  the device picture: a DJ controller seen from above; its lower
                             strip stays clear for the device-name and version lines, and the
                             panel in its middle holds the picture's caption
  buttons.png      80 x 75   five 80 x 15 button faces: normal, focused, disabled, on, on and focused
  progress.png    422 x 32   the progress bar's track
  menu.png         48 x 16   check mark on a plain row, check mark on a selected row, sub-menu arrow
Cursors (CUR, 32 x 32, 32-bit): dropmove.cur (102), dropcopy.cur (103).
Icon (ICO, 16 x 16 and 32 x 32, 32-bit): updater.ico (128).
"""

import math
import os
import struct
import sys
import zlib


class Canvas:
    """An RGBA image of floats (0..1, straight alpha) with anti-aliased shapes drawn over it."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(fill) for _ in range(width * height)]

    def blend(self, x, y, color, coverage):
        if coverage <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = color
        a *= min(coverage, 1.0)
        dst = self.pixels[y * self.width + x]
        out_a = a + dst[3] * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = (c * a + dst[i] * dst[3] * (1 - a)) / out_a
        dst[3] = out_a

    def shape(self, bounds, distance, color):
        """Fills where the signed distance (pixel centres, negative inside) is below 0."""
        x0, y0, x1, y1 = bounds
        for y in range(max(0, int(y0) - 1), min(self.height, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0) - 1), min(self.width, int(math.ceil(x1)) + 1)):
                d = distance(x + 0.5, y + 0.5)
                paint = color(x + 0.5, y + 0.5) if callable(color) else color
                self.blend(x, y, paint, 0.5 - d)

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        r = min(radius, (x1 - x0) / 2, (y1 - y0) / 2)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

        def distance(px, py):
            qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
            return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

        self.shape((x0, y0, x1, y1), distance, color)

    def circle(self, cx, cy, radius, color):
        self.shape((cx - radius, cy - radius, cx + radius, cy + radius),
                   lambda px, py: math.hypot(px - cx, py - cy) - radius, color)

    def ring(self, cx, cy, radius, width, color):
        self.shape((cx - radius, cy - radius, cx + radius, cy + radius),
                   lambda px, py: abs(math.hypot(px - cx, py - cy) - (radius - width / 2)) - width / 2, color)

    def line(self, x0, y0, x1, y1, width, color):
        def distance(px, py):
            vx, vy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((px - x0) * vx + (py - y0) * vy) / (vx * vx + vy * vy)))
            return math.hypot(px - (x0 + t * vx), py - (y0 + t * vy)) - width / 2

        pad = width
        self.shape((min(x0, x1) - pad, min(y0, y1) - pad, max(x0, x1) + pad, max(y0, y1) + pad), distance, color)

    def polygon(self, points, color, grow=0.0):
        """A convex polygon, points clockwise as seen on screen, grown outwards by `grow` pixels."""
        edges = list(zip(points, points[1:] + points[:1]))

        def distance(px, py):
            outside = -1e9
            for (ax, ay), (bx, by) in edges:
                nx, ny = by - ay, ax - bx
                length = math.hypot(nx, ny)
                outside = max(outside, ((px - ax) * nx + (py - ay) * ny) / length)
            return outside - grow

        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape((min(xs) - grow, min(ys) - grow, max(xs) + grow, max(ys) + grow), distance, color)

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                self.pixels[(top + y) * self.width + left + x] = list(other.pixels[y * other.width + x])

    def rgba_rows(self):
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                for c in self.pixels[y * self.width + x]:
                    row.append(max(0, min(255, int(round(c * 255)))))
            yield bytes(row)


def rgb(hex_color, alpha=1.0):
    return ((hex_color >> 16 & 255) / 255, (hex_color >> 8 & 255) / 255, (hex_color & 255) / 255, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def vertical(top, bottom, y0, y1):
    return lambda px, py: mix(top, bottom, min(1.0, max(0.0, (py - y0) / max(1.0, y1 - y0))))


# ---- File formats ----

def png_bytes(canvas):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in canvas.rgba_rows())
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def dib_bytes(canvas):
    """A 32-bit BGRA device-independent bitmap as icon and cursor entries hold it: rows bottom-up,
    twice the height in the header, followed by the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = list(canvas.rgba_rows())
    colour = bytearray()
    for row in reversed(rows):
        for i in range(0, len(row), 4):
            r, g, b, a = row[i:i + 4]
            colour += bytes((b, g, r, a))
    mask_stride = ((canvas.width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(canvas.width):
            if row[x * 4 + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def icon_file_bytes(kind, entries):
    """kind 1 an icon, 2 a cursor; entries (canvas, hotspot x, hotspot y)."""
    directory = struct.pack("<HHH", 0, kind, len(entries))
    images = [dib_bytes(canvas) for canvas, _, _ in entries]
    offset = 6 + 16 * len(entries)
    for (canvas, hx, hy), image in zip(entries, images):
        planes_or_x, bits_or_y = (1, 32) if kind == 1 else (hx, hy)
        directory += struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256, 0, 0, planes_or_x, bits_or_y,
                                 len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


# ---- The palette ----

INK = rgb(0x101418)
PANEL = rgb(0x23282E)
PANEL_LIGHT = rgb(0x3A424B)
STEEL = rgb(0x5B6570)
ACCENT = rgb(0x2FA8E0)
ACCENT_DARK = rgb(0x1B6E96)
WHITE = rgb(0xF2F5F7)


# ---- Images ----

def background():
    canvas = Canvas(432, 295)
    canvas.rounded_rect(0, 0, 432, 295, 0, vertical(rgb(0x2C333A), rgb(0x15191D), 0, 295))
    canvas.rounded_rect(0, 24, 432, 25, 0, rgb(0x000000, 0.5))  # shadow under the menu bar
    return canvas


def knob(canvas, cx, cy, radius, angle):
    canvas.circle(cx, cy + 1, radius, rgb(0x000000, 0.45))
    canvas.circle(cx, cy, radius, vertical(rgb(0x59636E), rgb(0x262B31), cy - radius, cy + radius))
    canvas.ring(cx, cy, radius, 1.0, rgb(0x0B0D10, 0.8))
    canvas.line(cx, cy, cx + math.sin(angle) * (radius - 2), cy - math.cos(angle) * (radius - 2), 1.4, WHITE)


def jog_wheel(canvas, cx, cy):
    canvas.circle(cx, cy + 2, 41, rgb(0x000000, 0.5))
    canvas.circle(cx, cy, 40, vertical(rgb(0x3E4650), rgb(0x14171B), cy - 40, cy + 40))
    canvas.ring(cx, cy, 40, 2.0, ACCENT)
    for i in range(24):  # grip ridges
        a = i * math.pi / 12
        canvas.line(cx + math.cos(a) * 31, cy + math.sin(a) * 31, cx + math.cos(a) * 36, cy + math.sin(a) * 36, 1.2,
                    rgb(0x6A747F, 0.8))
    canvas.circle(cx, cy, 24, vertical(rgb(0x2A3036), rgb(0x1A1E22), cy - 24, cy + 24))
    canvas.ring(cx, cy, 24, 1.0, rgb(0x000000, 0.7))
    canvas.circle(cx, cy, 5, STEEL)
    canvas.line(cx, cy - 22, cx, cy - 12, 2.0, WHITE)


def fader(canvas, x, y0, y1, position):
    canvas.rounded_rect(x - 1.5, y0, x + 1.5, y1, 1.5, INK)
    cap_y = y0 + (y1 - y0) * position
    canvas.rounded_rect(x - 6, cap_y - 3, x + 6, cap_y + 3, 1.5, vertical(rgb(0xC9D0D6), rgb(0x7D8791), cap_y - 3,
                                                                          cap_y + 3))
    canvas.line(x - 5, cap_y, x + 5, cap_y, 1.0, INK)


def pad(canvas, x, y, lit):
    canvas.rounded_rect(x, y, x + 12, y + 9, 2, ACCENT if lit else rgb(0x343B43))
    canvas.rounded_rect(x + 1, y + 1, x + 11, y + 3, 1, rgb(0xFFFFFF, 0.18))


def device():
    canvas = Canvas(345, 154)
    # The body, with a soft shadow; the strip below it carries the device-name and version lines.
    canvas.rounded_rect(8, 7, 339, 104, 12, rgb(0x000000, 0.45))
    canvas.rounded_rect(6, 4, 339, 101, 12, vertical(rgb(0x4A535D), rgb(0x262B31), 4, 101))
    canvas.rounded_rect(9, 7, 336, 98, 10, vertical(rgb(0x343B43), rgb(0x1E2227), 7, 98))
    canvas.rounded_rect(14, 5, 331, 6, 0, rgb(0xFFFFFF, 0.2))  # top edge highlight
    jog_wheel(canvas, 66, 52)
    jog_wheel(canvas, 279, 52)
    # Mixer: two channels of knobs and faders around the centre panel.
    canvas.rounded_rect(118, 12, 227, 94, 6, rgb(0x15181C, 0.85))
    for column, x in enumerate((131, 148, 197, 214)):
        for row, y in enumerate((22, 38)):
            knob(canvas, x, y, 6, -2.2 + 0.9 * ((column + row * 2) % 5))
    fader(canvas, 127, 50, 88, 0.35)
    fader(canvas, 218, 50, 88, 0.6)
    # The caption panel (the picture's text lies over it) and the crossfader below it.
    canvas.rounded_rect(137, 58, 208, 81, 3, INK)
    canvas.rounded_rect(138, 59, 207, 61, 1, rgb(0x2FA8E0, 0.5))
    canvas.rounded_rect(150, 87, 195, 91, 2, INK)
    canvas.rounded_rect(167, 84, 178, 94, 2, vertical(rgb(0xC9D0D6), rgb(0x7D8791), 84, 94))
    # Performance pads under each jog wheel's outer side, and transport buttons.
    for i, x in enumerate((14, 28)):
        pad(canvas, x, 84, i == 0)
    for i, x in enumerate((305, 319)):
        pad(canvas, x, 84, i == 1)
    for x in (98, 247):
        canvas.circle(x, 86, 6, rgb(0x1E2227))
        canvas.ring(x, 86, 6, 1.5, ACCENT)
    canvas.polygon([(96, 83), (101, 86), (96, 89)], ACCENT)
    canvas.rounded_rect(244, 83, 250, 89, 0.5, ACCENT)
    return canvas


def button_face(on, focused, disabled):
    canvas = Canvas(80, 15)
    if disabled:
        top, bottom, border, glow = rgb(0x3A4047), rgb(0x30353B), rgb(0x23272C), None
    elif on:
        top, bottom, border, glow = rgb(0x3AB4EA), rgb(0x1B6E96), rgb(0x0F4560), None
    else:
        top, bottom, border, glow = rgb(0x5C6772), rgb(0x343B43), rgb(0x15191D), None
    if focused:
        glow = rgb(0x8FD8FF)
    canvas.rounded_rect(0, 0, 80, 15, 4, border)
    canvas.rounded_rect(1, 1, 79, 14, 3, vertical(top, bottom, 1, 14))
    canvas.rounded_rect(3, 1, 77, 2, 0, rgb(0xFFFFFF, 0.25 if not disabled else 0.08))
    if glow:
        canvas.shape((0, 0, 80, 15), lambda px, py: abs(max(abs(px - 40) - 39.5, abs(py - 7.5) - 7) + 0.5) - 0.6, glow)
    return canvas


def buttons():
    canvas = Canvas(80, 75)
    faces = [(False, False, False), (False, True, False), (False, False, True), (True, False, False),
             (True, True, False)]
    for row, face in enumerate(faces):
        canvas.paste(button_face(*face), 0, row * 15)
    return canvas


def progress_track():
    canvas = Canvas(422, 32)
    canvas.rounded_rect(0, 0, 422, 32, 5, rgb(0x0B0D10))
    canvas.rounded_rect(1, 1, 421, 31, 4, vertical(rgb(0x15191D), rgb(0x262B31), 1, 31))
    canvas.rounded_rect(4, 30, 418, 31, 0, rgb(0xFFFFFF, 0.08))
    return canvas


def check_mark(canvas, left, color):
    canvas.line(left + 3.5, 8.5, left + 6.5, 11.5, 2.0, color)
    canvas.line(left + 6.5, 11.5, left + 12.5, 4.5, 2.0, color)


def menu_images():
    canvas = Canvas(48, 16)
    check_mark(canvas, 0, rgb(0xDDE3E8))
    check_mark(canvas, 16, WHITE)
    canvas.polygon([(37, 4), (42, 8), (37, 12)], rgb(0xDDE3E8))
    return canvas


# ---- Cursors and icon ----

def arrow(canvas):
    """The pointer arrow, tip at (1, 1): white with a black rim, drawn as two convex pieces."""
    pieces = ([(1.5, 1.5), (13, 13), (1.5, 18)], [(5.5, 13.5), (8.5, 12.5), (12.5, 20.5), (9.5, 21.5)])
    for grow, color in ((1.0, rgb(0x000000)), (0.0, rgb(0xFFFFFF))):
        for piece in pieces:
            canvas.polygon(piece, color, grow)


def drop_cursor(copy):
    canvas = Canvas(32, 32)
    arrow(canvas)
    canvas.rounded_rect(14, 20, 28, 30, 1.5, rgb(0x000000))
    canvas.rounded_rect(15, 21, 27, 29, 1, rgb(0xFFFFFF))
    if copy:
        canvas.rounded_rect(20, 22, 22, 28, 0, rgb(0x000000))
        canvas.rounded_rect(18, 24, 24, 26, 0, rgb(0x000000))
    else:
        canvas.rounded_rect(17, 23, 25, 24, 0, rgb(0x000000))
        canvas.rounded_rect(17, 26, 25, 27, 0, rgb(0x000000))
    return canvas


def icon(size):
    canvas = Canvas(size, size)
    s = size / 32
    canvas.rounded_rect(1 * s, 6 * s, 31 * s, 26 * s, 4 * s, vertical(rgb(0x4A535D), rgb(0x262B31), 6 * s, 26 * s))
    canvas.circle(10 * s, 16 * s, 7 * s, INK)
    canvas.ring(10 * s, 16 * s, 7 * s, 1.5 * s, ACCENT)
    canvas.circle(22 * s, 16 * s, 7 * s, INK)
    canvas.ring(22 * s, 16 * s, 7 * s, 1.5 * s, ACCENT)
    canvas.line(16 * s, 22 * s, 16 * s, 9 * s, 2.5 * s, WHITE)
    canvas.polygon([(12 * s, 12 * s), (16 * s, 7 * s), (20 * s, 12 * s)], WHITE)
    return canvas


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Flashwright", "Resources")
    files = {
        "background.png": png_bytes(background()),
        "device.png": png_bytes(device()),
        "buttons.png": png_bytes(buttons()),
        "progress.png": png_bytes(progress_track()),
        "menu.png": png_bytes(menu_images()),
        "dropmove.cur": icon_file_bytes(2, [(drop_cursor(False), 1, 1)]),
        "dropcopy.cur": icon_file_bytes(2, [(drop_cursor(True), 1, 1)]),
        "updater.ico": icon_file_bytes(1, [(icon(16), 0, 0), (icon(32), 0, 0)]),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
