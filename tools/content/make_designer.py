#!/usr/bin/python3
"""Draws the ship designer's pictures: the hexagonal turret-slot frame, the blueprint's view
and statistics buttons (normal and hover), and the line and spot that tie a slot to its
turret points.

Same look as the interface textures (make_interface.py). Frames and lines are white where
the game tints them, so the sprite colour decides their strength. Nothing random, so every
run gives the same bytes. Writes into data/bitmaps.
"""
import math
import os
import sys

from PIL import ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import (ACCENT, ACCENT_BRIGHT, ACCENT_DARK, BORDER, PANEL, SS,  # noqa: E402
                            canvas, finish, rounded, save_dds)


def hexagon(cx, cy, radius):
    # Flat top and bottom, like the square frame's edges.
    return [((cx + radius * math.cos(math.radians(60 * k))) * SS,
             (cy + radius * math.sin(math.radians(60 * k))) * SS) for k in range(6)]


def hex_box():
    # Drawn 74.8 pixels wide over a 44-pixel slot, so the hexagon fills about 60 % of it.
    image = canvas(64, 64)
    draw = ImageDraw.Draw(image)
    draw.polygon(hexagon(32, 32, 19.5), fill=PANEL + (170,))
    draw.line(hexagon(32, 32, 19.5) + [hexagon(32, 32, 19.5)[0]], fill=ACCENT_BRIGHT + (255,),
              width=2 * SS)
    save_dds(finish(image), "hex_box.dds")


def round_button(name, hover, symbol):
    image = canvas(32, 32)
    draw = ImageDraw.Draw(image)
    fill = (ACCENT_DARK if hover else PANEL) + (235,)
    rim = (ACCENT_BRIGHT if hover else BORDER) + (255,)
    rounded(draw, (1, 1, 31, 31), 6, fill=fill, outline=rim, width=2)
    mark = (235, 250, 255, 255) if hover else (190, 204, 218, 255)
    symbol(draw, mark)
    save_dds(finish(image), name)


def view_symbol(draw, colour):
    # A ship seen from above, half drawn as lines and half filled: schematic and real view.
    outline = [(16, 6), (23, 20), (20, 26), (12, 26), (9, 20)]
    draw.line([(x * SS, y * SS) for x, y in outline + [outline[0]]], fill=colour, width=2 * SS)
    draw.polygon([(16 * SS, 6 * SS), (16 * SS, 26 * SS), (12 * SS, 26 * SS), (9 * SS, 20 * SS)],
                 fill=colour)


def stats_symbol(draw, colour):
    # Three bars of a chart.
    for k, top in enumerate((16, 9, 13)):
        x0 = 8 + 6 * k
        draw.rectangle((x0 * SS, top * SS, (x0 + 4) * SS, 25 * SS), fill=colour)


def slot_line():
    # Stretched along a slot-to-turret line 3 pixels thick: a soft white core.
    image = canvas(16, 8)
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 2 * SS, 16 * SS, 6 * SS), fill=(255, 255, 255, 120))
    draw.rectangle((0, 3 * SS, 16 * SS, 5 * SS), fill=(255, 255, 255, 255))
    save_dds(finish(image), "ship_slot_line.dds")


def slot_spot():
    image = canvas(16, 16)
    draw = ImageDraw.Draw(image)
    draw.ellipse((2 * SS, 2 * SS, 14 * SS, 14 * SS), fill=ACCENT + (140,),
                 outline=(255, 255, 255, 255), width=2 * SS)
    save_dds(finish(image), "ship_slot_spot.dds")


def main():
    hex_box()
    round_button("modebutton.dds", False, view_symbol)
    round_button("modebutton_h.dds", True, view_symbol)
    round_button("statsbutton.dds", False, stats_symbol)
    round_button("statsbutton_h.dds", True, stats_symbol)
    slot_line()
    slot_spot()


if __name__ == "__main__":
    main()
