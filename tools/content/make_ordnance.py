#!/usr/bin/python3
"""Draws the textures of slow ordnance and ship break-ups: the plasma torpedo sheet (plain core,
its halo, fragmented core, its wide halo), the limpet mine sheet
(four spin frames of the body over four of its drive glow) and the ragged masks that tear a
dying ship's picture into fragments. Deterministic. Run from anywhere:
/usr/bin/python3 tools/content/make_ordnance.py
"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import save_dds  # noqa: E402


def rgba(rgb, alpha):
    out = np.dstack([np.clip(rgb, 0, 255), np.clip(alpha * 255, 0, 255)]).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def grid(n):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    return (xx - c) / (n / 2.0), (yy - c) / (n / 2.0)


def smooth_noise(n, cells, rng):
    # Value noise: a coarse random grid blown up smoothly.
    coarse = rng.random((cells, cells)).astype(np.float32)
    img = Image.fromarray((coarse * 255).astype(np.uint8)).resize((n, n), Image.BICUBIC)
    return np.asarray(img, np.float32) / 255.0


def glow_cell(n, colour, core, power, noise=None, ring=0.0):
    x, y = grid(n)
    r = np.sqrt(x * x + y * y)
    fall = np.clip(1.0 - r, 0.0, 1.0) ** power
    if noise is not None:
        fall = fall * (0.55 + 0.45 * noise)
    if ring > 0.0:
        fall = np.maximum(fall, np.clip(1.0 - np.abs(r - ring) * 9.0, 0.0, 1.0) * 0.5 *
                          (noise if noise is not None else 1.0))
    # core 0: no white-hot centre at all.
    hot = np.clip(1.0 - r * core, 0.0, 1.0) ** 2 if core > 0.0 else np.zeros_like(r)
    rgb = np.dstack([colour[i] * fall + (255 - colour[i]) * hot for i in range(3)])
    alpha = np.clip(fall + hot, 0.0, 1.0)
    return rgba(rgb, alpha)


def plasma(rng):
    # 2 x 2 cells of 64: the cores white-hot, the falloff the torpedoes' sea green.
    n = 64
    sheet = Image.new("RGBA", (2 * n, 2 * n), (0, 0, 0, 0))
    green = (60, 255, 170)
    sheet.paste(glow_cell(n, green, 4.0, 1.6), (0, 0))
    sheet.paste(glow_cell(n, (40, 200, 150), 0.0, 1.2, smooth_noise(n, 6, rng), ring=0.55),
                (n, 0))
    # The fragmented core: a jagged star of sparks round a hot point.
    x, y = grid(n)
    r = np.sqrt(x * x + y * y) + 1e-6
    a = np.arctan2(y, x)
    spikes = np.clip(np.cos(a * 7 + 0.6) * 0.5 + 0.5, 0, 1) ** 6
    star = np.clip(1.0 - r / (0.35 + 0.55 * spikes), 0, 1) ** 1.5
    hot = np.clip(1.0 - r * 3.5, 0, 1) ** 2
    rgb = np.dstack([120 * star + 135 * hot, 255 * star, 210 * star + 45 * hot])
    sheet.paste(rgba(rgb, np.clip(star + hot, 0, 1)), (0, n))
    # The fragmented halo: a wide cloud laced with crackling filaments.
    cloud = smooth_noise(n, 5, rng)
    veins = np.clip(1.0 - np.abs(smooth_noise(n, 9, rng) - 0.5) * 12.0, 0, 1)
    body = np.clip(1.0 - r, 0, 1) ** 1.4
    alpha = np.clip(body * (0.35 * cloud + 0.8 * veins), 0, 1)
    rgb = np.dstack([80 + 150 * veins, 230 + 25 * veins, 190 + 40 * veins]) * np.ones((n, n, 1))
    sheet.paste(rgba(rgb, alpha), (n, n))
    return sheet




def limpet_mine():
    # 4 frames of 32 across: the body (a dark clamp-studded disc with a red eye) turning a
    # quarter of its symmetry each frame above; the orange drive glow, flickering, below.
    n = 32
    s = 4
    big = n * s
    sheet = Image.new("RGBA", (4 * n, 2 * n), (0, 0, 0, 0))
    for f in range(4):
        img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        c = big / 2
        turn = f * (np.pi / 8)
        for k in range(4):
            a = turn + k * np.pi / 2
            tip = (c + np.cos(a) * big * 0.46, c + np.sin(a) * big * 0.46)
            left = (c + np.cos(a - 0.35) * big * 0.26, c + np.sin(a - 0.35) * big * 0.26)
            right = (c + np.cos(a + 0.35) * big * 0.26, c + np.sin(a + 0.35) * big * 0.26)
            d.polygon([left, tip, right], fill=(120, 124, 130, 255), outline=(40, 42, 46, 255))
        rad = big * 0.3
        d.ellipse([c - rad, c - rad, c + rad, c + rad], fill=(82, 86, 94, 255),
                  outline=(30, 32, 36, 255), width=s)
        rad2 = big * 0.2
        d.ellipse([c - rad2 - s, c - rad2 - s, c + rad2 - s, c + rad2 - s], fill=(104, 110, 120, 255))
        eye = big * 0.07
        d.ellipse([c - eye, c - eye, c + eye, c + eye], fill=(255, 60, 40, 255))
        sheet.paste(img.resize((n, n), Image.LANCZOS), (f * n, 0))
        flicker = (1.0, 0.8, 0.92, 0.72)[f]
        glow = glow_cell(n, (255, 140, 40), 3.5, 1.8)
        arr = np.asarray(glow, np.float32)
        arr[..., 3] *= flicker
        sheet.paste(Image.fromarray(arr.astype(np.uint8), "RGBA"), (f * n, n))
    return sheet


def breakup_alpha(rng):
    # 2 x 2 masks of 64: each an opaque plate with torn edges and a crack or two, so the grid of
    # fragments reads as a hull ripped apart, not cut into squares.
    n = 64
    s = 4
    big = n * s
    sheet = Image.new("RGBA", (2 * n, 2 * n), (0, 0, 0, 0))
    for cell in range(4):
        img = Image.new("L", (big, big), 0)
        d = ImageDraw.Draw(img)
        pts = []
        corners = 28
        for k in range(corners):
            a = 2 * np.pi * k / corners + rng.uniform(-0.08, 0.08)
            # A square-ish outline (the cell) pulled in at random by the tear.
            edge = 1.0 / max(abs(np.cos(a)), abs(np.sin(a)))
            rad = big * 0.5 * edge * rng.uniform(0.72, 0.98)
            pts.append((big / 2 + np.cos(a) * rad, big / 2 + np.sin(a) * rad))
        d.polygon(pts, fill=255)
        for _ in range(1 + cell % 2):
            x0, y0 = rng.uniform(0, big, size=2)
            for _ in range(5):
                x1 = x0 + rng.uniform(-40, 40)
                y1 = y0 + rng.uniform(-40, 40)
                d.line([(x0, y0), (x1, y1)], fill=0, width=s)
                x0, y0 = x1, y1
        img = img.filter(ImageFilter.GaussianBlur(1.5)).resize((n, n), Image.LANCZOS)
        alpha = np.asarray(img, np.float32) / 255.0
        white = np.full((n, n, 3), 255.0)
        sheet.paste(rgba(white, alpha), ((cell % 2) * n, (cell // 2) * n))
    return sheet


def main():
    rng = np.random.default_rng(2611)
    save_dds(plasma(rng), "plasma.dds")
    save_dds(limpet_mine(), "limpet_mine.dds")
    save_dds(breakup_alpha(rng), "breakup_alpha.dds")


if __name__ == "__main__":
    main()
