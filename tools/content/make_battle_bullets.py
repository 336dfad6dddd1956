#!/usr/bin/python3
"""Draws the bullet atlas of the battle, "bullets.dds": 4 x 2 cells of 64 px, one glowing
tracer per gun colour (the "color" of a bullet gun picks the cell), pointing up the picture.
The particle atlas is make_pictures.py's.
Deterministic. Run from anywhere: /usr/bin/python3 tools/content/make_battle_bullets.py
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_screen import BITMAPS, rgba, save_dds  # noqa: E402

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


def main():
    save_dds(bullets(), "bullets.dds")


if __name__ == "__main__":
    main()
