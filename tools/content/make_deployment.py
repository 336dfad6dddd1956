#!/usr/bin/python3
"""Draws the deployment screen's pictures: the weapon-range ring, the order slider's bar, the
hull-class filter toggles, the hovered design frame and the picker's two buttons.

Same look as the interface textures (make_interface.py): thin light borders on dark panels,
one teal accent. Nothing random, so every run gives the same bytes. Writes into
data/bitmaps.
"""
import os
import sys

from PIL import ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import (ACCENT, ACCENT_BRIGHT, ACCENT_DARK, BORDER, PANEL, SS,  # noqa: E402
                            canvas, finish, rounded, save_dds)


def range_ring():
    # Drawn scaled to a weapon's reach: a thin ring with a faint fill, white so the
    # sprite colour decides its strength.
    size = 128
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    draw.ellipse((2 * SS, 2 * SS, (size - 2) * SS, (size - 2) * SS), fill=(255, 255, 255, 28),
                 outline=(255, 255, 255, 255), width=2 * SS)
    save_dds(finish(image), "deployment_range.dds")


def slider_bar():
    image = canvas(64, 8)
    draw = ImageDraw.Draw(image)
    rounded(draw, (0, 1, 64, 7), 3, fill=ACCENT_DARK + (255,), outline=BORDER + (200,))
    save_dds(finish(image), "gui_sliderbar.dds")


def hull_mark(draw, kind, box, colour):
    # Flat pictograms of the three hull classes, pointing up.
    x0, y0, x1, y1 = box
    cx = (x0 + x1) / 2
    w = x1 - x0
    if kind == "fighter":
        points = [(cx, y0 + 0.25 * w), (x0 + 0.35 * w, y1 - 0.3 * w), (x1 - 0.35 * w, y1 - 0.3 * w)]
    elif kind == "frigate":
        points = [(cx, y0 + 0.15 * w), (x0 + 0.3 * w, y0 + 0.5 * w), (x0 + 0.3 * w, y1 - 0.15 * w),
                  (x1 - 0.3 * w, y1 - 0.15 * w), (x1 - 0.3 * w, y0 + 0.5 * w)]
    else:
        points = [(cx, y0 + 0.08 * w), (x0 + 0.2 * w, y0 + 0.35 * w), (x0 + 0.2 * w, y1 - 0.1 * w),
                  (x1 - 0.2 * w, y1 - 0.1 * w), (x1 - 0.2 * w, y0 + 0.35 * w)]
    draw.polygon([(x * SS, y * SS) for x, y in points], fill=colour)


def filter_buttons():
    # A 128 x 128 sheet of 42-pixel cells: columns fighter, frigate, cruiser; rows on, off.
    image = canvas(128, 128)
    draw = ImageDraw.Draw(image)
    for column, kind in enumerate(("fighter", "frigate", "cruiser")):
        for row, on in enumerate((True, False)):
            x0, y0 = column * 42, row * 42
            fill = (ACCENT_DARK if on else PANEL) + (255,)
            rim = (ACCENT_BRIGHT if on else BORDER) + (255 if on else 140,)
            rounded(draw, (x0 + 1, y0 + 1, x0 + 41, y0 + 41), 6, fill=fill, outline=rim, width=2)
            mark = (235, 250, 255, 255) if on else (120, 132, 146, 255)
            hull_mark(draw, kind, (x0 + 4, y0 + 4, x0 + 38, y0 + 38), mark)
    save_dds(finish(image), "filterbuttons.dds")


def hovered_frame():
    image = canvas(64, 64)
    draw = ImageDraw.Draw(image)
    rounded(draw, (1, 1, 63, 63), 6, fill=ACCENT_DARK + (200,), outline=ACCENT_BRIGHT + (255,),
            width=2)
    save_dds(finish(image), "square_box_h.dds")


def picker_button(name, symbol):
    image = canvas(64, 64)
    draw = ImageDraw.Draw(image)
    rounded(draw, (2, 2, 62, 62), 8, fill=PANEL + (235,), outline=ACCENT + (255,), width=2)
    white = (235, 250, 255, 255)
    if symbol == "plus":
        draw.rectangle((29 * SS, 14 * SS, 35 * SS, 50 * SS), fill=white)
        draw.rectangle((14 * SS, 29 * SS, 50 * SS, 35 * SS), fill=white)
    else:
        # Two arrows chasing each other: change race.
        draw.arc((14 * SS, 14 * SS, 50 * SS, 50 * SS), 200, 340, fill=white, width=5 * SS)
        draw.arc((14 * SS, 14 * SS, 50 * SS, 50 * SS), 20, 160, fill=white, width=5 * SS)
        draw.polygon([(46 * SS, 16 * SS), (54 * SS, 28 * SS), (40 * SS, 28 * SS)], fill=white)
        draw.polygon([(18 * SS, 48 * SS), (10 * SS, 36 * SS), (24 * SS, 36 * SS)], fill=white)
    save_dds(finish(image), name)


def main():
    range_ring()
    slider_bar()
    filter_buttons()
    hovered_frame()
    picker_button("newshipbutton.dds", "plus")
    picker_button("changeracebutton.dds", "arrows")


if __name__ == "__main__":
    main()
