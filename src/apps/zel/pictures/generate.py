#!/usr/bin/env python3
"""Draws the interface's pictures: the sidebar tab icons in their colour
variants and the busy indicator's sprite. Run it after changing a drawing;
its output is committed next to it."""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Sidebar tab icons: 24 x 24, strokes only, so one drawing serves every colour.
TAB_ICONS = {
    "lighting": '<path d="M9 18h6M10 21h4"/><path d="M12 3a6 6 0 0 0-3.5 10.9c.6.5 1 1.2 1 2.1h5c0-.9.4-1.6 1-2.1A6 6 0 0 0 12 3z"/>',
    "keys": '<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M7 9h.01M11 9h.01M15 9h.01M7 13h.01M17 9h.01M8 15.5h8"/>',
    "socd": '<path d="M3 12h7M7 8l-4 4 4 4M21 12h-7M17 8l4 4-4 4"/><path d="M12 5v14" stroke-dasharray="2 2"/>',
    "haptics": '<path d="M2 12h3l2-5 3 10 3-10 3 10 2-5h4"/>',
    "pointer": '<rect x="6" y="3" width="12" height="18" rx="6"/><path d="M12 3v7M6 10h12"/>',
    "performance": '<path d="M4 17a8 8 0 1 1 16 0"/><path d="M12 17l4-5"/><circle cx="12" cy="17" r="1"/>',
    "screen": '<rect x="3" y="4" width="18" height="12" rx="1.5"/><path d="M9 20h6M12 16v4"/>',
    "modtap": '<rect x="4" y="4" width="16" height="16" rx="3"/><path d="M9 9h6M12 9v6"/><path d="M4 20l4-4" stroke-dasharray="1.5 1.5"/>',
    "sound": '<path d="M4 9h4l5-4v14l-5-4H4z"/><path d="M16.5 8.5a5 5 0 0 1 0 7M19 6a8.5 8.5 0 0 1 0 12"/>',
}

TAB_VARIANTS = {
    "{name}": "#8C8C8C",
    "selected_{name}": "#E4003A",
    "selected_hovered_{name}": "#A00029",
    "hovered_{name}_light": "#505050",
    "hovered_{name}_dark": "#EEEEEE",
}


def tab_icon(body, colour):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
            f'fill="none" stroke="{colour}" stroke-width="1.6" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</svg>\n')


def write_tab_icons():
    folder = os.path.join(HERE, "tab_icons")
    os.makedirs(folder, exist_ok=True)
    for name, body in TAB_ICONS.items():
        for pattern, colour in TAB_VARIANTS.items():
            path = os.path.join(folder, pattern.format(name=name) + ".svg")
            with open(path, "w") as out:
                out.write(tab_icon(body, colour))


def png(width, height, rgba_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write_loader():
    """Eight frames of 62 x 63 side by side: a ring of dots whose bright head
    steps one dot further round per frame."""
    frame_w, frame_h, frames, dots = 62, 63, 8, 8
    red = (0xE4, 0x00, 0x3A)
    ring, dot_r, ss = 21.0, 5.0, 4
    width = frame_w * frames
    rows = [[0] * (width * 4) for _ in range(frame_h)]
    for f in range(frames):
        cx, cy = f * frame_w + frame_w / 2, frame_h / 2
        for d in range(dots):
            angle = 2 * math.pi * d / dots - math.pi / 2
            px, py = cx + ring * math.cos(angle), cy + ring * math.sin(angle)
            age = (f - d) % dots  # 0 is the head
            alpha = max(0.15, 1.0 - age * 0.14)
            radius = dot_r * (1.0 - age * 0.05)
            for y in range(int(py - radius) - 1, int(py + radius) + 2):
                for x in range(int(px - radius) - 1, int(px + radius) + 2):
                    covered = 0
                    for sy in range(ss):
                        for sx in range(ss):
                            dx = x + (sx + 0.5) / ss - px
                            dy = y + (sy + 0.5) / ss - py
                            covered += dx * dx + dy * dy <= radius * radius
                    if covered and 0 <= y < frame_h:
                        a = int(round(255 * alpha * covered / (ss * ss)))
                        i = x * 4
                        if a > rows[y][i + 3]:
                            rows[y][i:i + 4] = [*red, a]
    folder = os.path.join(HERE, "loader")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "loader_red.png"), "wb") as out:
        out.write(png(width, frame_h, rows))


if __name__ == "__main__":
    write_tab_icons()
    write_loader()
