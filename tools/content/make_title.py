#!/usr/bin/python3
"""Draws the title backdrop the game shows at start-up and behind the main menu.

Deterministic: the same seed gives the same bytes. Writes 8-bit paletted BMPs to keep
the install small: data/bitmaps/titlescreen1024.bmp and titlescreen2048.bmp.
"""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "data", "bitmaps")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def smooth_noise(rng, width, height, scale):
    # Fractal cloud: a few octaves of blurred random fields, normalised to 0..1.
    total = np.zeros((height, width), dtype=np.float32)
    amplitude = 1.0
    for octave in range(4):
        cell = max(2, scale >> octave)
        small = rng.random((height // cell + 2, width // cell + 2)).astype(np.float32)
        img = Image.fromarray((small * 255).astype(np.uint8)).resize(
            ((width // cell + 2) * cell, (height // cell + 2) * cell), Image.BICUBIC)
        img = img.filter(ImageFilter.GaussianBlur(cell * 0.6)).crop((0, 0, width, height))
        total += amplitude * (np.asarray(img, dtype=np.float32) / 255.0)
        amplitude *= 0.5
    total -= total.min()
    return total / max(total.max(), 1e-6)


def backdrop(width, height, seed):
    rng = np.random.default_rng(seed)
    # Deep blue-black base with a soft vertical gradient; never pure black.
    y = np.linspace(0.0, 1.0, height, dtype=np.float32)[:, None]
    base = np.zeros((height, width, 3), dtype=np.float32)
    base[..., 0] = 6 + 6 * y
    base[..., 1] = 9 + 8 * y
    base[..., 2] = 22 + 18 * y
    # Two layers of nebula cloud: teal and violet.
    cloud = np.clip((smooth_noise(rng, width, height, 256) - 0.5) * 2.0, 0, 1) ** 2
    violet = np.clip((smooth_noise(rng, width, height, 192) - 0.55) * 2.2, 0, 1) ** 2
    base += cloud[..., None] * np.array([20, 70, 90], dtype=np.float32)
    base += violet[..., None] * np.array([60, 25, 80], dtype=np.float32)
    # Sparse stars of a few sizes and tints.
    img = Image.fromarray(np.clip(base, 0, 255).astype(np.uint8), "RGB")
    draw = ImageDraw.Draw(img)
    count = width * height // 1800
    for _ in range(count):
        sx, sy = rng.integers(0, width), rng.integers(0, height)
        b = int(rng.integers(120, 256))
        tint = rng.choice([(1.0, 1.0, 1.0), (0.8, 0.9, 1.0), (1.0, 0.9, 0.75)])
        colour = tuple(int(b * t) for t in tint)
        if rng.random() < 0.06:
            draw.ellipse([sx - 1, sy - 1, sx + 1, sy + 1], fill=colour)
        else:
            draw.point((sx, sy), fill=colour)
    return img


def title(img, width):
    # The game's name, centred in the upper third, with a soft glow behind it.
    size = 120 if width > 1024 else 96
    font = ImageFont.truetype(FONT, size)
    text = "VELTRANE"
    layer = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(layer)
    box = d.textbbox((0, 0), text, font=font)
    tw, th = box[2] - box[0], box[3] - box[1]
    pos = ((img.width - tw) // 2 - box[0], img.height // 3 - th // 2 - box[1])
    d.text(pos, text, font=font, fill=255)
    glow = layer.filter(ImageFilter.GaussianBlur(14))
    glow_rgb = Image.merge("RGB", [glow.point(lambda v: v * 0.25), glow.point(lambda v: v * 0.6), glow])
    img = Image.fromarray(np.clip(np.asarray(img, np.int32) + np.asarray(glow_rgb, np.int32), 0, 255).astype(np.uint8))
    fill = Image.new("RGB", img.size, (225, 235, 250))
    img.paste(fill, (0, 0), layer)
    return img


def save_paletted(img, path):
    img.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG).save(path, "BMP")


def main():
    os.makedirs(OUT, exist_ok=True)
    for width, seed in ((1024, 11), (2048, 12)):
        img = title(backdrop(width, 1024, seed), width)
        save_paletted(img, os.path.join(OUT, "titlescreen%d.bmp" % width))


if __name__ == "__main__":
    main()
