#!/usr/bin/python3
"""Draws the battle's bullets and blasts: "bullets.dds", 4 x 2 cells of 64 px, one glowing
tracer per gun colour (the "color" of a bullet gun picks the cell), pointing up the picture;
"shockwave2.dds", the bright rim of a blast ring; "blastglare.dds", the white-hot glare of a
blowing reactor. The particle atlas is make_pictures.py's.
Deterministic. Run from anywhere: /usr/bin/python3 tools/content/make_battle_blasts.py
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_screen import BITMAPS, polar, rgba, save_dds  # noqa: E402

BULLET_COLOURS = [(255, 150, 60), (255, 235, 110), (110, 255, 130), (100, 180, 255),
                  (255, 90, 90), (210, 130, 255), (240, 240, 255), (120, 255, 240)]


def bullets():
    n = 64
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    # A tracer: a bright core streak with a soft coloured halo, brightest at the head (top).
    dx = (xx - c) / (n * 0.5)
    dy = (yy - c) / (n * 0.5)
    along = np.clip(1 - np.abs(dy), 0, 1)
    head = np.clip(1 - (dy + 0.6) ** 2 * 2.5, 0, 1)
    core = np.exp(-(dx / 0.12) ** 2) * along
    halo = np.exp(-(dx / 0.4) ** 2) * along ** 1.5
    alpha = np.clip(core * (0.6 + 0.4 * head) + 0.45 * halo, 0, 1)
    rgb = np.zeros((2 * n, 4 * n, 3), np.float32)
    a = np.zeros((2 * n, 4 * n), np.float32)
    for i, colour in enumerate(BULLET_COLOURS):
        r, col = divmod(i, 4)
        tint = np.array(colour, np.float32)
        hot = np.clip(core * 1.2, 0, 1)[..., None]
        rgb[r * n:(r + 1) * n, col * n:(col + 1) * n] = tint * (1 - hot) + 255 * hot
        a[r * n:(r + 1) * n, col * n:(col + 1) * n] = alpha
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


def main():
    save_dds(bullets(), "bullets.dds")
    save_dds(shockwave(), "shockwave2.dds")
    save_dds(blastglare(), "blastglare.dds")


if __name__ == "__main__":
    main()
