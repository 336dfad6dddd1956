#!/usr/bin/python3
"""Draws the battle's bullets and blasts: "bullets.dds", 512 x 128, nine cells of two widths,
one glowing round per gun colour (the "color" of a bullet gun picks the cell), pointing up the
picture: colours 0-3 narrow tracers (64 x 64) and 4-5 wide shells (128 x 64) along the top row,
6-8 narrow tracers along the bottom row, the rest of which stays empty;
"shockwave2.dds", the bright rim of a blast ring; "blastglare.dds", the white-hot glare of a
blowing reactor; "railgun_blast.dds", a mass driver's muzzle sheet: two flash frames on the
left half (each a quarter of the width, the flame pointing up the picture from its foot), eight
streaks on the right half (four columns, two rows). The particle atlas is make_pictures.py's.
Deterministic. Run from anywhere: /usr/bin/python3 tools/content/make_battle_blasts.py
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_screen import BITMAPS, polar, rgba, save_dds  # noqa: E402

BULLET_COLOURS = [(255, 150, 60), (255, 235, 110), (110, 255, 130), (100, 180, 255),
                  (255, 90, 90), (210, 130, 255), (240, 240, 255), (120, 255, 240),
                  (255, 130, 200)]
# Each colour's cell of the sheet in pixels: left, top, width (every cell is 64 high).
BULLET_CELLS = [(0, 0, 64), (64, 0, 64), (128, 0, 64), (192, 0, 64), (256, 0, 128), (384, 0, 128),
                (0, 64, 64), (64, 64, 64), (128, 64, 64)]


def bullet_cell(w, h, colour, wide):
    # A round in the cell's own proportions (the quad squeezes the cell onto the bullet):
    # a narrow tracer is a bright core streak with a soft halo, brightest at its head (the
    # top); a wide shell is a fat glowing slug with a hot nose.
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    dx = (xx - (w - 1) / 2.0) / (w * 0.5)
    dy = (yy - (h - 1) / 2.0) / (h * 0.5)
    along = np.clip(1 - np.abs(dy), 0, 1)
    head = np.clip(1 - (dy + 0.6) ** 2 * 2.5, 0, 1)
    if wide:
        body = np.clip(1 - (dx / 0.8) ** 2 - (dy / 0.85) ** 2, 0, 1)
        core = np.clip((body - 0.5) * 2.2, 0, 1) * (0.6 + 0.4 * head)
        halo = body ** 0.8 * 0.6 + np.exp(-(dx / 0.45) ** 2) * along * 0.25
        alpha = np.clip(core + halo, 0, 1)
    else:
        core = np.exp(-(dx / 0.12) ** 2) * along
        halo = np.exp(-(dx / 0.4) ** 2) * along ** 1.5
        alpha = np.clip(core * (0.6 + 0.4 * head) + 0.45 * halo, 0, 1)
    tint = np.array(colour, np.float32)
    hot = np.clip(core * 1.2, 0, 1)[..., None]
    return tint * (1 - hot) + 255 * hot, alpha


def bullets():
    rgb = np.zeros((128, 512, 3), np.float32)
    a = np.zeros((128, 512), np.float32)
    for colour, (x0, y0, w) in zip(BULLET_COLOURS, BULLET_CELLS):
        cell_rgb, cell_a = bullet_cell(w, 64, colour, w > 64)
        rgb[y0:y0 + 64, x0:x0 + w] = cell_rgb
        a[y0:y0 + 64, x0:x0 + w] = cell_a
    return rgba(rgb, a)


def shockwave():
    # A soft-edged bright rim with a faint haze inside, tinted a little warm.
    n = 256
    d, a = polar(n)
    wobble = 0.012 * np.sin(a * 11) + 0.008 * np.sin(a * 23 + 1.0)
    rim = np.exp(-((d - 0.9 - wobble) / 0.045) ** 2)
    haze = np.clip((d - 0.4) / 0.5, 0, 1) ** 2 * (d < 0.9) * 0.3
    alpha = np.clip(rim + haze, 0, 1)
    rgb = np.ones((n, n, 3), np.float32) * np.array([255, 230, 200], np.float32)
    return rgba(rgb, alpha)


def blastglare():
    # A white core, an orange corona and a few soft rays.
    n = 256
    d, a = polar(n)
    rays = 0.5 + 0.5 * np.cos(a * 6) ** 8
    alpha = np.clip(np.clip(1 - d, 0, 1) ** 2.2 * (0.75 + 0.25 * rays), 0, 1)
    core = np.clip(1 - d / 0.3, 0, 1)[..., None]
    rgb = np.array([255, 170, 80], np.float32) * (1 - core) + 255 * core
    return rgba(rgb, alpha)


def railgun_blast():
    h = 128
    w = 256
    rgb = np.zeros((h, w, 3), np.float32)
    a = np.zeros((h, w), np.float32)
    # Flash frames, 64 x 128: a blue-white tongue of fire from the bottom edge, its second
    # frame narrower and longer so the toggle flickers.
    fy, fx = np.mgrid[0:h, 0:64].astype(np.float32)
    up = 1.0 - fy / (h - 1)            # 0 at the gun (bottom), 1 at the tip
    across = (fx - 31.5) / 32.0
    for frame, (reach, girth) in enumerate([(0.85, 0.55), (1.0, 0.4)]):
        body = np.clip(1 - up / reach, 0, 1)
        width = girth * (0.35 + 0.65 * body)
        flame = np.clip(1 - (across / np.maximum(width, 1e-3)) ** 2, 0, 1) * body ** 0.7
        core = np.clip(1 - np.abs(across) / (0.12 + 0.2 * body), 0, 1) * body ** 1.5
        alpha = np.clip(flame * 0.9 + core, 0, 1)
        hot = np.clip(core * 1.3, 0, 1)[..., None]
        colour = np.array([150, 200, 255], np.float32) * (1 - hot) + 255 * hot
        rgb[:, 64 * frame:64 * (frame + 1)] = colour
        a[:, 64 * frame:64 * (frame + 1)] = alpha
    # Streak cells, 32 x 64: a thin trail of ionised air along the shot, each with its own
    # breaks and brightness.
    rng = np.random.default_rng(1150)
    sy, sx = np.mgrid[0:64, 0:32].astype(np.float32)
    across = (sx - 15.5) / 16.0
    along = sy / 63.0
    for variant in range(8):
        row, col = divmod(variant, 4)
        breaks = np.repeat(rng.random(16).astype(np.float32), 4)[:, None]
        pulse = 0.55 + 0.45 * np.clip(breaks * 1.6 - 0.3, 0, 1)
        ends = np.clip(np.minimum(along, 1 - along) * 8, 0, 1)
        line = np.exp(-(across / (0.08 + 0.05 * (variant % 3))) ** 2)
        glow = np.exp(-(across / 0.45) ** 2) * 0.35
        alpha = np.clip((line + glow) * pulse * ends, 0, 1)
        hot = np.clip(line * 1.2, 0, 1)[..., None]
        colour = np.array([120, 170, 255], np.float32) * (1 - hot) + 255 * hot
        y0, x0 = row * 64, 128 + col * 32
        rgb[y0:y0 + 64, x0:x0 + 32] = colour
        a[y0:y0 + 64, x0:x0 + 32] = alpha
    return rgba(rgb, a)


def main():
    save_dds(bullets(), "bullets.dds")
    save_dds(shockwave(), "shockwave2.dds")
    save_dds(blastglare(), "blastglare.dds")
    save_dds(railgun_blast(), "railgun_blast.dds")


if __name__ == "__main__":
    main()
