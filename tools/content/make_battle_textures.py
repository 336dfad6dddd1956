#!/usr/bin/python3
"""Draws the shared battle textures that start-up loads by fixed name: contrails, escape
pods and their engines, debris, shield impacts and collapse, smoke clouds and running
lights. Deterministic. Run from anywhere: /usr/bin/python3 tools/content/make_battle_textures.py
"""
import os
import subprocess
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "data", "bitmaps")


def save_dds(img, name):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.png")
        img.save(src)
        subprocess.run(["convert", src, "-define", "dds:compression=dxt5", "-define",
                        "dds:mipmaps=0", "DDS:" + os.path.join(OUT, name)], check=True)


def radial(n, power):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    d = np.sqrt((xx - c) ** 2 + (yy - c) ** 2) / (n / 2.0)
    return np.clip(1 - d, 0, 1) ** power


def rgba(rgb, alpha):
    out = np.dstack([np.clip(rgb, 0, 255), np.clip(alpha * 255, 0, 255)]).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def glow(n, colour, power=1.8, core=6.0):
    r = radial(n, power)
    c = radial(n, core)
    col = np.array(colour, np.float32)
    rgb = col * r[..., None] + (255 - col) * c[..., None]
    return rgba(rgb, r)


def contrails():
    # Four ribbon styles, one per quarter (band 0 upper left, 1 upper right, 2 lower left,
    # 3 lower right). A ribbon runs down its quarter (v along the trail) and is soft across
    # it (u across the trail), so consecutive segments join without seams.
    w, h = 128, 64
    styles = [((200, 225, 255), 2.0), ((235, 235, 240), 1.6), ((255, 215, 160), 2.4),
              ((255, 175, 165), 2.0)]
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    u = np.abs(np.linspace(-1, 1, w // 2, dtype=np.float32))[None, :] * np.ones((h // 2, 1), np.float32)
    for i, (colour, power) in enumerate(styles):
        a = np.clip(1 - u, 0, 1) ** power
        col = np.array(colour, np.float32)
        rgb = col * np.ones_like(a)[..., None] + (255 - col) * (a ** 4)[..., None]
        img.paste(rgba(rgb, a * 0.85), ((i % 2) * (w // 2), (i // 2) * (h // 2)))
    return img


def escapepod():
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([11, 6, 21, 26], fill=(170, 180, 190, 255), outline=(230, 235, 240, 255))
    d.rectangle([14, 9, 18, 13], fill=(90, 160, 220, 255))
    d.line([12, 20, 20, 20], fill=(110, 115, 125, 255))
    return img


def smokeclouds(rng):
    # Four soft grey puffs in a 2 x 2 sheet.
    n = 128
    sheet = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    for i in range(4):
        cell = np.zeros((64, 64), np.float32)
        for _ in range(7):
            cx, cy = rng.integers(18, 46, size=2)
            r = rng.integers(10, 18)
            yy, xx = np.mgrid[0:64, 0:64]
            cell = np.maximum(cell, np.clip(1 - np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / r, 0, 1))
        a = Image.fromarray((cell * 200).astype(np.uint8)).filter(ImageFilter.GaussianBlur(3))
        alpha = np.asarray(a, np.float32) / 255.0
        shade = 110 + 60 * alpha
        sheet.paste(rgba(np.dstack([shade, shade, shade * 1.05]), alpha * 0.8),
                    ((i % 2) * 64, (i // 2) * 64))
    return sheet


def debris(rng):
    # Sixteen small broken hull plates in a 4 x 4 sheet.
    img = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i in range(16):
        ox, oy = (i % 4) * 32 + 16, (i // 4) * 32 + 16
        pts = []
        for k in range(6):
            ang = k * np.pi / 3 + rng.uniform(-0.4, 0.4)
            rad = rng.uniform(5, 12)
            pts.append((ox + rad * np.cos(ang), oy + rad * np.sin(ang)))
        grey = int(rng.integers(80, 140))
        d.polygon(pts, fill=(grey, grey - 5, grey - 12, 255), outline=(grey + 50, grey + 45, grey + 35, 255))
        d.line([pts[0], pts[3]], fill=(60, 40, 30, 255))
    return img


def shield_ring(n, colour, width):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    d = np.sqrt((xx - c) ** 2 + (yy - c) ** 2) / (n / 2.0)
    ring = np.exp(-((d - 0.8) / width) ** 2)
    inner = np.clip(1 - d, 0, 1) * 0.25
    a = np.clip(ring + inner, 0, 1) * (d < 1)
    col = np.array(colour, np.float32)
    return rgba(col * a[..., None] + 255 * (ring ** 4)[..., None] * 0.5, a)


def collapse_sparks(n):
    # Four cells (2 x 2), one per race: a bright spark with a short tail pointing outwards
    # (up in the cell), so a ring of them falls in towards the ship.
    colours = [(90, 170, 255), (255, 180, 70), (230, 80, 70), (200, 230, 255)]
    sheet = Image.new("RGBA", (2 * n, 2 * n), (0, 0, 0, 0))
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    dx = (xx - c) / (n / 2.0)
    dy = (yy - c) / (n / 2.0)
    tail = np.exp(-(dx / 0.18) ** 2) * np.clip(1 + dy, 0, 1) * (dy < 0.3)
    core = np.exp(-((dx ** 2 + dy ** 2) / 0.05))
    a = np.clip(core + tail * 0.7, 0, 1)
    for i, colour in enumerate(colours):
        col = np.array(colour, np.float32)
        rgb = col * a[..., None] + (255 - col) * (core ** 2)[..., None]
        sheet.paste(rgba(rgb, a), ((i % 2) * n, (i // 2) * n))
    return sheet


def shield_blast(n):
    # The flash of a shot that got through: a bright arc on the upper rim of the bubble
    # (the side that was hit, turned there when drawn), fading round the sides.
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    dx = (xx - c) / (n / 2.0)
    dy = (yy - c) / (n / 2.0)
    d = np.sqrt(dx ** 2 + dy ** 2)
    ang = np.arctan2(dx, -dy)
    ring = np.exp(-((d - 0.88) / 0.09) ** 2)
    side = np.clip(np.cos(ang), 0, 1) ** 3
    a = np.clip(ring * side * 1.2 + np.clip(1 - d, 0, 1) * side * 0.15, 0, 1) * (d < 1)
    col = np.array((120, 200, 255), np.float32)
    return rgba(col * a[..., None] + 135 * (ring * side)[..., None] ** 3, a)


def shield_scroll(n):
    # Soft bands that the flash can scroll over the bubble.
    y = np.linspace(0, 1, n, dtype=np.float32)[:, None] * np.ones((1, n), np.float32)
    a = 0.5 + 0.5 * np.sin(y * np.pi * 6)
    return rgba(np.full((n, n, 3), 230, np.float32), a)


def running_lights(n):
    # Four cells (2 x 2): red port, green starboard, white and amber beacons.
    sheet = Image.new("RGBA", (2 * n, 2 * n), (0, 0, 0, 0))
    for i, colour in enumerate([(255, 70, 60), (80, 255, 120), (255, 245, 225), (255, 190, 80)]):
        sheet.paste(glow(n, colour, power=2.2, core=8.0), ((i % 2) * n, (i // 2) * n))
    return sheet


def radiation_sheet(n, rng):
    # Four cells (2 x 2) of sickly green speckle clouds, different in each cell.
    sheet = Image.new("RGBA", (2 * n, 2 * n), (0, 0, 0, 0))
    base = radial(n, 1.5)
    for i in range(4):
        speck = rng.random((n // 4, n // 4)).astype(np.float32)
        speck = np.kron(speck, np.ones((4, 4), np.float32))
        a = np.clip(base * (0.4 + 0.9 * speck), 0, 1)
        rgb = np.dstack([120 + 80 * a, 255 * np.ones_like(a), 90 + 60 * a])
        sheet.paste(rgba(rgb, a), ((i % 2) * n, (i // 2) * n))
    return sheet


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = np.random.default_rng(31)
    save_dds(contrails(), "contrails.dds")
    save_dds(escapepod(), "escapepod.dds")
    save_dds(glow(32, (255, 170, 80)), "escapepodengines.dds")
    save_dds(debris(rng), "debris.dds")
    save_dds(glow(64, (110, 190, 255), power=1.4, core=5.0), "shield_impact.dds")
    save_dds(smokeclouds(rng), "smokeclouds.dds")
    save_dds(running_lights(32), "runninglight.dds")
    save_dds(glow(64, (255, 150, 60), power=1.6, core=4.0), "armourglow.dds")
    save_dds(radiation_sheet(32, np.random.default_rng(7)), "radiation.dds")
    save_dds(collapse_sparks(32), "shield_collapse.dds")
    save_dds(shield_blast(128), "shield_blast2.dds")
    save_dds(shield_scroll(64), "shield_scroll.dds")


if __name__ == "__main__":
    main()
