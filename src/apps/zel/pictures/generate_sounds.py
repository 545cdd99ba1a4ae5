#!/usr/bin/env python3
"""Draws the key-sound icons of the Sound screen (40 x 32 each): one small
waveform or figure per built-in sound and one for the custom slots. Run it
after changing a drawing; its output is committed next to it."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
RED = "#E4003A"
GREY = "#8C8C8C"


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="32" viewBox="0 0 40 32" fill="none" '
            f'stroke="{RED}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">{body}</svg>\n')


def wave(points):
    """A polyline through (x, y) points."""
    return '<polyline points="' + " ".join(f"{x},{y}" for x, y in points) + '"/>'


SOUNDS = {
    # A soft, low sine.
    "silk_tone.svg": svg('<path d="M4 16c4-6 8-6 12 0s8 6 12 0 6-5 8-3"/>'),
    # Three steps fading out.
    "step_echo.svg": svg(wave([(4, 24), (12, 24), (12, 16), (20, 16), (20, 10), (28, 10)])
                         + f'<path d="M32 10v14" stroke="{GREY}"/><path d="M36 14v10" stroke="{GREY}"/>'),
    # A hard, sharp spike.
    "iron_clack.svg": svg(wave([(4, 16), (12, 16), (15, 4), (19, 28), (22, 10), (25, 20), (28, 16), (36, 16)])),
    # Three strings of a lyre.
    "lyre_click.svg": svg('<path d="M10 6c-4 6-4 14 2 20h16c6-6 6-14 2-20"/>'
                          '<path d="M16 8v16M20 7v17M24 8v16"/>'),
    # A horn's bell.
    "horn_call.svg": svg('<path d="M6 13v6h6l14 8V5L12 13z"/><path d="M30 10c2 3 2 9 0 12M34 7c3 5 3 13 0 18"/>'),
    # A drop falling into rings.
    "pond_croak.svg": svg('<path d="M20 4c-3 4-4 6-4 8a4 4 0 0 0 8 0c0-2-1-4-4-8z"/>'
                          '<ellipse cx="20" cy="24" rx="14" ry="4"/><ellipse cx="20" cy="24" rx="6" ry="1.6"/>'),
    # A little duck.
    "toy_squeak.svg": svg('<circle cx="15" cy="11" r="5"/><path d="M20 11h5l-4 3"/>'
                          '<path d="M8 18c0 6 4 9 12 9s12-3 12-9c-4 1-8 1-12-2-4 2-8 2-12 2z"/>'),
    # A bubble bursting.
    "cheeky_pop.svg": svg('<circle cx="20" cy="17" r="6"/><path d="M20 4v4M20 26v4M8 17H4M36 17h-4'
                          'M11 8l3 3M29 8l-3 3M11 26l3-3M29 26l-3-3"/>'),
    # A note with a plus: the user's own sound.
    "custom.svg": svg('<path d="M14 24V8l14-3v16"/><circle cx="11" cy="24" r="3"/><circle cx="25" cy="21" r="3"/>'
                      f'<path d="M34 4v8M30 8h8" stroke="{GREY}"/>'),
}


def main():
    os.makedirs(os.path.join(HERE, "sound"), exist_ok=True)
    for name, text in SOUNDS.items():
        with open(os.path.join(HERE, "sound", name), "w") as out:
            out.write(text)


if __name__ == "__main__":
    main()
