#!/usr/bin/python3
"""Draws the main menu's banner for the maker's other game, Kelvarra: data/bitmaps/teaser.bmp.

The banner is 728 x 90 pixels in the top left of a 1024 x 128 picture (the rest is unused and
black); the menu draws it texel for texel with point filtering, so it is drawn here at its own
size, text included. A dusk horizon of a world under a low amber sun, the name, one line of
what it is and a "find out more" plate in the interface's teal. Deterministic: a fixed seed;
an 8-bit paletted BMP keeps the install small.

Run from the repository root with Debian's Python:
/usr/bin/python3 tools/content/make_teaser.py
"""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "data", "bitmaps")
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PLAIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

WIDTH, HEIGHT = 728, 90
ACCENT = (64, 184, 214)
ACCENT_BRIGHT = (150, 228, 250)
BORDER = (168, 186, 204)


def sky(rng):
    # Deep violet-blue overhead warming to amber at the horizon on the right; never pure black.
    y = np.linspace(0.0, 1.0, HEIGHT, dtype=np.float32)[:, None]
    x = np.linspace(0.0, 1.0, WIDTH, dtype=np.float32)[None, :]
    base = np.zeros((HEIGHT, WIDTH, 3), dtype=np.float32)
    base[..., 0] = 16 + 20 * y
    base[..., 1] = 12 + 10 * y
    base[..., 2] = 34 + 14 * y
    # The low sun behind the world's limb, off to the left.
    sun_x, sun_y = 0.2, 0.95
    glow = np.exp(-(((x - sun_x) * 3.2) ** 2 + ((y - sun_y) * 1.3) ** 2) * 2.0)
    base += glow[..., None] * np.array([150, 82, 30], dtype=np.float32)
    # Sparse stars high up, fading toward the glow.
    stars = rng.random((HEIGHT, WIDTH)) > 0.992
    bright = rng.uniform(80, 200, (HEIGHT, WIDTH)) * (1.0 - np.clip(glow * 1.6, 0, 1))
    base[stars] = np.maximum(base[stars], bright[stars][:, None] * np.array([0.9, 0.92, 1.0]))
    return Image.fromarray(np.clip(base, 0, 255).astype(np.uint8), "RGB")


def world_limb(img):
    # The dark curve of the world along the bottom left, with a thin lit rim.
    layer = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(layer)
    d.ellipse((-330, 50, 190, 400), fill=255)
    rim = layer.filter(ImageFilter.GaussianBlur(3))
    rim_arr = np.asarray(rim, np.float32) - np.asarray(layer, np.float32)
    rim_arr = np.clip(rim_arr, 0, 255) / 255.0
    arr = np.asarray(img, np.float32)
    body = np.asarray(layer, np.float32)[..., None] / 255.0
    arr = arr * (1.0 - body) + body * np.array([12, 10, 20], dtype=np.float32)
    arr += rim_arr[..., None] * np.array([255, 170, 90], dtype=np.float32)
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB")


def text(img):
    name = ImageFont.truetype(BOLD, 38)
    line = ImageFont.truetype(PLAIN, 14)
    # The name with a soft warm glow behind it.
    glow = Image.new("L", img.size, 0)
    ImageDraw.Draw(glow).text((214, 12), "KELVARRA", font=name, fill=255)
    glow = glow.filter(ImageFilter.GaussianBlur(6))
    arr = np.asarray(img, np.float32)
    arr += (np.asarray(glow, np.float32) / 255.0)[..., None] * np.array([90, 52, 18], np.float32)
    img = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(img)
    d.text((214, 12), "KELVARRA", font=name, fill=(246, 232, 210))
    d.text((216, 60), "The other game from the makers of Veltrane", font=line,
           fill=(200, 208, 222))
    # The plate that says where a click leads.
    plate = (560, 30, 708, 60)
    d.rounded_rectangle(plate, radius=6, fill=(14, 44, 56), outline=ACCENT, width=2)
    label = ImageFont.truetype(BOLD, 14)
    caption = "Find out more"
    box = d.textbbox((0, 0), caption, font=label)
    tw, th = box[2] - box[0], box[3] - box[1]
    d.text(((plate[0] + plate[2] - tw) // 2 - box[0], (plate[1] + plate[3] - th) // 2 - box[1]),
           caption, font=label, fill=ACCENT_BRIGHT)
    # A thin light border around the whole banner.
    d.rectangle((0, 0, WIDTH - 1, HEIGHT - 1), outline=BORDER)
    return img


def main():
    rng = np.random.default_rng(20260307)
    banner = text(world_limb(sky(rng)))
    picture = Image.new("RGB", (1024, 128), (0, 0, 0))
    picture.paste(banner, (0, 0))
    picture.quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                     dither=Image.Dither.FLOYDSTEINBERG).save(os.path.join(OUT, "teaser.bmp"),
                                                              "BMP")


if __name__ == "__main__":
    main()
