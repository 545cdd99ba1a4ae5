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


# The maker's wordmark: a keycap-like badge and the name, in paths so that
# it looks the same whatever fonts the machine has.
LOGO = (
    '<svg xmlns="http://www.w3.org/2000/svg" width="285" height="60" viewBox="0 0 285 60">'
    '<rect x="2" y="6" width="48" height="48" rx="10" fill="#E4003A"/>'
    '<path d="M14 18l12 24 12-24" fill="none" stroke="#FFFFFF" stroke-width="5" '
    'stroke-linecap="round" stroke-linejoin="round"/>'
    '<g fill="none" stroke="#8C8C8C" stroke-width="5" stroke-linecap="round" stroke-linejoin="round">'
    '<path d="M66 16l12 28 12-28"/>'                          # V
    '<ellipse cx="112" cy="30" rx="12" ry="14"/>'             # O
    '<path d="M134 44V16h10a7 7 0 0 1 0 14h-10M144 30l9 14"/>'  # R
    '<path d="M166 16v28h18"/>'                               # L
    '<path d="M194 44l11-28 11 28M198 35h14"/>'               # A
    '<path d="M228 44V16l20 28V16"/>'                         # N
    '</g></svg>\n')

# Pictures of the theme page: a small window in the light, the dark, and both
# halves for the system's choice.
THEMES = {
    "theme_light": ('<rect x="1" y="1" width="38" height="26" rx="3" fill="#FFFFFF" stroke="#B0B0B0"/>'
                    '<rect x="1" y="1" width="10" height="26" rx="3" fill="#EBEBEB" stroke="#B0B0B0"/>'
                    '<rect x="15" y="7" width="18" height="3" rx="1.5" fill="#E4003A"/>'
                    '<rect x="15" y="13" width="14" height="3" rx="1.5" fill="#D8D8D8"/>'),
    "theme_dark": ('<rect x="1" y="1" width="38" height="26" rx="3" fill="#3D3D3D" stroke="#676767"/>'
                   '<rect x="1" y="1" width="10" height="26" rx="3" fill="#2A2A2A" stroke="#676767"/>'
                   '<rect x="15" y="7" width="18" height="3" rx="1.5" fill="#E4003A"/>'
                   '<rect x="15" y="13" width="14" height="3" rx="1.5" fill="#676767"/>'),
    "theme_system": ('<path d="M20 1H4a3 3 0 0 0-3 3v20a3 3 0 0 0 3 3h16z" fill="#FFFFFF"/>'
                     '<path d="M20 1h16a3 3 0 0 1 3 3v20a3 3 0 0 1-3 3H20z" fill="#3D3D3D"/>'
                     '<rect x="1" y="1" width="38" height="26" rx="3" fill="none" stroke="#8C8C8C"/>'
                     '<rect x="8" y="7" width="24" height="3" rx="1.5" fill="#E4003A"/>'
                     '<rect x="8" y="13" width="18" height="3" rx="1.5" fill="#8C8C8C"/>'),
}

# The application and tray icon; the second variant carries the red dot of an
# available update.
APP_ICON = ('<rect x="2" y="2" width="60" height="60" rx="14" fill="#1F1F1F"/>'
            '<path d="M18 20h28L18 44h28" fill="none" stroke="#E4003A" stroke-width="7" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
UPDATE_DOT = '<circle cx="52" cy="12" r="10" fill="#E4003A" stroke="#FFFFFF" stroke-width="3"/>'


def write_svg(name, width, height, body):
    folder = os.path.join(HERE, os.path.dirname(name))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(HERE, name), "w") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                  f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def write_brand():
    with open(os.path.join(HERE, "images", "logo.svg"), "w") as out:
        out.write(LOGO)
    for name, body in THEMES.items():
        write_svg(f"images/{name}.svg", 40, 28, body)
    write_svg("app_icon.svg", 64, 64, APP_ICON)
    write_svg("app_icon_update.svg", 64, 64, APP_ICON + UPDATE_DOT)


def write_no_device_side_bars():
    """The band at the left of the no-device screen: diagonal stripes fading
    from the maker's red into the theme's side colour."""
    width, height = 280, 840
    themes = {"light": ((0xE1, 0xE1, 0xE1), (0xD0, 0xD0, 0xD0)),
              "dark": ((0x1F, 0x1F, 0x1F), (0x2E, 0x2E, 0x2E))}
    red = (0xE4, 0x00, 0x3A)
    for theme, (base, stripe) in themes.items():
        rows = []
        for y in range(height):
            row = []
            for x in range(width):
                band = ((x + y) // 28) % 2
                colour = stripe if band else base
                # A red glow rising from the bottom left corner.
                glow = max(0.0, 1.0 - math.hypot(x, height - y) / 520.0) ** 2
                if band:
                    glow *= 1.3
                glow = min(glow, 1.0)
                mixed = [round(c * (1 - glow) + r * glow) for c, r in zip(colour, red)]
                row.extend([*mixed, 255])
            rows.append(row)
        with open(os.path.join(HERE, "images", f"no_device_side_bar_{theme}.png"), "wb") as out:
            out.write(png(width, height, rows))


# The User Keys screen: the picture of its empty state, the delete button of
# the list and the macro editor's tools. Strokes in the icon grey, which the
# icon buttons tint; the recording button's pictures carry their own colours.
def macro_icon(body, stroke="#8C8C8C", fill="none"):
    return (f'<g fill="{fill}" stroke="{stroke}" stroke-width="1.6" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</g>')


ACTIONS_PICTURES = {
    "create_key.svg": (96, 96,
                       '<rect x="10" y="22" width="64" height="56" rx="10" fill="none" stroke="#8C8C8C" stroke-width="3"/>'
                       '<rect x="20" y="30" width="44" height="34" rx="6" fill="none" stroke="#B0B0B0" stroke-width="2"/>'
                       '<circle cx="74" cy="26" r="16" fill="#E4003A"/>'
                       '<path d="M74 18v16M66 26h16" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>'),
    "trashcan.svg": (24, 24, macro_icon('<path d="M4 7h16M9 7V4.5h6V7M6 7l1 13h10l1-13M10 11v6M14 11v6"/>')),
    "macro/edit.svg": (20, 20, macro_icon('<path d="M3 17l1-4 9-9 3 3-9 9zM11 6l3 3"/>')),
    "macro/copy.svg": (20, 20, macro_icon('<rect x="7" y="7" width="10" height="10" rx="1.5"/>'
                                          '<path d="M13 4H4.5A1.5 1.5 0 0 0 3 5.5V13"/>')),
    "macro/delete.svg": (20, 20, macro_icon('<path d="M5 5l10 10M15 5L5 15"/>')),
    "macro/clear.svg": (20, 20, macro_icon('<path d="M3 6h14M8 6V4h4v2M5 6l1 11h8l1-11"/>')),
    "macro/start_record.svg": (20, 20, '<circle cx="10" cy="10" r="8" fill="none" stroke="#8C8C8C" stroke-width="1.6"/>'
                                       '<circle cx="10" cy="10" r="4.5" fill="#E4003A"/>'),
    "macro/hovered_start_record.svg": (20, 20, '<circle cx="10" cy="10" r="8" fill="none" stroke="#E4003A" '
                                               'stroke-width="1.6"/><circle cx="10" cy="10" r="5.5" fill="#E4003A"/>'),
    "macro/stop_record.svg": (20, 20, '<circle cx="10" cy="10" r="8" fill="#E4003A"/>'
                                      '<rect x="6.5" y="6.5" width="7" height="7" rx="1" fill="#FFFFFF"/>'),
}


def write_actions_pictures():
    for name, (width, height, body) in ACTIONS_PICTURES.items():
        write_svg(name, width, height, body)


if __name__ == "__main__":
    write_tab_icons()
    write_loader()
    os.makedirs(os.path.join(HERE, "images"), exist_ok=True)
    write_brand()
    write_no_device_side_bars()
    write_actions_pictures()
