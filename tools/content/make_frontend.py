#!/usr/bin/python3
"""Draws the front end's pictures: the menu backdrop, the slider knob, the loading bar,
the content-pack frames, the lock badge and the honour badge.

Same look as the interface textures (make_interface.py): deep blue-black space, thin light
borders, one teal accent. Deterministic: a fixed seed gives the same bytes on every run.
Writes into data/bitmaps.
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import (ACCENT, ACCENT_BRIGHT, ACCENT_DARK, BORDER, OUT, PANEL,  # noqa: E402
                            PANEL_DARK, canvas, finish, rounded, save_dds, vertical_gradient)


def nebula(rng, size, tint):
    # Blue-black with a soft nebula cloud and sparse stars; never pure black.
    y = np.linspace(0.0, 1.0, size, dtype=np.float32)[:, None]
    base = np.zeros((size, size, 3), dtype=np.float32)
    base[..., 0] = 7 + 5 * y
    base[..., 1] = 10 + 8 * y
    base[..., 2] = 24 + 16 * y
    small = rng.random((34, 34)).astype(np.float32)
    cloud = Image.fromarray((small * 255).astype(np.uint8)).resize((size, size), Image.BICUBIC)
    cloud = np.asarray(cloud.filter(ImageFilter.GaussianBlur(40)), dtype=np.float32) / 255.0
    cloud = np.clip((cloud - 0.45) * 2.2, 0.0, 1.0)
    base += cloud[..., None] * np.array(tint, dtype=np.float32)
    stars = rng.random((size, size)) > 0.9985
    brightness = rng.uniform(90, 210, (size, size))
    base[stars] = np.maximum(base[stars], brightness[stars][:, None] * np.array([0.9, 0.95, 1.0]))
    return Image.fromarray(np.clip(base, 0, 255).astype(np.uint8), "RGB")


def menu_backdrop(rng):
    # 1024 x 1024; screens use the upper three quarters.
    nebula(rng, 1024, (14, 34, 52)).save(os.path.join(OUT, "menu_backdrop.jpg"), quality=84,
                                         optimize=True)


def loading_picture(rng):
    # The loading screen draws it 1024 x 1024 at the centre; a paletted BMP keeps it small.
    folder = os.path.join(OUT, "ui", "loadscreens")
    os.makedirs(folder, exist_ok=True)
    picture = nebula(rng, 1024, (46, 22, 54))
    picture.quantize(colors=128, method=Image.MEDIANCUT, dither=Image.NONE).save(
        os.path.join(folder, "loadscreen_nebula.bmp"))


def drag_button():
    image = canvas(16, 16)
    draw = ImageDraw.Draw(image)
    rounded(draw, (1, 1, 15, 15), 4, fill=ACCENT + (255,), outline=ACCENT_BRIGHT + (255,))
    draw.line((8 * 4, 4 * 4, 8 * 4, 12 * 4), fill=(230, 250, 255, 255), width=4)
    save_dds(finish(image), "gui_dragbutton.dds")


def progress_bar():
    # Upper half: the empty track; lower half: the filled part.
    width, half = 512, 32
    empty = vertical_gradient(width, half, PANEL, PANEL_DARK)
    full = vertical_gradient(width, half, ACCENT_BRIGHT, ACCENT_DARK)
    picture = np.concatenate([empty, full], axis=0)
    for top in (0, half):
        picture[top, :, :] = BORDER
        picture[top + half - 1, :, :] = BORDER
    Image.fromarray(np.clip(picture, 0, 255).astype(np.uint8), "RGB").resize(
        (512, 64)).save(os.path.join(OUT, "progress_bar.jpg"), quality=90)


def square_boxes():
    for name, rim, fill in (("square_box.dds", BORDER, PANEL + (170,)),
                            ("square_box_brown.dds", (150, 110, 70), (40, 26, 16, 190))):
        image = canvas(64, 64)
        draw = ImageDraw.Draw(image)
        rounded(draw, (1, 1, 63, 63), 6, fill=fill, outline=rim + (255,), width=2)
        save_dds(finish(image), name)


def lock_badge():
    image = canvas(32, 32)
    draw = ImageDraw.Draw(image)
    s = 4
    draw.arc((9 * s, 4 * s, 23 * s, 20 * s), 180, 360, fill=BORDER + (255,), width=3 * s)
    draw.line((9 * s, 12 * s, 9 * s, 15 * s), fill=BORDER + (255,), width=3 * s)
    draw.line((23 * s, 12 * s, 23 * s, 15 * s), fill=BORDER + (255,), width=3 * s)
    rounded(draw, (6, 14, 26, 29), 3, fill=(196, 150, 60, 255), outline=(60, 40, 10, 255))
    draw.ellipse((14 * s, 18 * s, 18 * s, 22 * s), fill=(60, 40, 10, 255))
    save_dds(finish(image), "module_locked.dds")


def honour_badge():
    # The mark of honour points beside a price in the unlock shop and the points a victory
    # earned: a gold medal with a five-pointed star, not the padlock of a locked item.
    image = canvas(32, 32)
    draw = ImageDraw.Draw(image)
    s = 4
    draw.ellipse((3 * s, 3 * s, 29 * s, 29 * s), fill=(196, 150, 60, 255),
                 outline=(90, 60, 16, 255), width=2 * s)
    draw.ellipse((7 * s, 7 * s, 25 * s, 25 * s), outline=(240, 200, 110, 255), width=1 * s)
    points = []
    for i in range(10):
        radius = 8.5 if i % 2 == 0 else 3.6
        angle = math.radians(-90 + 36 * i)
        points.append(((16 + radius * math.cos(angle)) * s, (16.5 + radius * math.sin(angle)) * s))
    draw.polygon(points, fill=(255, 240, 190, 255))
    save_dds(finish(image), "honour_points.dds")


def scenario_type_icons():
    # 32 x 32, drawn at 16 x 16 beside each scenario's name: crossed blades for a skirmish,
    # a ring of waves for survival.
    image = canvas(32, 32)
    draw = ImageDraw.Draw(image)
    s = 4
    for a, b in (((6, 6), (26, 26)), ((26, 6), (6, 26))):
        draw.line((a[0] * s, a[1] * s, b[0] * s, b[1] * s), fill=ACCENT_BRIGHT + (255,), width=4 * s)
    draw.ellipse((12 * s, 12 * s, 20 * s, 20 * s), fill=ACCENT + (255,))
    save_dds(finish(image), "scenario_skirmish.dds")
    image = canvas(32, 32)
    draw = ImageDraw.Draw(image)
    for radius, alpha in ((13, 255), (9, 220), (5, 200)):
        draw.ellipse(((16 - radius) * s, (16 - radius) * s, (16 + radius) * s, (16 + radius) * s),
                     outline=(230, 140, 70, alpha), width=2 * s)
    save_dds(finish(image), "scenario_survival.dds")


def award_badges():
    # 128 x 32 pictures; the badge fills the left 110 px and the label sits on it.
    for name, rim, fill in (("achieve_empty.dds", (90, 100, 112), (14, 18, 26, 150)),
                            ("achieve_bronze.dds", (205, 127, 50), (92, 52, 20, 230)),
                            ("achieve_silver.dds", (214, 222, 232), (88, 96, 110, 230)),
                            ("achieve_gold.dds", (250, 210, 80), (120, 90, 16, 230))):
        image = canvas(128, 32)
        draw = ImageDraw.Draw(image)
        rounded(draw, (2, 3, 108, 29), 10, fill=fill, outline=rim + (255,), width=2)
        save_dds(finish(image), name)


def textbox_darken():
    # A soft dark box laid under the unlock shop's item header.
    image = canvas(64, 64)
    draw = ImageDraw.Draw(image)
    rounded(draw, (1, 1, 63, 63), 10, fill=(0, 0, 0, 200), outline=(0, 0, 0, 120), width=2)
    save_dds(finish(image), "textbox_darken.dds")


def main():
    rng = np.random.default_rng(20261215)
    menu_backdrop(rng)
    loading_picture(rng)
    drag_button()
    progress_bar()
    square_boxes()
    lock_badge()
    honour_badge()
    scenario_type_icons()
    award_badges()
    textbox_darken()


if __name__ == "__main__":
    main()
