#!/usr/bin/python3
"""Draws the textures of the beams between ships: the lightning gun's arc (eight animation
rows, each a bolt that joins itself end to end so it can repeat along a long arc), the
target painter's flickering line, the ECM beams' band of static and the tractor projector's
beam (an alpha shape and a colour pattern that scrolls along it).
Deterministic. Run from anywhere: /usr/bin/python3 tools/content/make_beam_effects.py
"""
import os
import subprocess
import tempfile

import numpy as np
from PIL import Image

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "data", "bitmaps", "effects")


def save_dds(img, name):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.png")
        img.save(src)
        subprocess.run(["convert", src, "-define", "dds:compression=dxt5", "-define",
                        "dds:mipmaps=0", "DDS:" + os.path.join(OUT, name)], check=True)


def rgba(rgb, alpha):
    out = np.dstack([np.clip(rgb, 0, 255), np.clip(alpha * 255, 0, 255)]).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def periodic_walk(n, points, spread, rng):
    """A jagged path over n samples whose two ends meet at 0, so copies join seamlessly."""
    steps = rng.normal(0, spread, size=points)
    steps -= steps.mean()
    path = np.concatenate([[0.0], np.cumsum(steps)])
    xs = np.linspace(0, n, points + 1)
    return np.interp(np.arange(n, dtype=np.float32), xs, path)


def lightning_rows(w, row_h, colour, rng):
    # Eight rows, one animation frame each: a bright forked bolt running the row's length
    # through a violet halo, edges of every row left clear so rows never bleed together.
    h = 8 * row_h
    img = np.zeros((h, w, 4), np.float32)
    ys = np.arange(row_h, dtype=np.float32)
    col = np.array(colour, np.float32)
    margin = 3.0
    for k in range(8):
        centre = (row_h - 1) / 2.0
        limit = row_h / 2.0 - margin - 2.0
        main = np.clip(periodic_walk(w, 16, 2.4, rng), -limit, limit) + centre
        fork = np.clip(periodic_walk(w, 24, 3.2, rng) * 1.3, -limit, limit) + centre
        dist = np.abs(ys[:, None] - main[None, :])
        dist_fork = np.abs(ys[:, None] - fork[None, :])
        core = np.exp(-(dist / 0.9) ** 2)
        branch = np.exp(-(dist_fork / 0.7) ** 2) * 0.55
        halo = np.exp(-(np.minimum(dist, dist_fork) / 3.5) ** 2) * 0.45
        edge = np.clip(np.minimum(ys, row_h - 1 - ys) - margin + 1, 0, 1)[:, None]
        a = np.clip(core + branch + halo, 0, 1) * edge
        white = np.clip(core + branch, 0, 1)
        rows = slice(k * row_h, (k + 1) * row_h)
        for c in range(3):
            img[rows, :, c] = col[c] + (255 - col[c]) * white
        img[rows, :, 3] = a
    return rgba(img[..., :3], img[..., 3])


def band_across(w, power=1.5):
    u = (np.arange(w, dtype=np.float32) - (w - 1) / 2.0) / (w / 2.0)
    return np.clip(1 - np.abs(u), 0, 1) ** power, np.clip(1 - np.abs(u) * 3.0, 0, 1)


def painter_line(w, h, rng):
    # A hard red line with a white core, broken into dashes of uneven length along its run:
    # each flicker of the painter shifts the dashes.
    band, core = band_across(w, 2.0)
    dashes = np.ones(h, np.float32)
    pos = 0
    while pos < h:
        on = int(rng.integers(10, 40))
        off = int(rng.integers(3, 12))
        dashes[pos + on:pos + on + off] = 0.25
        pos += on + off
    a = band[None, :] * dashes[:, None]
    col = np.array([255, 50, 40], np.float32)
    rgb = col + (255 - col) * core[None, :, None] * dashes[:, None, None]
    return rgba(rgb, a)


def ecm_static(w, h, colour, rng):
    # A green band of static: a steady core and crackling flecks that drift across it.
    band, core = band_across(w, 1.2)
    noise = rng.random((h // 4, w // 2)).astype(np.float32)
    noise = np.asarray(Image.fromarray((noise * 255).astype(np.uint8)).resize((w, h), Image.BILINEAR),
                       np.float32) / 255.0
    flecks = np.clip((noise - 0.55) * 3.0, 0, 1)
    wave = 0.5 + 0.5 * np.sin(np.arange(h, dtype=np.float32) / h * 2 * np.pi * 6)
    a = np.clip(band[None, :] * (0.35 + 0.35 * wave[:, None]) + flecks * band[None, :] ** 0.5, 0, 1)
    col = np.array(colour, np.float32)
    white = np.clip(core[None, :] * 0.8 + flecks * 0.6, 0, 1)
    rgb = col + (255 - col) * white[..., None]
    return rgba(rgb, a)


def tractor_alpha(w, h):
    # The beam's shape: soft across, brightest in the middle, fading in at the projector
    # and out at the held ship.
    band, core = band_across(w, 1.3)
    v = np.arange(h, dtype=np.float32) / (h - 1)
    ends = np.clip(np.minimum(v, 1 - v) / 0.08, 0, 1)
    a = np.clip(band[None, :] * 0.75 + core[None, :] * 0.5, 0, 1) * ends[:, None]
    return rgba(np.full((h, w, 3), 255, np.float32), a)


def tractor_colour(w, h):
    # Rings of pale blue-green energy travelling along the beam; mirrored when it repeats.
    v = np.arange(h, dtype=np.float32) / h
    rings = 0.5 + 0.5 * np.cos(v * 2 * np.pi * 4)
    fine = 0.5 + 0.5 * np.cos(v * 2 * np.pi * 11)
    level = np.clip(0.25 + 0.55 * rings ** 3 + 0.2 * fine, 0, 1)
    u = (np.arange(w, dtype=np.float32) - (w - 1) / 2.0) / (w / 2.0)
    shade = 1 - 0.25 * np.abs(u)
    base = np.array([90, 200, 230], np.float32)
    rgb = base[None, None, :] + (255 - base)[None, None, :] * (rings ** 4)[:, None, None] * 0.8
    rgb = rgb * shade[None, :, None]
    a = np.broadcast_to(level[:, None], (h, w))
    return rgba(rgb, a)


def main():
    rng = np.random.default_rng(2026)
    save_dds(lightning_rows(256, 32, (190, 150, 255), rng), "lightning_arc.dds")
    save_dds(painter_line(16, 256, rng), "beam_painter.dds")
    save_dds(ecm_static(64, 256, (150, 255, 170), rng), "beam_ecm.dds")
    save_dds(tractor_alpha(64, 256), "tractor_beam_alpha.dds")
    save_dds(tractor_colour(64, 256), "tractor_beam.dds")


if __name__ == "__main__":
    main()
