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


def write_modtap_views():
    """The device panel's picture on the Mod Tap screen: the four conflict keys
    laid out as the arrow cluster they become, each cap with its arrow, drawn
    at 663 x 296 and kept as webp (needs cwebp, Debian package "webp")."""
    import subprocess
    import tempfile
    width, height = 663, 296
    cap, gap = 112, 16
    themes = {"light": ((0xE6, 0xE6, 0xE6), (0x8C, 0x8C, 0x8C)),
              "dark": ((0x3A, 0x3A, 0x3A), (0x6E, 0x6E, 0x6E))}
    red = (0xE4, 0x00, 0x3A)
    left = (width - 3 * cap - 2 * gap) // 2
    top = (height - 2 * cap - gap) // 2
    # (column, row, arrow direction): right Shift is up, Fn left, Menu down, right Ctrl right.
    keys = [(1, 0, (0, -1)), (0, 1, (-1, 0)), (1, 1, (0, 1)), (2, 1, (1, 0))]

    def in_cap(x, y, x0, y0, radius=14):
        dx = max(x0 + radius - x, 0, x - (x0 + cap - radius))
        dy = max(y0 + radius - y, 0, y - (y0 + cap - radius))
        return x0 <= x < x0 + cap and y0 <= y < y0 + cap and dx * dx + dy * dy <= radius * radius

    def in_arrow(x, y, cx, cy, direction, size=30):
        # A triangle pointing along direction: its tip size ahead of the centre.
        ux, uy = direction
        along = (x - cx) * ux + (y - cy) * uy
        across = abs((x - cx) * -uy + (y - cy) * ux)
        return -size <= along <= size and across <= (size - along) * 0.75

    for theme, (face, rim) in themes.items():
        rows = []
        for y in range(height):
            row = []
            for x in range(width):
                colour = None
                for column, line, direction in keys:
                    x0, y0 = left + column * (cap + gap), top + line * (cap + gap)
                    if in_cap(x, y, x0, y0):
                        colour = face if in_cap(x, y, x0 + 3, y0 + 3, 11) and x < x0 + cap - 3 and y < y0 + cap - 3 else rim
                        if in_arrow(x, y, x0 + cap / 2, y0 + cap / 2, direction):
                            colour = red
                        break
                row.extend([*colour, 255] if colour else [0, 0, 0, 0])
            rows.append(row)
        with tempfile.NamedTemporaryFile(suffix=".png") as drawn:
            drawn.write(png(width, height, rows))
            drawn.flush()
            target = os.path.join(HERE, "images", f"modtap_view_{theme}.webp")
            subprocess.run(["cwebp", "-quiet", "-lossless", drawn.name, "-o", target], check=True)


# The SOCD help pictures: two opposing keys held together, and what the
# character does. Left: without SOCD both keys cancel out and it stops; right:
# with SOCD the later key wins and it moves on.
SOCD_THEMES = {"light": {"panel": "#F2F2F2", "cap": "#FFFFFF", "edge": "#B0B0B0", "ink": "#505050"},
               "dark": {"panel": "#2E2E2E", "cap": "#3D3D3D", "edge": "#676767", "ink": "#EEEEEE"}}
SOCD_RED = "#E4003A"


def socd_key(x, arrow, colours, pressed):
    """A key cap at x with a left or right arrow; a pressed one is red-rimmed."""
    edge = SOCD_RED if pressed else colours["edge"]
    ink = SOCD_RED if pressed else colours["ink"]
    glyph = "M38 38h-16M28 32l-6 6 6 6" if arrow == "left" else "M22 38h16M32 32l6 6-6 6"
    return (f'<g transform="translate({x} 0)">'
            f'<rect x="12" y="20" width="36" height="36" rx="6" fill="{colours["cap"]}" stroke="{edge}" stroke-width="2"/>'
            f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round" '
            f'stroke-linejoin="round"/></g>')


def socd_picture(on, colours):
    body = f'<rect width="220" height="130" rx="8" fill="{colours["panel"]}"/>'
    body += socd_key(40, "left", colours, True) + socd_key(100, "right", colours, True)
    # The character on its track.
    body += f'<path d="M30 100h160" stroke="{colours["edge"]}" stroke-width="2" stroke-dasharray="4 4"/>'
    figure_x = 150 if on else 110
    body += f'<circle cx="{figure_x}" cy="96" r="8" fill="{SOCD_RED if on else colours["ink"]}"/>'
    if on:
        body += (f'<path d="M95 96h35M124 90l7 6-7 6" fill="none" stroke="{SOCD_RED}" stroke-width="2.5" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    else:
        body += (f'<path d="M{figure_x - 16} 86v20M{figure_x + 16} 86v20" stroke="{colours["ink"]}" '
                 'stroke-width="2.5" stroke-linecap="round"/>')
    return body


def write_socd():
    for theme, colours in SOCD_THEMES.items():
        write_svg(f"images/socd_help_left_{theme}.svg", 220, 130, socd_picture(False, colours))
        write_svg(f"images/socd_help_right_{theme}.svg", 220, 130, socd_picture(True, colours))


# Lighting effect pictures, 122 x 50: a dark card with the effect's motif in
# the maker's colours; the effect's title is drawn over it by the button.
EFFECT_CARD = ('<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
               '<stop offset="0" stop-color="#2B2B2B"/><stop offset="1" stop-color="#151515"/>'
               '</linearGradient></defs><rect width="122" height="50" rx="5" fill="url(#g)"/>')
EFFECTS = {
    "blinking": '<g fill="#E4003A">' + "".join(
        f'<circle cx="{14 + 16 * i}" cy="{10 + 30 * (i % 2)}" r="3" opacity="{0.35 + 0.1 * (i % 3)}"/>'
        for i in range(7)) + '</g>',
    "breathing": '<circle cx="61" cy="25" r="18" fill="#E4003A" opacity="0.25"/>'
                 '<circle cx="61" cy="25" r="10" fill="#E4003A" opacity="0.45"/>',
    "curve": '<path d="M4 40C30 0 50 50 70 20S105 5 118 30" fill="none" stroke="#E4003A" '
             'stroke-width="3" opacity="0.6"/>',
    "custom": '<g fill="#E4003A">' + "".join(
        f'<rect x="{8 + 14 * c}" y="{8 + 12 * r}" width="10" height="8" rx="1.5" '
        f'opacity="{0.2 + 0.15 * ((c * 3 + r) % 4)}"/>' for c in range(8) for r in range(3)) + '</g>',
    "radiation": '<g fill="none" stroke="#E4003A" stroke-width="2">'
                 '<circle cx="61" cy="25" r="6" opacity="0.7"/><circle cx="61" cy="25" r="14" opacity="0.45"/>'
                 '<circle cx="61" cy="25" r="22" opacity="0.25"/></g>',
    "ripples": '<g fill="none" stroke="#E4003A" stroke-width="2">'
               '<ellipse cx="40" cy="25" rx="10" ry="6" opacity="0.6"/><ellipse cx="40" cy="25" rx="22" ry="13" opacity="0.35"/>'
               '<ellipse cx="88" cy="25" rx="8" ry="5" opacity="0.6"/><ellipse cx="88" cy="25" rx="18" ry="11" opacity="0.3"/></g>',
    "rolling": '<g fill="none" stroke="#E4003A" stroke-width="3" opacity="0.55">'
               '<path d="M10 38a15 15 0 0 1 30 0M46 38a15 15 0 0 1 30 0M82 38a15 15 0 0 1 30 0"/></g>',
    "scan": '<rect x="52" y="4" width="8" height="42" fill="#E4003A" opacity="0.6"/>'
            '<rect x="40" y="4" width="8" height="42" fill="#E4003A" opacity="0.3"/>'
            '<rect x="28" y="4" width="8" height="42" fill="#E4003A" opacity="0.12"/>',
    "single_key": '<rect x="50" y="13" width="22" height="22" rx="3" fill="#E4003A" opacity="0.6"/>'
                  '<rect x="22" y="13" width="22" height="22" rx="3" fill="none" stroke="#E4003A" opacity="0.3"/>'
                  '<rect x="78" y="13" width="22" height="22" rx="3" fill="none" stroke="#E4003A" opacity="0.3"/>',
    "spectrum": '<defs><linearGradient id="s" x1="0" x2="1"><stop offset="0" stop-color="#FF0040"/>'
                '<stop offset="0.33" stop-color="#FFD000"/><stop offset="0.66" stop-color="#00C8FF"/>'
                '<stop offset="1" stop-color="#B000FF"/></linearGradient></defs>'
                '<rect x="6" y="20" width="110" height="10" rx="5" fill="url(#s)" opacity="0.55"/>',
    "static": '<rect x="6" y="6" width="110" height="38" rx="4" fill="#E4003A" opacity="0.3"/>',
    "wave": '<path d="M2 25q15-18 30 0t30 0 30 0 30 0" fill="none" stroke="#E4003A" stroke-width="3" opacity="0.6"/>'
            '<path d="M2 35q15-18 30 0t30 0 30 0 30 0" fill="none" stroke="#E4003A" stroke-width="2" opacity="0.3"/>',
    "rainbow": '<g fill="none" stroke-width="4" opacity="0.55">'
               '<path d="M21 46a40 40 0 0 1 80 0" stroke="#FF0040"/><path d="M29 46a32 32 0 0 1 64 0" stroke="#FFD000"/>'
               '<path d="M37 46a24 24 0 0 1 48 0" stroke="#00D060"/><path d="M45 46a16 16 0 0 1 32 0" stroke="#0090FF"/></g>',
    "orvane": '<path d="M61 6l16 19-16 19-16-19z" fill="none" stroke="#E4003A" stroke-width="3" opacity="0.6"/>'
              '<path d="M61 16l8 9-8 9-8-9z" fill="#E4003A" opacity="0.4"/>',
    # Lightning and Flame share one picture.
    "fire": '<path d="M52 46c-12-6-10-20 0-30 0 8 6 10 8 4 4-6 2-12 0-16 12 6 20 20 14 34-2 4-6 8-10 8" '
            'fill="#E4003A" opacity="0.5"/><path d="M66 8l-8 16h8l-6 18 14-22h-8l6-12z" fill="#FFD000" opacity="0.6"/>',
}

# The Audio Sync styles, 215 x 64 pixels: bars, waves, wings and a heart drawn
# with the maker's colours over a dark card.
AUDIO_STYLES = ("dancing_notes", "surging_sound_waves", "angel_wings", "blossoming_heart")


def audio_style_rows(style, width=215, height=64):
    red, pink, dark = (0xE4, 0x00, 0x3A), (0xFF, 0x6A, 0x9A), (0x1E, 0x1E, 0x1E)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            u, v = x / (width - 1), 1.0 - y / (height - 1)
            if style == "dancing_notes":
                bar = int(u * 14)
                level = 0.25 + 0.6 * abs(math.sin(bar * 1.7))
                glow = 1.0 if v < level and (x % 15) < 11 else 0.0
            elif style == "surging_sound_waves":
                d = abs(v - 0.5 - 0.3 * math.sin(u * 4 * math.pi) * math.sin(u * math.pi))
                glow = max(0.0, 1.0 - d * 12)
            elif style == "angel_wings":
                dx = abs(u - 0.5) * 2
                wing = 0.5 + 0.35 * math.sin(dx * math.pi) - 0.2 * dx
                glow = max(0.0, 1.0 - abs(v - wing) * 9) * (1.0 if dx > 0.05 else 0.0)
            else:
                hx, hy = (u - 0.5) * 2.6, (v - 0.45) * 2.4
                heart = (hx * hx + hy * hy - 1) ** 3 - hx * hx * hy ** 3
                glow = 1.0 if heart < 0 else max(0.0, 1.0 - heart * 40)
            colour = [round(d * (1 - glow) + (r * (1 - v) + p * v) * glow)
                      for d, r, p in zip(dark, red, pink)]
            row.extend([*colour, 255])
        rows.append(row)
    return rows


def write_effects():
    for name, body in EFFECTS.items():
        write_svg(f"effects/{name}.svg", 122, 50, EFFECT_CARD + body)
    os.makedirs(os.path.join(HERE, "effects", "audio"), exist_ok=True)
    for style in AUDIO_STYLES:
        with open(os.path.join(HERE, "effects", "audio", f"{style}.png"), "wb") as out:
            out.write(png(215, 64, audio_style_rows(style)))
    # The check mark of a chosen effect.
    write_svg("check.svg", 21, 21, '<circle cx="10.5" cy="10.5" r="9" fill="#E4003A"/>'
              '<path d="M6 11l3 3 6-6" fill="none" stroke="#FFFFFF" stroke-width="2" '
              'stroke-linecap="round" stroke-linejoin="round"/>')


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
    write_modtap_views()
    write_socd()
    write_effects()
    write_actions_pictures()
