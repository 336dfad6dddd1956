#!/usr/bin/python3
"""Draws the game window's icon: data/window_icon.png, 64 x 64 with alpha.

A round badge of deep space with a thin light rim, and on it a cruiser seen from above,
pointing up, its swept wings making the V of the name, lit from the upper left, with two
amber engine nozzles at the back. The window takes it at 64 x 64 and shrinks it to 32 x 32
for the small icon, so the shapes are bold enough to read at half size.
Deterministic: fixed drawing gives the same bytes on every run.
"""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "data", "window_icon.png")

SIZE = 64
SS = 8  # supersampling for smooth edges
BIG = SIZE * SS

SPACE_TOP = (30, 44, 86)
SPACE_BOTTOM = (8, 12, 26)
RIM = (176, 196, 218)
ACCENT = (64, 184, 214)
HULL_LIGHT = (214, 224, 236)
HULL_DARK = (92, 108, 130)
PANEL_LINE = (58, 70, 92)
ENGINE = (255, 178, 64)


SHIP_SCALE = 1.18  # the ship is drawn on a 64 grid and grown about the badge's centre


def s(points):
    """Ship coordinates (0..64) to the supersampled canvas."""
    return [((32 + (x - 32) * SHIP_SCALE) * SS, (31 + (y - 31) * SHIP_SCALE) * SS)
            for x, y in points]


def badge():
    """The round backdrop: a vertical gradient, a soft nebula glow and a few stars."""
    y = np.linspace(0.0, 1.0, BIG, dtype=np.float32)[:, None, None]
    top = np.array(SPACE_TOP, dtype=np.float32)[None, None, :]
    bottom = np.array(SPACE_BOTTOM, dtype=np.float32)[None, None, :]
    rgb = np.repeat(top * (1.0 - y) + bottom * y, BIG, axis=1)
    # A teal haze to the upper right, behind the ship.
    yy, xx = np.mgrid[0:BIG, 0:BIG].astype(np.float32) / BIG
    haze = np.exp(-(((xx - 0.68) ** 2) + ((yy - 0.30) ** 2)) / 0.035)[:, :, None]
    rgb = rgb + haze * np.array([10, 46, 60], dtype=np.float32)[None, None, :]
    rgb = np.clip(rgb, 0, 255).astype(np.uint8)
    image = Image.fromarray(rgb, "RGB").convert("RGBA")
    draw = ImageDraw.Draw(image)
    for x, y, r in [(13, 22, 0.6), (50, 14, 0.5), (47, 46, 0.6), (17, 44, 0.45), (40, 9, 0.4),
                    (22, 12, 0.4), (54, 32, 0.45)]:
        draw.ellipse((x * SS - r * SS, y * SS - r * SS, x * SS + r * SS, y * SS + r * SS),
                     fill=(220, 230, 245, 255))
    mask = Image.new("L", (BIG, BIG), 0)
    ImageDraw.Draw(mask).ellipse((1 * SS, 1 * SS, 63 * SS, 63 * SS), fill=255)
    image.putalpha(mask)
    ring = ImageDraw.Draw(image)
    ring.ellipse((1 * SS, 1 * SS, 63 * SS, 63 * SS), outline=RIM + (255,), width=int(2.2 * SS))
    ring.ellipse((4 * SS, 4 * SS, 60 * SS, 60 * SS), outline=ACCENT + (150,), width=int(0.8 * SS))
    return image


def mirrored(half):
    """A right half outline (x from the centre line 32 outwards) made whole."""
    right = [(32 + dx, y) for dx, y in half]
    left = [(32 - dx, y) for dx, y in reversed(half)]
    return right + left


# The hull from nose to tail, right side only; the wings sweep back into the V.
HULL = [(0, 9), (3, 17), (5, 27), (17, 41), (19, 48), (15, 49), (6, 43), (5, 50), (0, 52)]
SPINE = [(0, 12), (2, 18), (3, 30), (2, 44), (0, 47)]
WING_STRIPE = [(6, 31), (15, 42), (14, 44), (5, 35)]


def ship(image):
    draw = ImageDraw.Draw(image)
    # Engine glow under the hull, so the nozzles shine past its edge.
    glow = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    gdraw = ImageDraw.Draw(glow)
    for cx in (29.0, 35.0):
        gdraw.ellipse(s([(cx - 2.6, 49.5), (cx + 2.6, 56.5)]), fill=ENGINE + (230,))
    glow = glow.filter(ImageFilter.GaussianBlur(1.6 * SS))
    image.alpha_composite(glow)
    # Shadow side first, then the lit upper-left faces over it.
    draw.polygon(s(mirrored(HULL)), fill=HULL_DARK + (255,))
    lit = [(32 - dx, y) for dx, y in HULL] + [(32, 52), (32, 9)]
    draw.polygon(s(lit), fill=HULL_LIGHT + (255,))
    lit_right = [(32, 9), (33.5, 14), (35, 27), (32, 40)]
    draw.polygon(s(lit_right), fill=(170, 184, 204, 255))
    # The spine and panel lines.
    draw.polygon(s(mirrored(SPINE)), fill=(140, 156, 180, 255))
    draw.line(s([(32, 12), (32, 47)]), fill=PANEL_LINE + (255,), width=int(0.7 * SS))
    for y in (24, 33, 40):
        half = 3.2 if y < 30 else 4.0
        draw.line(s([(32 - half, y), (32 + half, y)]), fill=PANEL_LINE + (255,),
                  width=int(0.6 * SS))
    # Accent stripes along both wings.
    draw.polygon(s([(32 + dx, y) for dx, y in WING_STRIPE]), fill=ACCENT + (255,))
    draw.polygon(s([(32 - dx, y) for dx, y in WING_STRIPE]), fill=ACCENT + (255,))
    # Cockpit.
    draw.ellipse(s([(30.6, 18.5), (33.4, 24.5)]), fill=(40, 120, 150, 255))
    draw.ellipse(s([(31.0, 19.2), (32.2, 21.6)]), fill=(170, 232, 250, 255))
    # Nozzles with their bright cores.
    for cx in (29.0, 35.0):
        draw.rectangle(s([(cx - 1.8, 47.5), (cx + 1.8, 50.5)]), fill=(60, 66, 80, 255))
        draw.ellipse(s([(cx - 1.3, 49.2), (cx + 1.3, 51.8)]), fill=(255, 236, 190, 255))
    # A thin dark outline keeps the silhouette apart from the backdrop at 32 x 32.
    draw.polygon(s(mirrored(HULL)), outline=(10, 14, 24, 255), width=int(0.7 * SS))


def main():
    image = badge()
    ship(image)
    small = image.resize((SIZE, SIZE), Image.LANCZOS)
    small.save(OUT, optimize=True)


if __name__ == "__main__":
    main()
