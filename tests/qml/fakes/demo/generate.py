#!/usr/bin/env python3
"""Draws a 75 % ANSI keyboard for the QML tests and screenshots: its picture
(picture.svg) and its layout file (layout.json, the catalogue's format) from
standard key units and row offsets. Run it after changing the drawing; its
output is committed next to it."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
UNIT = 80      # pixels per key unit
MARGIN = 40    # case border around the keys
INSET = 5      # gap between a key's outline and its neighbours
ROW_GAP = 20   # between the function row and the rest

# Rows of (key name, width in units, label); None as a name is a gap.
ROWS = [
    [("Key_Escape", 1, "Esc"), (None, 0.25, ""),
     ("Key_F1", 1, "F1"), ("Key_F2", 1, "F2"), ("Key_F3", 1, "F3"), ("Key_F4", 1, "F4"), (None, 0.25, ""),
     ("Key_F5", 1, "F5"), ("Key_F6", 1, "F6"), ("Key_F7", 1, "F7"), ("Key_F8", 1, "F8"), (None, 0.25, ""),
     ("Key_F9", 1, "F9"), ("Key_F10", 1, "F10"), ("Key_F11", 1, "F11"), ("Key_F12", 1, "F12"), (None, 0.25, ""),
     ("Key_Print", 1, "Prt"), ("Key_Delete", 1, "Del")],
    [("Key_QuoteLeft", 1, "`"), ("Key_1", 1, "1"), ("Key_2", 1, "2"), ("Key_3", 1, "3"), ("Key_4", 1, "4"),
     ("Key_5", 1, "5"), ("Key_6", 1, "6"), ("Key_7", 1, "7"), ("Key_8", 1, "8"), ("Key_9", 1, "9"),
     ("Key_0", 1, "0"), ("Key_Minus", 1, "-"), ("Key_Equal", 1, "="), ("Key_Backspace", 2, "Backspace"),
     ("Key_Home", 1, "Home")],
    [("Key_Tab", 1.5, "Tab")] + [("Key_" + c, 1, c) for c in "QWERTYUIOP"]
    + [("Key_BracketLeft", 1, "["), ("Key_BracketRight", 1, "]"), ("Key_Backslash", 1.5, "\\"),
       ("Key_PageUp", 1, "PgUp")],
    [("Key_CapsLock", 1.75, "Caps")] + [("Key_" + c, 1, c) for c in "ASDFGHJKL"]
    + [("Key_Semicolon", 1, ";"), ("Key_Apostrophe", 1, "'"), ("Key_Return", 2.25, "Enter"),
       ("Key_PageDown", 1, "PgDn")],
    [("Key_LeftShift", 2.25, "Shift")] + [("Key_" + c, 1, c) for c in "ZXCVBNM"]
    + [("Key_Comma", 1, ","), ("Key_Period", 1, "."), ("Key_Slash", 1, "/"), ("Key_RightShift", 1.75, "Shift"),
       ("Key_Up", 1, "\u2191"), ("Key_End", 1, "End")],
    [("Key_LeftCtrl", 1.25, "Ctrl"), ("Key_Win", 1.25, "Win"), ("Key_LeftAlt", 1.25, "Alt"),
     ("Key_Space", 6.25, ""), ("Key_RightAlt", 1, "Alt"), ("Key_Fn", 1, "Fn"), ("Key_RightCtrl", 1, "Ctrl"),
     ("Key_Left", 1, "\u2190"), ("Key_Down", 1, "\u2193"), ("Key_Right", 1, "\u2192")],
]

# Keys drawn with an arrow over them, and keys not offered for lighting.
ICONS = {"Key_Left": "LeftArrow", "Key_Right": "RightArrow"}
NOT_CUSTOMIZABLE = {"Key_Fn"}

WIDTH = 16 * UNIT + 2 * MARGIN
HEIGHT = 6 * UNIT + ROW_GAP + 2 * MARGIN


def keys():
    index = 0
    y = MARGIN
    for row_number, row in enumerate(ROWS):
        x = MARGIN
        for name, width, label in row:
            if name is not None:
                yield name, index, (x + INSET, y + INSET, width * UNIT - 2 * INSET, UNIT - 2 * INSET), label
                index += 1
            x += width * UNIT
        y += UNIT + (ROW_GAP if row_number == 0 else 0)


def layout():
    entries = []
    for name, index, (x, y, w, h), _ in keys():
        corners = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        entry = {
            "key": name,
            "keyCode": "0x%02X" % (index + 4),
            "keyIndex": index,
            "regions": [[{"x": round(px / WIDTH, 6), "y": round(py / HEIGHT, 6)} for px, py in corners]],
        }
        if name in ICONS:
            entry["icon"] = ICONS[name]
        if name in NOT_CUSTOMIZABLE:
            entry["customizable"] = False
        entries.append(entry)
    return {"layoutName": "ANSI-US", "layoutDisplayName": "ANSI", "modelName": "Demo keyboard",
            "modelPictureScale": 0.9, "keysInfo": entries}


def picture():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (WIDTH, HEIGHT, WIDTH, HEIGHT),
             '<rect x="4" y="4" width="%d" height="%d" rx="28" fill="#2a2c31" stroke="#5b5e66" stroke-width="4"/>'
             % (WIDTH - 8, HEIGHT - 8)]
    for name, _, (x, y, w, h), label in keys():
        parts.append('<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="#e9e9ec" stroke="#b9bbc2" '
                     'stroke-width="2"/>' % (x, y, w, h))
        parts.append('<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="#f7f7f9"/>'
                     % (x + 6, y + 4, w - 12, h - 16))
        if label:
            text = label.replace("&", "&amp;").replace("<", "&lt;")
            parts.append('<text x="%g" y="%g" font-family="sans-serif" font-size="%d" fill="#3b3d44">%s</text>'
                         % (x + 12, y + 30, 20 if len(label) < 4 else 16, text))
    parts.append('</svg>\n')
    return "\n".join(parts)


def main():
    with open(os.path.join(HERE, "layout.json"), "w") as out:
        json.dump(layout(), out, indent=2)
        out.write("\n")
    with open(os.path.join(HERE, "picture.svg"), "w") as out:
        out.write(picture())


if __name__ == "__main__":
    main()
