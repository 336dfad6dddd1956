#!/usr/bin/python3
"""Draws the missiles and the battle's scenery:
"missile.dds", a missile body seen from above, nose up; "missile_flare.dds", 2 x 2 cells of
engine flares (white-hot core, coloured falloff) for additive drawing; "asteroids.dds", rocks lit
from the upper left: the top three rows of the picture seen as 4 x 4 cells hold twelve large
rocks, the bottom two rows seen as 8 x 8 cells hold sixteen small ones; "star.dds", a soft
star for the parallax and screen stars.
Deterministic. Run from anywhere: /usr/bin/python3 tools/content/make_battle_scenery.py
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_screen import save_dds, polar, rgba  # noqa: E402


def missile():
    w, h = 16, 64
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    cx = (w - 1) / 2.0
    t = yy / (h - 1)  # 0 nose, 1 tail
    # Ogive nose, straight body, four small fins at the tail.
    half = np.where(t < 0.25, 2.2 + 3.0 * np.sqrt(t / 0.25) * 0.6, 3.6)
    fins = (t > 0.78) & (np.abs(xx - cx) < 3.6 + (t - 0.78) / 0.22 * 3.8)
    body = (np.abs(xx - cx) <= half) & (t > 0.02) & (t < 0.96)
    alpha = (body | fins).astype(np.float32)
    shade = 0.55 + 0.45 * np.clip(1 - (xx - cx + 1.5) / 5.0, 0, 1)
    rgb = np.stack([190 * shade, 196 * shade, 205 * shade], -1)
    # A red warhead band and a dark nozzle.
    band = (t > 0.16) & (t < 0.22)
    rgb[band] = [200, 60, 50]
    nozzle = t > 0.9
    rgb[nozzle] = [60, 60, 66]
    fin_rgb = np.stack([120 * shade, 124 * shade, 132 * shade], -1)
    rgb = np.where((fins & ~body)[..., None], fin_rgb, rgb)
    return rgba(rgb, alpha)


def flares():
    n = 64
    colours = [(255, 190, 110), (140, 200, 255), (170, 255, 160), (255, 120, 200)]
    out_rgb = np.zeros((2 * n, 2 * n, 3), np.float32)
    out_a = np.zeros((2 * n, 2 * n), np.float32)
    d, a = polar(n)
    for i, colour in enumerate(colours):
        r, c = divmod(i, 2)
        glow = np.clip(1 - d, 0, 1) ** 2.5
        spike = np.clip(1 - np.abs(np.sin(a)) * 6, 0, 1) * np.clip(1 - d, 0, 1) ** 1.5 * 0.5
        core = np.clip(1 - d / 0.25, 0, 1)
        alpha = np.clip(glow + spike, 0, 1)
        rgb = np.array(colour, np.float32) * (1 - core[..., None]) + 255 * core[..., None]
        out_rgb[r * n:(r + 1) * n, c * n:(c + 1) * n] = rgb
        out_a[r * n:(r + 1) * n, c * n:(c + 1) * n] = alpha
    return rgba(out_rgb, out_a)


def rock(n, rng):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    dx, dy = (xx - c) / (n / 2.0), (yy - c) / (n / 2.0)
    d = np.sqrt(dx * dx + dy * dy)
    ang = np.arctan2(dy, dx)
    # A lumpy outline from a few sine harmonics with random phases.
    edge = 0.78
    for k, amp in ((2, 0.07), (3, 0.06), (5, 0.04), (9, 0.02)):
        edge = edge + amp * np.sin(ang * k + rng.uniform(0, 6.28))
    inside = d < edge
    # Height: a dome with craters; lit from the upper left.
    height = np.sqrt(np.clip(1 - (d / edge) ** 2, 0, 1))
    for _ in range(rng.integers(3, 7)):
        cx, cy = rng.uniform(-0.5, 0.5, 2)
        r = rng.uniform(0.08, 0.22)
        dd = np.sqrt((dx - cx) ** 2 + (dy - cy) ** 2) / r
        height -= 0.25 * np.exp(-dd ** 2 * 2) - 0.12 * np.exp(-(dd - 1) ** 2 * 8)
    gy, gx = np.gradient(height)
    light = np.clip(0.55 - (gx + gy) * n * 0.18 + 0.25 * height, 0.1, 1.1)
    grain = rng.random((n, n)).astype(np.float32) * 0.12
    tone = np.array(rng.choice([[120, 110, 100], [105, 100, 98], [118, 104, 88]]), np.float32)
    rgb = tone * (light + grain)[..., None]
    alpha = np.clip((edge - d) * n * 0.5, 0, 1) * inside
    return rgb, alpha


def asteroids():
    size = 512
    rng = np.random.default_rng(77)
    rgb = np.zeros((size, size, 3), np.float32)
    alpha = np.zeros((size, size), np.float32)
    big = size // 4
    for i in range(12):
        r, c = divmod(i, 4)
        cell_rgb, cell_a = rock(big, rng)
        rgb[r * big:(r + 1) * big, c * big:(c + 1) * big] = cell_rgb
        alpha[r * big:(r + 1) * big, c * big:(c + 1) * big] = cell_a
    small = size // 8
    for i in range(16):
        cell = 48 + i
        r, c = divmod(cell, 8)
        cell_rgb, cell_a = rock(small, rng)
        rgb[r * small:(r + 1) * small, c * small:(c + 1) * small] = cell_rgb
        alpha[r * small:(r + 1) * small, c * small:(c + 1) * small] = cell_a
    return rgba(rgb, alpha)


def star():
    n = 32
    d, a = polar(n)
    glow = np.clip(1 - d, 0, 1) ** 3
    cross = np.clip(1 - np.abs(np.sin(2 * a)) * 5, 0, 1) * np.clip(1 - d, 0, 1) ** 2 * 0.4
    alpha = np.clip(glow + cross, 0, 1)
    rgb = np.ones((n, n, 3), np.float32) * np.array([235, 240, 255], np.float32)
    return rgba(rgb, alpha)


def main():
    save_dds(missile(), "missile.dds")
    save_dds(flares(), "missile_flare.dds")
    save_dds(asteroids(), "asteroids.dds")
    save_dds(star(), "star.dds")


if __name__ == "__main__":
    main()
