#!/usr/bin/python3
"""Renders the game's two bitmap fonts from DejaVu Sans.

Each font is a texture with a 10 x 10 grid of glyph cells at its top left (white glyphs,
coverage in alpha) and a table of 256 advance widths. Glyph k sits in row k // 10, column
k % 10. The game maps a character c to glyph c - 33, except "%" (glyph 93), the pound sign
(glyph 92) and the euro sign, code 0x80 (glyph 94), so those three cells hold those signs.

Outputs (deterministic; run again after changing this script and commit the results):
  data/bitmaps/fonts/<name>       uncompressed 32-bit A8R8G8B8 DDS, one level
  data/fonts/<name>.dat           256 little-endian int32 widths at the nominal size
  data/fonts/DejaVu-LICENSE.txt   the DejaVu font licence (also beside the textures)

Needs Debian's python3-pil and fonts-dejavu-core. Usage: tools/make_fonts.py [repo root]
"""

import os
import shutil
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"

# (texture name, nominal pixel size, cell side in texels)
FONTS = [
    ("cwfont20.dds", 20, 32),
    ("zekton16.dds", 16, 24),
]

GRID = 10
GLYPHS = 256


def glyph_character(glyph):
    """The character the game shows with this glyph, or None for an empty cell."""
    special = {92: "\u00a3", 93: "%", 94: "\u20ac"}
    if glyph in special:
        return special[glyph]
    if glyph >= GRID * GRID:
        return None
    code = glyph + 33
    if code == 37:  # "%" has its own cell (93)
        return None
    if code == 127:
        return None
    try:
        ch = bytes([code]).decode("cp1252")
    except UnicodeDecodeError:
        return None
    return ch if ch.isprintable() and not ch.isspace() else None


def next_power_of_two(n):
    p = 1
    while p < n:
        p *= 2
    return p


def render_font(size, cell):
    font = ImageFont.truetype(DEJAVU, size)
    side = next_power_of_two(GRID * cell)
    alpha = Image.new("L", (side, side), 0)
    widths = [0] * GLYPHS
    for glyph in range(GRID * GRID):
        ch = glyph_character(glyph)
        if ch is None:
            continue
        left = font.getbbox(ch, anchor="la")[0]
        # Glyphs that reach left of the pen (j, y) are shifted right so they stay in the cell.
        shift = max(0, -left)
        widths[glyph] = int(round(font.getlength(ch))) + shift
        # Drawn into a cell of its own, so a wide glyph never bleeds into its neighbour, one
        # texel in from the cell's left edge, so that scaled text filtering across a cell
        # edge never picks up the neighbour's first column.
        cell_image = Image.new("L", (cell, cell), 0)
        ImageDraw.Draw(cell_image).text((shift + 1, 0), ch, fill=255, font=font, anchor="la")
        row, column = divmod(glyph, GRID)
        alpha.paste(cell_image, (column * cell, row * cell))
    return alpha, widths


def write_dds(path, alpha):
    width, height = alpha.size
    header = struct.pack(
        "<4sIIIIIII44x",
        b"DDS ",
        124,  # header size
        0x1 | 0x2 | 0x4 | 0x1000 | 0x8,  # caps, height, width, pixel format, pitch
        height,
        width,
        width * 4,  # pitch
        0,  # depth
        1,  # mip levels
    )
    pixel_format = struct.pack(
        "<IIIIIIII",
        32,
        0x1 | 0x40,  # alpha pixels, RGB
        0,
        32,
        0x00FF0000,
        0x0000FF00,
        0x000000FF,
        0xFF000000,
    )
    caps = struct.pack("<IIIII", 0x1000, 0, 0, 0, 0)  # texture
    body = bytearray(width * height * 4)
    body[0::4] = b"\xff" * (width * height)  # blue
    body[1::4] = b"\xff" * (width * height)  # green
    body[2::4] = b"\xff" * (width * height)  # red
    body[3::4] = alpha.tobytes()
    data = b"".join([header, pixel_format, caps, bytes(body)])
    assert len(header) + len(pixel_format) + len(caps) == 128
    write_file(path, data)


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    textures = os.path.join(root, "data", "bitmaps", "fonts")
    tables = os.path.join(root, "data", "fonts")
    for name, size, cell in FONTS:
        alpha, widths = render_font(size, cell)
        write_dds(os.path.join(textures, name), alpha)
        write_file(os.path.join(tables, name + ".dat"), struct.pack("<256i", *widths))
    for folder in (textures, tables):
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(LICENCE, os.path.join(folder, "DejaVu-LICENSE.txt"))


if __name__ == "__main__":
    main()
