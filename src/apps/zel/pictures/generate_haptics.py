#!/usr/bin/env python3
"""Draws the pictures of the Haptics screen: the two tick-shape icons and the
help dialog's pictures of a round tick, a sharp tick and the mouse's wheel, in
the light and the dark theme. Run it after changing a drawing; its output is
committed next to it."""

import math
import os

from generate import png, write_svg

HERE = os.path.dirname(os.path.abspath(__file__))

# Tinted by the button, so one colour serves every state.
SHAPE_ICONS = {
    "round_shape": '<path d="M3 24h5c2 0 3-16 8-16s6 16 8 16h5" fill="none" stroke="#000000" '
                   'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>',
    "sharp_shape": '<path d="M3 24h6l1-16h12l1 16h6" fill="none" stroke="#000000" '
                   'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>',
}

THEMES = {
    "light": {"line": (0x1F, 0x1F, 0x1F), "guide": (0x8C, 0x8C, 0x8C), "accent": (0xE4, 0x00, 0x3A)},
    "dark": {"line": (0xEE, 0xEE, 0xEE), "guide": (0x9A, 0x9A, 0x9A), "accent": (0xFF, 0x3B, 0x6B)},
}


class Canvas:
    """An RGBA picture on which anti-aliased polylines are stroked."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [[0] * (width * 4) for _ in range(height)]

    def segment(self, a, b, colour, width):
        (ax, ay), (bx, by) = a, b
        half = width / 2
        x0, x1 = int(min(ax, bx) - half - 1), int(max(ax, bx) + half + 2)
        y0, y1 = int(min(ay, by) - half - 1), int(max(ay, by) + half + 2)
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1e-9
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.rows[y]
            for x in range(max(0, x0), min(self.width, x1)):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
                d = math.hypot(px - (ax + t * dx), py - (ay + t * dy))
                cover = max(0.0, min(1.0, half + 0.5 - d))
                a = int(round(255 * cover))
                if a > row[x * 4 + 3]:
                    row[x * 4:x * 4 + 4] = [*colour, a]

    def polyline(self, points, colour, width):
        for a, b in zip(points, points[1:]):
            self.segment(a, b, colour, width)

    def arrow(self, a, b, colour, width=1.5, head=6):
        """A dimension line with a head at both ends."""
        self.segment(a, b, colour, width)
        angle = math.atan2(b[1] - a[1], b[0] - a[0])
        for tip, direction in ((a, angle), (b, angle + math.pi)):
            for side in (-0.45, 0.45):
                end = (tip[0] + head * math.cos(direction + side), tip[1] + head * math.sin(direction + side))
                self.segment(tip, end, colour, width)

    def save(self, name):
        with open(os.path.join(HERE, "images", name), "wb") as out:
            out.write(png(self.width, self.height, self.rows))


def pulse_points(x0, base, length, force, round_tick, steps=48):
    if round_tick:
        return [(x0 + length * i / steps, base - force * math.sin(math.pi * i / steps)) for i in range(steps + 1)]
    edge = length * 0.12
    return [(x0, base), (x0 + edge, base - force), (x0 + length - edge, base - force), (x0 + length, base)]


def write_tick_help(theme, colours, round_tick):
    """Two ticks on a base line, with the distance between them above, the
    force beside the first and its length below."""
    width, height = 280, 150
    canvas = Canvas(width, height)
    base, force, length, gap = 110, 70, 70, 120
    starts = (40, 40 + gap)
    line = [(10, base), (starts[0], base)]
    for i, start in enumerate(starts):
        line += pulse_points(start, base, length, force, round_tick)
        line.append((starts[1] if i == 0 else width - 10, base))
    canvas.polyline(line, colours["line"], 3)
    top = base - force
    canvas.arrow((starts[0] + length / 2, top - 14), (starts[1] + length / 2, top - 14), colours["accent"])
    canvas.arrow((starts[0] - 14, base), (starts[0] - 14, top), colours["accent"])
    canvas.arrow((starts[0], base + 16), (starts[0] + length, base + 16), colours["accent"])
    canvas.save(f"haptics_help_{'round' if round_tick else 'sharp'}_{theme}.png")


def write_mouse_help(theme, colours):
    """A mouse from above with its wheel and the ticks along the wheel's way."""
    width, height = 200, 220
    canvas = Canvas(width, height)
    cx, top, body_w, body_h = 100, 20, 120, 180
    outline = []
    for i in range(73):
        angle = 2 * math.pi * i / 72
        # A rounded egg: narrower at the top.
        squeeze = 1.0 - 0.12 * max(0.0, -math.sin(angle))
        outline.append((cx + body_w / 2 * math.cos(angle) * squeeze, top + body_h / 2 + body_h / 2 * math.sin(angle)))
    canvas.polyline(outline, colours["line"], 3)
    canvas.segment((cx, top), (cx, top + 70), colours["guide"], 2)
    canvas.segment((cx - body_w / 2 * 0.88, top + 70), (cx + body_w / 2 * 0.88, top + 70), colours["guide"], 2)
    wheel = [(cx - 7, top + 22), (cx + 7, top + 22), (cx + 7, top + 52), (cx - 7, top + 52), (cx - 7, top + 22)]
    canvas.polyline(wheel, colours["accent"], 3)
    for i in range(5):
        y = top + 26 + i * 6
        canvas.segment((cx - 4, y), (cx + 4, y), colours["accent"], 1.5)
    canvas.save(f"haptics_help_mouse_{theme}.png")


def main():
    for name, body in SHAPE_ICONS.items():
        write_svg(f"{name}.svg", 32, 32, body)
    os.makedirs(os.path.join(HERE, "images"), exist_ok=True)
    for theme, colours in THEMES.items():
        write_tick_help(theme, colours, True)
        write_tick_help(theme, colours, False)
        write_mouse_help(theme, colours)


if __name__ == "__main__":
    main()
