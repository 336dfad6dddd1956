#!/usr/bin/python3
"""Draws the textures of the effects that hang on ships: repair drones and their arcs, the
scrolling band of engine glows, structural tractor beams, the ECM shock and the smart-bomb
blast. Deterministic. Run from anywhere: /usr/bin/python3 tools/content/make_ship_effects.py
"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import save_dds  # noqa: E402,F401  (the writer every script shares)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def rgba(rgb, alpha):
    out = np.dstack([np.clip(rgb, 0, 255), np.clip(alpha * 255, 0, 255)]).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def grid(n):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    return (xx - c) / (n / 2.0), (yy - c) / (n / 2.0)


def repair_bots(n):
    # Four cells (2 x 2), one per race: a small drone seen from above with a lit core, nose
    # up (the arc leaves from the nose). Federation round and blue, Korrath boxy and amber,
    # Vhael a red dart, the fourth a spare white one.
    sheet = Image.new("RGBA", (2 * n, 2 * n), (0, 0, 0, 0))
    dx, dy = grid(n)
    d = np.sqrt(dx ** 2 + dy ** 2)
    shapes = [
        (d < 0.62, (150, 175, 200), (120, 200, 255)),
        (np.maximum(np.abs(dx), np.abs(dy)) < 0.55, (120, 130, 90), (255, 190, 70)),
        ((np.abs(dx) < 0.45 * (dy + 0.8)) & (dy > -0.8) & (dy < 0.6), (150, 40, 45), (255, 110, 90)),
        (d < 0.55, (200, 200, 205), (255, 255, 255)),
    ]
    core = np.exp(-(dx ** 2 + (dy + 0.15) ** 2) / 0.04)
    for i, (body, hull, light) in enumerate(shapes):
        edge = body & ~np.roll(body, 2, axis=0)
        rgb = np.zeros((n, n, 3), np.float32) + np.array(hull, np.float32)
        rgb = rgb * (0.75 + 0.25 * (-dy[..., None]))
        rgb = np.where(edge[..., None], rgb + 60, rgb)
        rgb = rgb * (1 - core[..., None]) + np.array(light, np.float32) * core[..., None]
        a = np.clip(body.astype(np.float32) + core, 0, 1)
        sheet.paste(rgba(rgb, a), ((i % 2) * n, (i // 2) * n))
    return sheet


def lightning(w, h, rng):
    # Eight columns, each a jagged bolt running the column's height, white-blue with a soft
    # halo; the drones pick a column at random each flicker.
    img = np.zeros((h, 8 * w, 4), np.float32)
    ys = np.arange(h, dtype=np.float32)
    xs = np.arange(w, dtype=np.float32)
    for k in range(8):
        steps = rng.normal(0, 1.6, size=h // 4 + 1)
        path = np.cumsum(steps)
        path -= np.linspace(path[0], path[-1], len(path))
        path = np.interp(ys, np.linspace(0, h - 1, len(path)), path)
        centre = (w - 1) / 2.0 + np.clip(path, -w / 2.0 + 3, w / 2.0 - 3)
        dist = np.abs(xs[None, :] - centre[:, None])
        core = np.exp(-(dist / 0.9) ** 2)
        halo = np.exp(-(dist / 3.0) ** 2) * 0.6
        ends = np.clip(np.minimum(ys, h - 1 - ys) / 3.0, 0, 1)[:, None]
        a = np.clip(core + halo, 0, 1) * ends
        img[:, k * w:(k + 1) * w, 0] = 170 + 85 * core
        img[:, k * w:(k + 1) * w, 1] = 210 + 45 * core
        img[:, k * w:(k + 1) * w, 2] = 255
        img[:, k * w:(k + 1) * w, 3] = a
    return rgba(img[..., :3], img[..., 3])


def engine_colors(w, h):
    # A band whose alpha rises and falls along v; the glows scroll it (mirrored) to pulse.
    v = np.linspace(0, 1, h, dtype=np.float32)[:, None] * np.ones((1, w), np.float32)
    a = 0.55 + 0.3 * np.sin(v * np.pi * 4) ** 2 + 0.15 * np.sin(v * np.pi * 10)
    return rgba(np.full((h, w, 3), 255, np.float32), np.clip(a, 0, 1))


def tractor_alpha(w, h):
    # The beam's body: solid along its length, soft towards the ends and across.
    u = np.linspace(-1, 1, w, dtype=np.float32)[None, :]
    v = np.linspace(-1, 1, h, dtype=np.float32)[:, None]
    across = np.exp(-(v / 0.45) ** 2)
    along = np.clip((1 - np.abs(u)) / 0.15, 0, 1)
    return rgba(np.full((h, w, 3), 255, np.float32), across * along)


def tractor_colour(w, h):
    # Pulses of green-cyan light travelling along the beam.
    u = np.linspace(0, 1, w, dtype=np.float32)[None, :] * np.ones((h, 1), np.float32)
    v = np.linspace(-1, 1, h, dtype=np.float32)[:, None] * np.ones((1, w), np.float32)
    pulse = 0.5 + 0.5 * np.cos(u * np.pi * 6) ** 2
    core = np.exp(-(v / 0.25) ** 2)
    rgb = np.dstack([80 + 150 * core, 200 + 55 * pulse, 190 + 65 * core])
    return rgba(rgb, 0.45 + 0.55 * pulse)


def ecm_shock(n, rng):
    # Crackling static: bright veins over a dim field; the shock shows a jittering quarter
    # of it over the ship's own picture.
    noise = rng.random((n // 8, n // 8)).astype(np.float32)
    noise = np.kron(noise, np.ones((8, 8), np.float32))
    fine = rng.random((n, n)).astype(np.float32)
    dx, dy = grid(n)
    veins = np.abs(np.sin(dx * 19 + np.sin(dy * 7) * 2.5) * np.sin(dy * 17 + np.cos(dx * 5) * 2))
    bright = np.clip((1 - veins) ** 6 * 1.4 + 0.25 * noise + 0.15 * fine, 0, 1)
    rgb = np.dstack([120 + 135 * bright, 170 + 85 * bright, 255 * np.ones_like(bright)])
    return rgba(rgb, bright)


def smartbomb_alpha(n):
    # A ring with a soft inside: the blast's shape.
    dx, dy = grid(n)
    d = np.sqrt(dx ** 2 + dy ** 2)
    ring = np.exp(-((d - 0.82) / 0.1) ** 2)
    inner = np.clip(1 - d, 0, 1) * 0.5
    return rgba(np.full((n, n, 3), 255, np.float32), np.clip(ring + inner, 0, 1) * (d < 1))


def smartbomb_texture(n, rng):
    # Hot white-violet plasma that the blast zooms into as it ages.
    dx, dy = grid(n)
    d = np.sqrt(dx ** 2 + dy ** 2)
    ang = np.arctan2(dy, dx)
    streaks = 0.5 + 0.5 * np.sin(ang * 11 + d * 9)
    grain = np.kron(rng.random((n // 4, n // 4)).astype(np.float32), np.ones((4, 4), np.float32))
    heat = np.clip(0.55 * streaks + 0.3 * grain + 0.4 * (1 - d), 0, 1)
    rgb = np.dstack([190 + 65 * heat, 120 + 135 * heat ** 2, 255 * np.ones_like(heat)])
    return rgba(rgb, 0.6 + 0.4 * heat)


def main():
    rng = np.random.default_rng(19)
    save_dds(repair_bots(32), "repairbots.dds")
    save_dds(lightning(16, 64, rng), "lightning.dds")
    save_dds(engine_colors(32, 64), "engine_colors.dds")
    save_dds(tractor_alpha(128, 32), "structural_tractor_beam_alpha.dds")
    save_dds(tractor_colour(64, 32), "structural_tractor_beam_color.dds")
    save_dds(ecm_shock(128, rng), "ecmshock.dds")
    save_dds(smartbomb_alpha(128), "smartbomb_alpha.dds")
    save_dds(smartbomb_texture(128, rng), "smartbomb_texture.dds")


if __name__ == "__main__":
    main()
