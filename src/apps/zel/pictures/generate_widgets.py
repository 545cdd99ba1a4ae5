#!/usr/bin/env python3
"""Draws the pictures of the keyboard view, the device panel and the device
list: key arrows, layer icons, the attention triangle, the info icon and the
cursor of negative selection. Run it after changing a drawing; its output is
committed next to it."""

import os

from generate import png

HERE = os.path.dirname(os.path.abspath(__file__))

SVGS = {
    "arrow_left.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
                      '<path d="M15 5l-7 7 7 7" fill="none" stroke="#E4003A" stroke-width="2.4" '
                      'stroke-linecap="round" stroke-linejoin="round"/></svg>\n',
    "arrow_right.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
                       '<path d="M9 5l7 7-7 7" fill="none" stroke="#E4003A" stroke-width="2.4" '
                       'stroke-linecap="round" stroke-linejoin="round"/></svg>\n',
    # Four panes of a window.
    "layers/Win.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
                      'fill="#8C8C8C"><path d="M3 5.5l8-1.2v7.2H3zM12.5 4.1L21 3v8.5h-8.5zM3 12.5h8v7.2l-8-1.2z'
                      'M12.5 12.5H21V21l-8.5-1.1z"/></svg>\n',
    # A fruit with a leaf.
    "layers/Apple.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
                        'fill="#8C8C8C"><path d="M12 8c-1.6-1.2-5-1.4-6.4 1.4-1.7 3.4.4 9.6 3 11 1.2.7 2.2-.2 '
                        '3.4-.2s2.2.9 3.4.2c2.6-1.4 4.7-7.6 3-11C17 6.6 13.6 6.8 12 8z"/>'
                        '<path d="M12.2 7.2c.2-2 1.4-3.6 3.4-4-.1 2-1.4 3.6-3.4 4z"/></svg>\n',
    "attention_triangle.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="22" viewBox="0 0 24 22">'
                              '<path d="M12 1.5L23 20.5H1z" fill="#E4003A" stroke="#FFFFFF" stroke-width="1.2" '
                              'stroke-linejoin="round"/><path d="M12 8v6" stroke="#FFFFFF" stroke-width="2.2" '
                              'stroke-linecap="round"/><circle cx="12" cy="17.2" r="1.3" fill="#FFFFFF"/></svg>\n',
    "info.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
                '<circle cx="12" cy="7" r="1.6" fill="#FFFFFF"/><path d="M12 11v7" stroke="#FFFFFF" '
                'stroke-width="2.4" stroke-linecap="round"/></svg>\n',
}


def inside_arrow(x, y):
    """The classic pointer, tip at (7, 3), 12 wide and 19 high."""
    dx, dy = x - 7, y - 3
    if dy < 0 or dy > 18:
        return False
    if dy <= 12:
        return 0 <= dx <= dy * 0.75
    return 0 <= dx <= 3 + (dy - 12) * 0.3 and dx <= 4


def x_mark(x, y):
    """A small cross at the lower right: this click removes."""
    cx, cy = 19, 19
    if abs(x - cx) > 4 or abs(y - cy) > 4:
        return False
    return abs((x - cx) - (y - cy)) <= 1 or abs((x - cx) + (y - cy)) <= 1


def cursor():
    size = 24
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if x_mark(x, y):
                row += [0x00, 0x3C, 0xE4, 255]
            elif inside_arrow(x, y):
                edge = not (inside_arrow(x - 1, y) and inside_arrow(x + 1, y)
                            and inside_arrow(x, y - 1) and inside_arrow(x, y + 1))
                row += [0, 0, 0, 255] if edge else [255, 255, 255, 255]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return png(size, size, rows)


def main():
    for name, text in SVGS.items():
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)
    with open(os.path.join(HERE, "arrow-x-mouse.png"), "wb") as out:
        out.write(cursor())


if __name__ == "__main__":
    main()
