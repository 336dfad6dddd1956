#!/usr/bin/python3
"""Draws the star map's decoration: the hexagon grid that repeats every 8 map units, the sheet
of 16 small wormhole ships (4 x 4) and the satellite sheet (the body on the left half; three
name tags and a white corner for the tag's line on the right half).

    /usr/bin/python3 tools/content/make_campaign_decoration.py

The stars use the battle starfield's "star.dds" (make_battle_scenery.py). Deterministic: fixed
seeds give the same bytes on every run. Writes into data/bitmaps/campaign.
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_interface  # noqa: E402
from make_interface import ROOT, save_dds  # noqa: E402

OUT = os.path.join(ROOT, "data", "bitmaps", "campaign")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def hexpattern():
    """One tile of a thin hexagon grid, seamless when repeated."""
    size = 128
    scale = 4
    big = Image.new("RGBA", (size * scale, size * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    # Flat-topped hexagons: two columns across the tile, two rows down it.
    w = size * scale / 2.0
    r = w / 1.5
    h = math.sqrt(3) * r
    ys = size * scale / h
    h = size * scale / round(ys)
    r = w / 1.5
    line = (255, 255, 255, 255)
    for col in range(-1, 4):
        for row in range(-1, 4):
            cx = col * 1.5 * r
            cy = row * h + (h / 2.0 if col % 2 else 0.0)
            pts = [(cx + r * math.cos(math.radians(a)), cy + (h / 2.0) * math.sin(math.radians(a)) / math.sin(math.radians(60)))
                   for a in range(0, 360, 60)]
            draw.line(pts + [pts[0]], fill=line, width=3 * scale // 2)
    return big.resize((size, size), Image.LANCZOS)


def wormhole_ships():
    """Sixteen tiny ship silhouettes, nose up, light on dark, each with an engine glow."""
    cell = 32
    rng = np.random.default_rng(5210)
    sheet = Image.new("RGBA", (cell * 4, cell * 4), (0, 0, 0, 0))
    for i in range(16):
        scale = 4
        img = Image.new("RGBA", (cell * scale, cell * scale), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        cx = cell * scale / 2.0
        length = rng.uniform(0.55, 0.85) * cell * scale
        beam = rng.uniform(0.18, 0.34) * cell * scale
        top = cx - length / 2.0
        bottom = cx + length / 2.0
        hull = [(cx, top), (cx + beam / 2.0, bottom - length * 0.25), (cx + beam / 3.0, bottom),
                (cx - beam / 3.0, bottom), (cx - beam / 2.0, bottom - length * 0.25)]
        tint = tuple(int(v) for v in rng.uniform(170, 235, 3))
        d.polygon(hull, fill=tint + (255,))
        if rng.uniform() < 0.6:
            wing = beam * rng.uniform(0.9, 1.5)
            y = bottom - length * rng.uniform(0.3, 0.45)
            d.polygon([(cx - wing, y + length * 0.15), (cx, y - length * 0.1),
                       (cx + wing, y + length * 0.15)], fill=tint + (255,))
        d.ellipse((cx - beam / 4.0, bottom - beam / 6.0, cx + beam / 4.0, bottom + beam / 3.0),
                  fill=(120, 200, 255, 230))
        small = img.resize((cell, cell), Image.LANCZOS)
        sheet.paste(small, ((i % 4) * cell, (i // 4) * cell), small)
    return sheet


def satellites():
    """Left half: a satellite body with two solar panels. Right half: three name tags in rows
    of a quarter of the height, and a white last row whose middle gives the tag's line."""
    size = 128
    scale = 4
    img = Image.new("RGBA", (size * scale, size * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # Body in the left half (64 x 128), centred.
    bx, by = 32 * scale, 64 * scale
    d.rectangle((bx - 8 * scale, by - 8 * scale, bx + 8 * scale, by + 8 * scale),
                fill=(200, 190, 160, 255))
    for side in (-1, 1):
        x0 = bx + side * 10 * scale
        x1 = bx + side * 28 * scale
        d.rectangle((min(x0, x1), by - 5 * scale, max(x0, x1), by + 5 * scale),
                    fill=(60, 90, 170, 255), outline=(150, 180, 230, 255), width=scale)
    d.line((bx, by - 8 * scale, bx, by - 18 * scale), fill=(220, 220, 220, 255), width=scale)
    small = img.resize((size, size), Image.LANCZOS)
    tags = Image.new("RGBA", (64, 128), (0, 0, 0, 0))
    td = ImageDraw.Draw(tags)
    font = ImageFont.truetype(FONT, 11)
    for row, text in enumerate(("RELAY", "DOCK", "SENSOR")):
        y0 = row * 32
        td.rectangle((1, y0 + 8, 62, y0 + 24), fill=(20, 40, 60, 200), outline=(140, 200, 255, 255))
        tw = td.textlength(text, font=font)
        td.text((32 - tw / 2.0, y0 + 9), text, font=font, fill=(220, 240, 255, 255))
    td.rectangle((0, 96, 63, 127), fill=(255, 255, 255, 255))
    small.paste(tags, (64, 0))
    return small


def main():
    os.makedirs(OUT, exist_ok=True)
    make_interface.OUT = OUT
    save_dds(hexpattern(), "hexpattern.dds")
    save_dds(wormhole_ships(), "wormhole_ships.dds")
    save_dds(satellites(), "satelite.dds")


if __name__ == "__main__":
    main()
