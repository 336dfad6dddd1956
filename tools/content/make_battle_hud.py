#!/usr/bin/python3
"""Draws the textures of the battle screen's own windows: the toolbar's button sheet
(battle_buttons.dds, 4 x 4 cells, the hover cell eight after the normal one), the minimap's
panel, the score bars' green and red backings, the range ring's marker and the fleet
overlay's sheet (fleet_overlay_icon.dds: the health bar, the scroll and fold arrows). Deterministic.
Run from anywhere: /usr/bin/python3 tools/content/make_battle_hud.py
"""
import os
import subprocess
import tempfile

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
BITMAPS = os.path.join(ROOT, "data", "bitmaps")


def save_dds(img, name):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.png")
        img.save(src)
        subprocess.run(["convert", src, "-define", "dds:compression=dxt5", "-define",
                        "dds:mipmaps=0", "DDS:" + os.path.join(BITMAPS, name)], check=True)


def icon(draw, cell, x0, y0, s, colour):
    # Each cell's picture, drawn in a 64-px cell.
    c = (x0 + s / 2, y0 + s / 2)
    w = 4
    if cell == 0:  # grid
        for i in range(1, 4):
            draw.line([(x0 + 12, y0 + 12 * i + 4), (x0 + s - 12, y0 + 12 * i + 4)], colour, 3)
            draw.line([(x0 + 12 * i + 4, y0 + 12), (x0 + 12 * i + 4, y0 + s - 12)], colour, 3)
    elif cell == 1:  # slower: two left triangles
        for dx in (0, 16):
            draw.polygon([(x0 + 30 + dx, y0 + 18), (x0 + 30 + dx, y0 + 46), (x0 + 12 + dx, y0 + 32)],
                         colour)
    elif cell == 2:  # faster
        for dx in (0, 16):
            draw.polygon([(x0 + 18 + dx, y0 + 18), (x0 + 18 + dx, y0 + 46), (x0 + 36 + dx, y0 + 32)],
                         colour)
    elif cell == 3:  # pause
        draw.rectangle([x0 + 20, y0 + 16, x0 + 28, y0 + 48], colour)
        draw.rectangle([x0 + 36, y0 + 16, x0 + 44, y0 + 48], colour)
    elif cell == 4:  # camera follow: a crosshair
        draw.ellipse([c[0] - 16, c[1] - 16, c[0] + 16, c[1] + 16], outline=colour, width=w)
        draw.line([(c[0], y0 + 8), (c[0], y0 + s - 8)], colour, w)
        draw.line([(x0 + 8, c[1]), (x0 + s - 8, c[1])], colour, w)
    elif cell == 5:  # screenshot: a camera
        draw.rectangle([x0 + 12, y0 + 22, x0 + 52, y0 + 48], outline=colour, width=w)
        draw.rectangle([x0 + 24, y0 + 15, x0 + 40, y0 + 22], colour)
        draw.ellipse([c[0] - 8, c[1] - 1, c[0] + 8, c[1] + 15], outline=colour, width=3)
    elif cell == 6:  # overlays: a ship outline with a bar above
        draw.polygon([(c[0], y0 + 22), (x0 + 46, y0 + 50), (x0 + 18, y0 + 50)], outline=colour)
        draw.rectangle([x0 + 14, y0 + 12, x0 + 50, y0 + 17], colour)
    elif cell == 7:  # damage texts: "123"
        draw.text((x0 + 14, y0 + 22), "123", fill=colour)
        draw.line([(x0 + 12, y0 + 40), (x0 + 52, y0 + 40)], colour, 3)


def buttons():
    s = 64
    img = Image.new("RGBA", (4 * s, 4 * s), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    for cell in range(16):
        normal = cell < 8
        picture = cell if normal else cell - 8
        x0, y0 = (cell % 4) * s, (cell // 4) * s
        back = (20, 28, 40, 210) if normal else (50, 80, 110, 230)
        draw.rounded_rectangle([x0 + 2, y0 + 2, x0 + s - 3, y0 + s - 3], 8, fill=back,
                               outline=(150, 170, 190, 255), width=2)
        icon(draw, picture, x0, y0, s, (220, 230, 240, 255) if normal else (255, 255, 255, 255))
    return img


def minimap_panel():
    img = Image.new("RGBA", (256, 256), (10, 16, 26, 255))
    draw = ImageDraw.Draw(img)
    for i in range(0, 256, 32):
        draw.line([(i, 0), (i, 255)], (30, 45, 60, 255), 1)
        draw.line([(0, i), (255, i)], (30, 45, 60, 255), 1)
    draw.rectangle([0, 0, 255, 255], outline=(90, 110, 130, 255), width=2)
    return img


def score_backing(rgb):
    img = Image.new("RGBA", (128, 64), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    for y in range(60):
        t = 1 - abs(y - 30) / 30
        draw.line([(0, y), (119, y)], rgb + (int(60 + 120 * t),))
    return img


def range_marker():
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    draw.polygon([(8, 1), (14, 14), (2, 14)], fill=(255, 255, 255, 255))
    return img


def fleet_overlay_sheet():
    # 64 x 64: the bar top-left (u 0..0.5, v 0..0.5), tinted green and red by the game; the
    # scroll arrows top-right (up, then down); collapse and expand arrows in the bottom-left
    # quarter. All white: the game tints them.
    img = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, 0, 31, 31], fill=(255, 255, 255, 210))
    draw.line([(0, 0), (0, 31)], (255, 255, 255, 255), 1)
    draw.line([(31, 0), (31, 31)], (255, 255, 255, 255), 1)
    draw.polygon([(48, 2), (58, 13), (38, 13)], fill=(255, 255, 255, 255))
    draw.polygon([(38, 18), (58, 18), (48, 29)], fill=(255, 255, 255, 255))
    draw.polygon([(13, 38), (13, 58), (3, 48)], fill=(255, 255, 255, 255))
    draw.polygon([(19, 38), (19, 58), (29, 48)], fill=(255, 255, 255, 255))
    return img


def main():
    os.makedirs(BITMAPS, exist_ok=True)
    save_dds(buttons(), "battle_buttons.dds")
    save_dds(minimap_panel(), "minimap.dds")
    save_dds(score_backing((40, 170, 60)), "green_score.dds")
    save_dds(score_backing((190, 40, 40)), "red_score.dds")
    save_dds(range_marker(), "range_marker.dds")
    save_dds(fleet_overlay_sheet(), "fleet_overlay_icon.dds")


if __name__ == "__main__":
    main()
