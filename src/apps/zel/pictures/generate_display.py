#!/usr/bin/env python3
"""Draws the pictures of the Screen page: the device panel's view of a
keyboard around its display, and the tile of the display's own default
picture (a dark screen with the maker's mark and the status icons that the
firmware shows on it). Run it after changing a drawing; its output is
committed next to it."""

import math
import os

from generate import png

HERE = os.path.dirname(os.path.abspath(__file__))

CASE = (0x2B, 0x2D, 0x31)
CASE_EDGE = (0x45, 0x48, 0x4E)
KEYCAP = (0x3A, 0x3D, 0x42)
KEYCAP_TOP = (0x4A, 0x4E, 0x55)
BEZEL = (0x0E, 0x0F, 0x11)
ACCENT = (0xE4, 0x00, 0x3A)
SCREEN_TOP = (0x10, 0x18, 0x26)
SCREEN_BOTTOM = (0x1E, 0x2C, 0x4A)
WHITE = (0xEE, 0xEE, 0xEE)


class Canvas:
    """An RGBA picture with anti-aliased rounded rectangles and strokes."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        p = self.pixels[y * self.width + x]
        a = alpha + p[3] * (1 - alpha)
        for i in range(3):
            p[i] = (colour[i] * alpha + p[i] * p[3] * (1 - alpha)) / a if a > 0 else 0
        p[3] = a

    def rounded_rect(self, x0, y0, x1, y1, radius, colour, shade=None):
        """shade(y fraction) -> colour overrides colour per row."""
        for y in range(max(0, int(y0) - 1), min(self.height, int(y1) + 2)):
            row_colour = shade((y + 0.5 - y0) / max(1, y1 - y0)) if shade else colour
            for x in range(max(0, int(x0) - 1), min(self.width, int(x1) + 2)):
                px, py = x + 0.5, y + 0.5
                qx = max(x0 + radius - px, 0, px - (x1 - radius))
                qy = max(y0 + radius - py, 0, py - (y1 - radius))
                d = math.hypot(qx, qy) - radius
                self.blend(x, y, row_colour, max(0.0, min(1.0, 0.5 - d)))

    def segment(self, a, b, colour, width):
        (ax, ay), (bx, by) = a, b
        half = width / 2
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1e-9
        for y in range(int(min(ay, by) - half - 1), int(max(ay, by) + half + 2)):
            for x in range(int(min(ax, bx) - half - 1), int(max(ax, bx) + half + 2)):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
                d = math.hypot(px - (ax + t * dx), py - (ay + t * dy))
                self.blend(x, y, colour, max(0.0, min(1.0, half + 0.5 - d)))

    def rows(self):
        out = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                row += [int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))]
            out.append(row)
        return out

    def save(self, name):
        with open(os.path.join(HERE, "images", name), "wb") as out:
            out.write(png(self.width, self.height, self.rows()))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def default_screen(canvas, x0, y0, scale):
    """The display's default picture at (x0, y0), 240 x 135 times scale."""
    w, h = 240 * scale, 135 * scale
    canvas.rounded_rect(x0, y0, x0 + w, y0 + h, 2 * scale, None,
                        shade=lambda t: mix(SCREEN_TOP, SCREEN_BOTTOM, t))
    s = scale
    # The mark: a bold Z in the accent colour.
    cx, cy = x0 + 120 * s, y0 + 70 * s
    for a, b in (((-26, -22), (26, -22)), ((26, -22), (-26, 22)), ((-26, 22), (26, 22))):
        canvas.segment((cx + a[0] * s, cy + a[1] * s), (cx + b[0] * s, cy + b[1] * s), ACCENT, 9 * s)
    # Battery, top right.
    bx, by = x0 + 204 * s, y0 + 10 * s
    canvas.rounded_rect(bx, by, bx + 24 * s, by + 12 * s, 2 * s, WHITE)
    canvas.rounded_rect(bx + 1.5 * s, by + 1.5 * s, bx + 22.5 * s, by + 10.5 * s, 1.5 * s, SCREEN_TOP)
    canvas.rounded_rect(bx + 3 * s, by + 3 * s, bx + 17 * s, by + 9 * s, 1 * s, WHITE)
    canvas.rounded_rect(bx + 24 * s, by + 4 * s, bx + 26 * s, by + 8 * s, 0.5 * s, WHITE)
    # Connection bars, top left.
    for i in range(4):
        height = (4 + 3 * i) * s
        canvas.rounded_rect(x0 + (12 + 5 * i) * s, y0 + 22 * s - height, x0 + (15 + 5 * i) * s, y0 + 22 * s,
                            0.8 * s, WHITE)
    # Caps and layer indicators along the bottom.
    for i in range(3):
        canvas.rounded_rect(x0 + (96 + 18 * i) * s, y0 + 118 * s, x0 + (108 + 18 * i) * s, y0 + 122 * s, 2 * s,
                            ACCENT if i == 0 else mix(WHITE, SCREEN_BOTTOM, 0.5))


def write_default_display_image():
    canvas = Canvas(240, 135)
    default_screen(canvas, 0, 0, 1)
    canvas.save("default_display_image.png")


def write_display_view():
    width, height = 820, 460
    canvas = Canvas(width, height)
    # The keyboard's case, running on past the picture's bottom and sides.
    canvas.rounded_rect(-40, 40, width + 40, height + 60, 28, CASE_EDGE)
    canvas.rounded_rect(-36, 44, width + 36, height + 60, 25, CASE)
    # Keycaps around the display.
    key, gap = 58, 8
    screen_x0, screen_y0, screen_x1, screen_y1 = 190, 72, 630, 330
    for row in range(8):
        y = 78 + row * (key + gap)
        for col in range(-1, 14):
            x = 12 + col * (key + gap)
            if x + key > screen_x0 - 10 and x < screen_x1 + 10 and y < screen_y1 + 10:
                continue
            canvas.rounded_rect(x, y, x + key, y + key, 7, KEYCAP)
            canvas.rounded_rect(x + 6, y + 4, x + key - 6, y + key - 10, 6, KEYCAP_TOP)
    # The display: bezel, then the screen showing its default picture.
    canvas.rounded_rect(screen_x0, screen_y0, screen_x1, screen_y1, 12, BEZEL)
    default_screen(canvas, 220, 88, 1.6)
    canvas.save("display_view.png")


def main():
    write_default_display_image()
    write_display_view()


if __name__ == "__main__":
    main()
