#!/usr/bin/python3
"""Paints every picture the starter data names, under data/bitmaps/.

Ships are drawn top-down pointing up, lit from the upper left. Deterministic:
all noise comes from seeded generators. Run from the repository root:
    /usr/bin/python3 tools/content/make_pictures.py [--sheet /tmp/contact.png]
"""
import math
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hull_layout import RACES, KINDS, TURRET_KEYS, layout  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "bitmaps")
SS = 4  # supersampling for polygon edges
TMP = tempfile.mkdtemp(prefix="veltrane_pics_")
SHEET = []  # (label, image) for the contact sheet


# ------------------------------------------------------------------ output

def save(img, rel, mode="dxt5", sheet=True):
    """Writes a picture by its extension: DDS (dxt5, dxt1 or none), JPEG or BMP."""
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    w, h = img.size
    assert w & (w - 1) == 0 and h & (h - 1) == 0, (rel, img.size)
    tmp = os.path.join(TMP, "pic.png")
    img.save(tmp)
    if rel.endswith(".dds"):
        args = ["convert", tmp, "-define", "dds:compression=%s" % mode, "-define", "dds:mipmaps=0",
                "DDS:" + path]
    elif rel.endswith(".jpg"):
        args = ["convert", tmp, "-strip", "-quality", "84", "-sampling-factor", "4:2:0", path]
    else:
        args = ["convert", tmp, "-strip", "BMP3:" + path]
    subprocess.run(args, check=True)
    if sheet:
        SHEET.append((rel, img))


def to_image(rgb, alpha=None):
    rgb = np.clip(rgb, 0, 255).astype(np.uint8)
    if alpha is None:
        return Image.fromarray(rgb, "RGB")
    a = np.clip(alpha, 0, 255).astype(np.uint8)
    return Image.fromarray(np.dstack([rgb, a]), "RGBA")


def blur(arr, radius):
    img = Image.fromarray(np.clip(arr * 255.0, 0, 255).astype(np.uint8), "L")
    return np.asarray(img.filter(ImageFilter.GaussianBlur(radius)), dtype=np.float32) / 255.0


def mask_from(draw_fn, n):
    """Runs draw_fn(draw, scale) on a supersampled canvas and returns an n x n float mask."""
    big = Image.new("L", (n * SS, n * SS), 0)
    draw_fn(ImageDraw.Draw(big), n * SS)
    return np.asarray(big.resize((n, n), Image.LANCZOS), dtype=np.float32) / 255.0


def value_noise(n, cells, rng):
    """Smooth value noise in 0..1, tileable enough for our use."""
    grid = rng.random((cells + 1, cells + 1)).astype(np.float32)
    img = Image.fromarray((grid * 255).astype(np.uint8), "L").resize((n, n), Image.BICUBIC)
    return np.asarray(img, dtype=np.float32) / 255.0


def fbm(n, rng, octaves=5, base=4):
    total = np.zeros((n, n), np.float32)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(n, base * (2 ** o), rng)
        norm += amp
        amp *= 0.5
    return total / norm


# ------------------------------------------------------------------ hull shapes

def P(pts, s):
    return [(x * s, y * s) for x, y in pts]


def mirror(pts):
    """Left-side outline -> full symmetric outline (x mirrored about 0.5)."""
    return pts + [(1.0 - x, y) for x, y in reversed(pts)]


def hull_layers(style, kind):
    """Returns draw functions for the silhouette, the trim plates and the stripes."""
    k = KINDS[kind]
    hw, length = k["body"]
    y0 = (1.0 - length) / 2.0
    y1 = y0 + length
    L = length
    big = kind in ("cruiser", "dreadnought")

    # Classes whose outline is drawn on its own rather than as a variant of the race's
    # common hull (so no class is another one scaled).
    own = OWN_SHAPES.get((style, kind))
    if own is not None:
        return own(hw, y0, y1, L)

    if style == "round":
        def body(d, s):
            d.rounded_rectangle(P([(0.5 - hw * 0.5, y0), (0.5 + hw * 0.5, y1 - 0.02)], s),
                                radius=hw * 0.5 * s, fill=255)
            if kind == "frigate":
                # A wide round prow and two tail fins: no side pods like the cruiser's.
                d.ellipse(P([(0.5 - hw * 0.9, y0 + 0.1 * L), (0.5 + hw * 0.9, y0 + 0.38 * L)], s),
                          fill=255)
                for side in (-1, 1):
                    cx = 0.5 + side * hw * 0.62
                    d.rounded_rectangle(P([(cx - hw * 0.16, y0 + 0.7 * L), (cx + hw * 0.16, y1)], s),
                                        radius=hw * 0.16 * s, fill=255)
                return
            if kind == "fighter":
                d.ellipse(P([(0.5 - hw, y0 + 0.45 * L), (0.5 + hw, y0 + 0.78 * L)], s), fill=255)
            else:
                pw = hw * (0.3 if big else 0.34)
                d.ellipse(P([(0.5 - hw, y0 + 0.5 * L), (0.5 + hw, y0 + 0.68 * L)], s), fill=255)
                for side in (-1, 1):
                    cx = 0.5 + side * hw * 0.72
                    d.rounded_rectangle(P([(cx - pw, y0 + 0.42 * L), (cx + pw, y0 + 0.92 * L)], s),
                                        radius=pw * s, fill=255)
                    if kind == "dreadnought":
                        d.ellipse(P([(cx - pw * 0.8, y0 + 0.16 * L), (cx + pw * 0.8, y0 + 0.42 * L)], s),
                                  fill=255)
                        d.rectangle(P([(0.5 - hw * 0.7, y0 + 0.26 * L), (0.5 + hw * 0.7, y0 + 0.32 * L)], s),
                                    fill=255)

        def trim(d, s):
            d.rounded_rectangle(P([(0.5 - hw * 0.3, y0 + 0.06 * L), (0.5 + hw * 0.3, y0 + 0.4 * L)], s),
                                radius=hw * 0.3 * s, fill=255)
            d.ellipse(P([(0.5 - hw * 0.16, y0 + 0.5 * L), (0.5 + hw * 0.16, y0 + 0.62 * L)], s), fill=255)
            if kind != "fighter":
                pw = hw * (0.3 if big else 0.34)
                for side in (-1, 1):
                    cx = 0.5 + side * hw * 0.72
                    d.ellipse(P([(cx - pw * 0.6, y0 + 0.46 * L), (cx + pw * 0.6, y0 + 0.58 * L)], s),
                              fill=255)

        def stripe(d, s):
            d.rectangle(P([(0.5 - hw * 0.5, y0 + 0.42 * L), (0.5 + hw * 0.5, y0 + 0.45 * L)], s), fill=255)
            if kind != "fighter":
                for side in (-1, 1):
                    cx = 0.5 + side * hw * 0.72
                    d.rectangle(P([(cx - hw * 0.3, y0 + 0.74 * L), (cx + hw * 0.3, y0 + 0.77 * L)], s),
                                fill=255)
            else:
                d.rectangle(P([(0.5 - hw, y0 + 0.6 * L), (0.5 + hw, y0 + 0.63 * L)], s), fill=255)

    elif style == "angular":
        def body(d, s):
            if kind == "fighter":
                pts = [(0.5, y0), (0.5 - hw * 0.25, y0 + 0.3 * L), (0.5 - hw, y0 + 0.8 * L),
                       (0.5 - hw * 0.9, y1), (0.5 - hw * 0.3, y0 + 0.86 * L), (0.5 - hw * 0.22, y1)]
                d.polygon(P(mirror(pts), s), fill=255)
                return
            if kind == "frigate":
                # A delta wedge with swept tips, where the cruiser is a shouldered slab.
                pts = [(0.5 - hw * 0.16, y0), (0.5 - hw * 0.62, y0 + 0.4 * L),
                       (0.5 - hw * 1.05, y0 + 0.9 * L), (0.5 - hw * 0.8, y1),
                       (0.5 - hw * 0.42, y0 + 0.9 * L), (0.5 - hw * 0.3, y1)]
                d.polygon(P(mirror(pts), s), fill=255)
                return
            pts = [(0.5 - hw * 0.22, y0), (0.5 - hw * 0.5, y0 + 0.16 * L), (0.5 - hw * 0.5, y0 + 0.4 * L),
                   (0.5 - hw, y0 + 0.48 * L), (0.5 - hw, y0 + 0.86 * L), (0.5 - hw * 0.78, y1),
                   (0.5 - hw * 0.4, y1)]
            d.polygon(P(mirror(pts), s), fill=255)
            if kind == "dreadnought":
                side = [(0.5 - hw * 0.5, y0 + 0.2 * L), (0.5 - hw * 0.85, y0 + 0.26 * L),
                        (0.5 - hw * 0.85, y0 + 0.38 * L), (0.5 - hw * 0.5, y0 + 0.4 * L)]
                d.polygon(P(side, s), fill=255)
                d.polygon(P([(1 - x, y) for x, y in side], s), fill=255)

        def trim(d, s):
            if kind == "fighter":
                d.polygon(P(mirror([(0.5, y0 + 0.12 * L), (0.5 - hw * 0.14, y0 + 0.45 * L),
                                    (0.5 - hw * 0.14, y0 + 0.75 * L)]), s), fill=255)
                return
            for i in range(4):
                top = y0 + (0.2 + 0.16 * i) * L
                d.rectangle(P([(0.5 - hw * 0.32, top), (0.5 + hw * 0.32, top + 0.12 * L)], s), fill=255)
            for side in (-1, 1):
                x0 = 0.5 + side * hw * 0.62
                x1 = 0.5 + side * hw * 0.9
                d.rectangle(P([(min(x0, x1), y0 + 0.52 * L), (max(x0, x1), y0 + 0.8 * L)], s), fill=255)

        def stripe(d, s):
            if kind == "fighter":
                d.polygon(P(mirror([(0.5 - hw * 0.2, y0 + 0.62 * L), (0.5 - hw * 0.8, y0 + 0.82 * L),
                                    (0.5 - hw * 0.8, y0 + 0.86 * L), (0.5 - hw * 0.2, y0 + 0.68 * L)]), s),
                          fill=255)
                return
            for i in range(3):
                t = y0 + (0.06 + 0.035 * i) * L
                d.polygon(P(mirror([(0.5 - hw * 0.45, t + 0.05 * L), (0.5, t),
                                    (0.5, t + 0.015 * L), (0.5 - hw * 0.45, t + 0.065 * L)]), s), fill=255)
            for side in (-1, 1):
                x0 = 0.5 + side * hw * 0.98
                x1 = 0.5 + side * hw * 0.9
                d.rectangle(P([(min(x0, x1), y0 + 0.5 * L), (max(x0, x1), y0 + 0.84 * L)], s), fill=255)

    else:  # spiky
        def outline(width):
            # Widest a little ahead of the middle; a blunt stern for the drives.
            pts = []
            for i in range(25):
                t = i / 24.0
                w = width * math.sin(math.pi * (0.8 * t) ** 0.75) ** 0.8
                pts.append((0.5 - w, y0 + t * L * 0.96))
            return pts

        def spikes(d, s, fill, scale=1.0):
            n = 2 if kind == "fighter" else (3 if kind == "frigate" else 4)
            for i in range(n):
                t = 0.3 + 0.5 * i / max(1, n - 1) if n > 1 else 0.5
                root_y = y0 + t * L
                w = hw * 0.42 * math.sin(math.pi * t ** 0.75) ** 0.8
                length = hw * (1.1 if kind == "fighter" else 0.95) * (1.0 - 0.25 * i / n) * scale
                for side in (-1, 1):
                    base_x = 0.5 + side * w * 0.7
                    tip = (0.5 + side * (w + length), root_y + length * 0.55)
                    tri = [(base_x, root_y - 0.05 * L * scale), tip, (base_x, root_y + 0.06 * L * scale)]
                    d.polygon(P(tri, s), fill=fill)
            # Mandibles at the nose.
            if kind != "fighter":
                for side in (-1, 1):
                    tri = [(0.5 + side * hw * 0.08, y0 + 0.12 * L), (0.5 + side * hw * 0.3, y0 - 0.0),
                           (0.5 + side * hw * 0.22, y0 + 0.2 * L)]
                    d.polygon(P(tri, s), fill=fill)

        def body(d, s):
            d.polygon(P(mirror(outline(hw * 0.42)), s), fill=255)
            spikes(d, s, 255)

        def trim(d, s):
            spikes(d, s, 255, 0.92)
            d.polygon(P(mirror([(0.5 - hw * 0.06, y0 + 0.06 * L), (0.5 - hw * 0.1, y0 + 0.5 * L),
                                (0.5 - hw * 0.04, y0 + 0.9 * L)]), s), fill=255)

        def stripe(d, s):
            for i in range(5):
                t = y0 + (0.25 + 0.12 * i) * L
                d.polygon(P(mirror([(0.5 - hw * 0.22, t), (0.5, t - 0.03 * L), (0.5, t - 0.015 * L),
                                    (0.5 - hw * 0.22, t + 0.012 * L)]), s), fill=255)

    return body, trim, stripe


# ------------------------------------------------------------------ classes drawn on their own
# Each returns (body, trim, stripe) draw functions like hull_layers. Coordinates are
# fractions of the picture; hw and L are the class's half-width and length, y0 and y1 its
# nose and stern.

def round_dreadnought(hw, y0, y1, L):
    """A broad saucer forward on a short neck, a rear hull and two outrigger drive pods."""
    def body(d, s):
        d.ellipse(P([(0.5 - hw * 0.95, y0), (0.5 + hw * 0.95, y0 + 0.52 * L)], s), fill=255)
        d.rounded_rectangle(P([(0.5 - hw * 0.3, y0 + 0.3 * L), (0.5 + hw * 0.3, y1 - 0.01)], s),
                            radius=hw * 0.3 * s, fill=255)
        d.rounded_rectangle(P([(0.5 - hw * 0.56, y0 + 0.56 * L), (0.5 + hw * 0.56, y0 + 0.94 * L)], s),
                            radius=hw * 0.4 * s, fill=255)
        for side in (-1, 1):
            cx = 0.5 + side * hw * 0.9
            d.rounded_rectangle(P([(cx - hw * 0.17, y0 + 0.5 * L), (cx + hw * 0.17, y1)], s),
                                radius=hw * 0.17 * s, fill=255)
            x0, x1 = sorted((0.5 + side * hw * 0.5, cx))
            d.rectangle(P([(x0, y0 + 0.68 * L), (x1, y0 + 0.76 * L)], s), fill=255)

    def trim(d, s):
        d.ellipse(P([(0.5 - hw * 0.36, y0 + 0.1 * L), (0.5 + hw * 0.36, y0 + 0.36 * L)], s), fill=255)
        d.ellipse(P([(0.5 - hw * 0.2, y0 + 0.6 * L), (0.5 + hw * 0.2, y0 + 0.74 * L)], s), fill=255)
        for side in (-1, 1):
            cx = 0.5 + side * hw * 0.9
            d.ellipse(P([(cx - hw * 0.12, y0 + 0.52 * L), (cx + hw * 0.12, y0 + 0.62 * L)], s), fill=255)

    def stripe(d, s):
        d.arc(P([(0.5 - hw * 0.8, y0 + 0.04 * L), (0.5 + hw * 0.8, y0 + 0.48 * L)], s), 200, 340,
              fill=255, width=max(1, int(0.012 * s)))
        for side in (-1, 1):
            cx = 0.5 + side * hw * 0.9
            d.rectangle(P([(cx - hw * 0.17, y0 + 0.84 * L), (cx + hw * 0.17, y0 + 0.87 * L)], s), fill=255)

    return body, trim, stripe


def angular_dreadnought(hw, y0, y1, L):
    """A hammerhead: a wide armoured bow on a plated neck, a heavy block and a stepped stern."""
    def body(d, s):
        hammer = [(0.5 - hw * 0.55, y0), (0.5 - hw * 1.0, y0 + 0.07 * L), (0.5 - hw * 1.0, y0 + 0.18 * L),
                  (0.5 - hw * 0.4, y0 + 0.24 * L)]
        d.polygon(P(mirror(hammer), s), fill=255)
        d.rectangle(P([(0.5 - hw * 0.4, y0 + 0.18 * L), (0.5 + hw * 0.4, y0 + 0.5 * L)], s), fill=255)
        block = [(0.5 - hw * 0.4, y0 + 0.4 * L), (0.5 - hw * 0.82, y0 + 0.48 * L),
                 (0.5 - hw * 0.82, y0 + 0.82 * L), (0.5 - hw * 0.6, y0 + 0.9 * L),
                 (0.5 - hw * 0.5, y1)]
        d.polygon(P(mirror(block), s), fill=255)

    def trim(d, s):
        for i in range(3):
            top = y0 + (0.25 + 0.08 * i) * L
            d.rectangle(P([(0.5 - hw * 0.3, top), (0.5 + hw * 0.3, top + 0.06 * L)], s), fill=255)
        for side in (-1, 1):
            x0, x1 = sorted((0.5 + side * hw * 0.45, 0.5 + side * hw * 0.75))
            d.rectangle(P([(x0, y0 + 0.52 * L), (x1, y0 + 0.78 * L)], s), fill=255)
        d.rectangle(P([(0.5 - hw * 0.3, y0 + 0.56 * L), (0.5 + hw * 0.3, y0 + 0.86 * L)], s), fill=255)

    def stripe(d, s):
        for i in range(2):
            t = y0 + (0.05 + 0.05 * i) * L
            d.polygon(P(mirror([(0.5 - hw * 0.9, t + 0.05 * L), (0.5, t), (0.5, t + 0.02 * L),
                                (0.5 - hw * 0.9, t + 0.07 * L)]), s), fill=255)
        for side in (-1, 1):
            x0, x1 = sorted((0.5 + side * hw * 0.82, 0.5 + side * hw * 0.76))
            d.rectangle(P([(x0, y0 + 0.5 * L), (x1, y0 + 0.8 * L)], s), fill=255)

    return body, trim, stripe


def _tri(d, s, pts, fill=255):
    d.polygon(P(pts, s), fill=fill)


def spiky_fighter(hw, y0, y1, L):
    """A mote: a round body held in two forward claws."""
    def claws(d, s, inset):
        for side in (-1, 1):
            _tri(d, s, [(0.5 + side * hw * 0.24, y0 + 0.62 * L), (0.5 + side * hw * (0.98 - inset), y0 + 0.34 * L),
                        (0.5 + side * hw * 0.56, y0 + inset * L), (0.5 + side * hw * 0.6, y0 + 0.28 * L),
                        (0.5 + side * hw * 0.26, y0 + 0.4 * L)])

    def body(d, s):
        d.ellipse(P([(0.5 - hw * 0.42, y0 + 0.36 * L), (0.5 + hw * 0.42, y0 + 0.86 * L)], s), fill=255)
        _tri(d, s, [(0.5 - hw * 0.14, y0 + 0.8 * L), (0.5, y1), (0.5 + hw * 0.14, y0 + 0.8 * L)])
        claws(d, s, 0.0)

    def trim(d, s):
        d.ellipse(P([(0.5 - hw * 0.18, y0 + 0.48 * L), (0.5 + hw * 0.18, y0 + 0.7 * L)], s), fill=255)

    def stripe(d, s):
        for side in (-1, 1):
            _tri(d, s, [(0.5 + side * hw * 0.62, y0 + 0.3 * L), (0.5 + side * hw * 0.57, y0 + 0.05 * L),
                        (0.5 + side * hw * 0.8, y0 + 0.32 * L)])

    return body, trim, stripe


def spiky_frigate(hw, y0, y1, L):
    """A lancet: a long needle with one pair of swept barbs at the stern and short mandibles."""
    def body(d, s):
        pts = [(0.5, y0), (0.5 - hw * 0.2, y0 + 0.2 * L), (0.5 - hw * 0.34, y0 + 0.55 * L),
               (0.5 - hw * 0.3, y0 + 0.85 * L), (0.5 - hw * 0.22, y1)]
        d.polygon(P(mirror(pts), s), fill=255)
        for side in (-1, 1):
            _tri(d, s, [(0.5 + side * hw * 0.2, y0 + 0.46 * L), (0.5 + side * hw * 1.05, y1),
                        (0.5 + side * hw * 0.7, y1 - 0.01), (0.5 + side * hw * 0.24, y0 + 0.74 * L)])
            _tri(d, s, [(0.5 + side * hw * 0.16, y0 + 0.2 * L), (0.5 + side * hw * 0.5, y0 + 0.12 * L),
                        (0.5 + side * hw * 0.26, y0 + 0.3 * L)])

    def trim(d, s):
        for side in (-1, 1):
            _tri(d, s, [(0.5 + side * hw * 0.3, y0 + 0.56 * L), (0.5 + side * hw * 0.95, y1 - 0.02),
                        (0.5 + side * hw * 0.8, y1 - 0.02)])
        d.polygon(P(mirror([(0.5 - hw * 0.04, y0 + 0.06 * L), (0.5 - hw * 0.1, y0 + 0.5 * L),
                            (0.5 - hw * 0.04, y0 + 0.9 * L)]), s), fill=255)

    def stripe(d, s):
        for i in range(3):
            t = y0 + (0.3 + 0.1 * i) * L
            d.polygon(P(mirror([(0.5 - hw * 0.2, t), (0.5, t - 0.03 * L), (0.5, t - 0.015 * L),
                                (0.5 - hw * 0.2, t + 0.012 * L)]), s), fill=255)

    return body, trim, stripe


def spiky_dreadnought(hw, y0, y1, L):
    """The brood mother: a small head, a thorax and a swollen abdomen ringed with hooked
    legs reaching forward."""
    # Legs: root on the body (half-width fraction, y fraction), tip (x, y fractions).
    legs_at = [((0.36, 0.26), (1.02, 0.08)), ((0.66, 0.46), (1.05, 0.3)),
               ((0.74, 0.62), (1.05, 0.54)), ((0.66, 0.78), (0.98, 0.8))]

    def legs(d, s, scale):
        for side in (-1, 1):
            for (rx, ry), (tx, ty) in legs_at:
                tip = (0.5 + side * hw * (rx + (tx - rx) * scale), y0 + (ry + (ty - ry) * scale) * L)
                _tri(d, s, [(0.5 + side * hw * rx * 0.8, y0 + (ry - 0.05 * scale) * L), tip,
                            (0.5 + side * hw * rx * 0.8, y0 + (ry + 0.07 * scale) * L)])

    def body(d, s):
        d.ellipse(P([(0.5 - hw * 0.22, y0 + 0.02 * L), (0.5 + hw * 0.22, y0 + 0.2 * L)], s), fill=255)
        d.ellipse(P([(0.5 - hw * 0.42, y0 + 0.14 * L), (0.5 + hw * 0.42, y0 + 0.44 * L)], s), fill=255)
        d.ellipse(P([(0.5 - hw * 0.76, y0 + 0.36 * L), (0.5 + hw * 0.76, y0 + 0.96 * L)], s), fill=255)
        _tri(d, s, [(0.5 - hw * 0.3, y0 + 0.86 * L), (0.5, y1), (0.5 + hw * 0.3, y0 + 0.86 * L)])
        for side in (-1, 1):
            _tri(d, s, [(0.5 + side * hw * 0.08, y0 + 0.08 * L), (0.5 + side * hw * 0.34, y0 - 0.02 * L),
                        (0.5 + side * hw * 0.24, y0 + 0.16 * L)])
        legs(d, s, 1.0)

    def trim(d, s):
        d.ellipse(P([(0.5 - hw * 0.24, y0 + 0.2 * L), (0.5 + hw * 0.24, y0 + 0.38 * L)], s), fill=255)
        legs(d, s, 0.92)

    def stripe(d, s):
        for i in range(4):
            t = y0 + (0.52 + 0.1 * i) * L
            w = hw * (0.46 - 0.06 * i)
            d.polygon(P(mirror([(0.5 - w, t), (0.5, t - 0.03 * L), (0.5, t - 0.015 * L),
                                (0.5 - w, t + 0.012 * L)]), s), fill=255)

    return body, trim, stripe


OWN_SHAPES = {("round", "dreadnought"): round_dreadnought,
              ("angular", "dreadnought"): angular_dreadnought,
              ("spiky", "fighter"): spiky_fighter,
              ("spiky", "frigate"): spiky_frigate,
              ("spiky", "dreadnought"): spiky_dreadnought}


def shade(mask, n, light_strength=1.0):
    """Height from the blurred silhouette; lambert light from the upper left."""
    h = blur(mask, max(1.0, n / 28.0))
    gy, gx = np.gradient(h)
    k = n / 6.0
    nx, ny, nz = -gx * k, -gy * k, np.ones_like(h)
    norm = np.sqrt(nx * nx + ny * ny + nz * nz)
    lx, ly, lz = -0.55, -0.6, 0.58
    ll = math.sqrt(lx * lx + ly * ly + lz * lz)
    d = (nx * lx + ny * ly + nz * lz) / (norm * ll)
    return 0.45 + 0.75 * np.clip(d, 0, 1) * light_strength


def paint_hull(race, kind, n, seed):
    """Returns (rgb float array, alpha float array 0..1, mask) of one hull picture."""
    rng = np.random.default_rng(seed)
    body, trim, stripe = hull_layers(race["style"], kind)
    m_body = mask_from(body, n)
    m_trim = mask_from(trim, n) * m_body
    m_stripe = mask_from(stripe, n) * m_body
    base = np.array(race["hull"], np.float32)
    rgb = np.ones((n, n, 3), np.float32) * base
    # Plate variation: a coarse blocky noise so hulls read as panels.
    cells = max(4, n // 12)
    blocks = rng.random((cells, cells)).astype(np.float32)
    blocks = np.asarray(Image.fromarray((blocks * 255).astype(np.uint8)).resize((n, n), Image.NEAREST),
                        np.float32) / 255.0
    rgb *= (0.9 + 0.16 * blocks)[..., None]
    rgb = rgb * (1 - m_trim[..., None]) + np.array(race["trim"], np.float32) * m_trim[..., None]
    rgb = rgb * (1 - m_stripe[..., None]) + np.array(race["stripe"], np.float32) * m_stripe[..., None]
    # Panel lines: a faint grid clipped to the hull, darker along the spine.
    lines = np.zeros((n, n), np.float32)
    step = max(4, n // 14)
    lines[::step, :] = 1.0
    if race["style"] == "angular":
        lines[:, ::step] = 0.6
    lines[:, n // 2] = 0.8
    edges = np.abs(np.gradient(m_trim)[0]) + np.abs(np.gradient(m_trim)[1])
    lines = np.clip(lines * 0.35 + edges * 1.5, 0, 1)
    rgb *= (1 - 0.35 * lines)[..., None]
    rgb *= shade(m_body, n)[..., None]
    # Engine nozzles at the back, bright cores.
    glow = np.array(race["glow"], np.float32)
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    r = max(2.0, n * (0.05 if kind != "fighter" else 0.07))
    for ex, ey in layout(race, kind)["engines"]:
        cx, cy = ex / 256.0 * n, (ey - 6) / 256.0 * n
        d = np.sqrt((xx - cx) ** 2 + ((yy - cy) * 1.3) ** 2)
        housing = np.clip(1.5 - d / r, 0, 1)
        core = np.clip(1.0 - d / (r * 0.7), 0, 1) ** 0.8
        rgb = rgb * (1 - 0.5 * housing[..., None])
        rgb = rgb * (1 - core[..., None]) + (glow * 0.5 + 128) * core[..., None]
        m_body = np.maximum(m_body, housing * 0.0)
    alpha = m_body
    return rgb, alpha, m_body


def check_layout_on_hull(race, kind, mask, n):
    """Slots, damage points, lights and the hull just ahead of each nozzle must be drawn
    hull, or turrets, fires and glows would hang in space beside the ship."""
    def on_hull(x, y, r):
        cx, cy = int(x / 256.0 * n), int(y / 256.0 * n)
        r = max(0, int(r / 256.0 * n))
        patch = mask[max(0, cy - r):cy + r + 1, max(0, cx - r):cx + r + 1]
        return patch.size > 0 and float(patch.min()) >= 0.5

    rows = layout(race, kind)
    where = "%s %s" % (race["prefix"], kind)
    for x, y, _, points in rows["slots"]:
        assert on_hull(x, y, 2), (where, "slot", x, y)
        for px, py in points:
            assert on_hull(px, py, 1), (where, "turret point", px, py)
    for x, y, _, _ in rows["targets"]:
        assert on_hull(x, y, 2), (where, "damage point", x, y)
    for x, y in rows["engines"]:
        assert on_hull(x, y - 8, 1), (where, "engine", x, y)
    for light in rows["lights"]:
        assert on_hull(light[0], light[1], 0), (where, "light", light[0], light[1])


def scorch(rgb, alpha, n, points, seed, strength=1.0):
    """Dark burn marks with ember cracks around the given (x, y, half size) grid points."""
    rng = np.random.default_rng(seed)
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    amount = np.zeros((n, n), np.float32)
    for x, y, half in points:
        cx, cy, rad = x / 256.0 * n, y / 256.0 * n, half / 256.0 * n
        d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / max(rad, 1.0)
        amount = np.maximum(amount, np.clip(1.1 - d, 0, 1))
    noise = fbm(n, rng, 4, 3)
    amount = np.clip(amount * (0.6 + 0.8 * noise) * strength, 0, 1)
    burnt = rgb * 0.25 + np.array([18, 14, 12], np.float32)
    embers = np.clip((noise - 0.62) * 6.0, 0, 1) * amount
    out = burnt * (0.6 + 0.4 * noise[..., None])
    out = out + np.array([255, 120, 40], np.float32) * (embers * 0.9)[..., None]
    return out, alpha * np.clip(amount * 1.4, 0, 1)


def hulk(rgb, alpha, n, seed):
    """Two burnt halves split by a jagged break just below the middle."""
    rng = np.random.default_rng(seed)
    cut = np.zeros((n, n), np.float32)
    xs = np.arange(n)
    jag = 0.53 * n + (value_noise(n, 6, rng)[0] - 0.5) * n * 0.08
    yy = np.arange(n)[:, None]
    gap = np.abs(yy - jag[None, :]) < n * 0.018
    cut[gap] = 1.0
    noise = fbm(n, rng, 4, 4)
    burnt = rgb * 0.22 * (0.7 + 0.6 * noise[..., None]) + np.array([10, 9, 9], np.float32)
    edge_dist = np.abs(yy - jag[None, :]) / n
    ember = np.clip(1.0 - edge_dist * 14.0, 0, 1) * np.clip((noise - 0.45) * 3, 0, 1)
    burnt = burnt + np.array([255, 110, 30], np.float32) * (ember * 0.7)[..., None]
    holes = np.clip((noise - 0.78) * 8, 0, 1)
    a = alpha * (1 - cut) * (1 - holes)
    del xs
    return burnt, a


# ------------------------------------------------------------------ turrets

def turret_shape(d, s, style, key, broken=False):
    """One turret seen from above, barrels pointing up, in a unit square."""
    c = 0.5
    if style == "round":
        d.ellipse(P([(0.22, 0.3), (0.78, 0.86)], s), fill=255)
    elif style == "angular":
        d.polygon(P([(0.3, 0.3), (0.7, 0.3), (0.8, 0.5), (0.7, 0.86), (0.3, 0.86), (0.2, 0.5)], s), fill=255)
    else:
        d.polygon(P([(0.5, 0.26), (0.72, 0.48), (0.86, 0.7), (0.64, 0.74), (0.5, 0.88), (0.36, 0.74),
                     (0.14, 0.7), (0.28, 0.48)], s), fill=255)
    bar = {"beam": [(c, 0.04, 0.06)], "cannon": [(0.42, 0.1, 0.05), (0.58, 0.1, 0.05)],
           "missile": [], "plasma": [(c, 0.12, 0.08)], "railgun": [(0.44, 0.0, 0.035), (0.56, 0.0, 0.035)],
           "lightning": [(0.4, 0.12, 0.03), (0.6, 0.12, 0.03)], "pd": [(c, 0.18, 0.04)],
           "tractor": [], "support": [(c, 0.14, 0.05)], "ecm": [(c, 0.06, 0.025)],
           "painter": [(c, 0.08, 0.03)], "limpet": [(c, 0.16, 0.09)],
           "flak": [(0.38, 0.14, 0.04), (0.62, 0.14, 0.04), (0.46, 0.1, 0.035), (0.54, 0.1, 0.035)]}[key]
    for x, top, w in bar:
        if broken:
            top = 0.35
        d.rectangle(P([(x - w / 2, top), (x + w / 2, 0.55)], s), fill=255)
    if key == "missile":
        d.rectangle(P([(0.3, 0.22), (0.7, 0.62)], s), fill=255)
    if key == "tractor":
        d.ellipse(P([(0.3, 0.12), (0.7, 0.5)], s), fill=255)
    if key == "plasma" and not broken:
        d.ellipse(P([(0.38, 0.06), (0.62, 0.3)], s), fill=255)
    if broken:
        return
    if key == "beam":  # a wide focusing lens ahead of the mount
        d.ellipse(P([(0.3, 0.14), (0.7, 0.3)], s), fill=255)
    if key in ("ecm", "lightning"):  # coil windings across the emitter
        for y in (0.12, 0.2, 0.28):
            d.rectangle(P([(0.36, y), (0.64, y + 0.045)], s), fill=255)
    if key == "support":  # a forked emitter
        for side in (-1, 1):
            d.polygon(P([(0.5 + side * 0.04, 0.5), (0.5 + side * 0.22, 0.08),
                         (0.5 + side * 0.3, 0.12), (0.5 + side * 0.12, 0.5)], s), fill=255)
    if key == "painter":  # a spotting dish on a thin mast
        d.ellipse(P([(0.4, 0.02), (0.6, 0.16)], s), fill=255)
    if key == "pd":  # a low dome with short side stubs
        d.rectangle(P([(0.22, 0.4), (0.78, 0.46)], s), fill=255)


def turret_detail(d, s, key):
    """Dark details drawn over the turret (tubes, lenses)."""
    if key == "missile":
        for x in (0.38, 0.62):
            for y in (0.32, 0.5):
                d.ellipse(P([(x - 0.06, y - 0.06), (x + 0.06, y + 0.06)], s), fill=255)
    elif key == "tractor":
        d.ellipse(P([(0.38, 0.2), (0.62, 0.42)], s), fill=255)
    elif key in ("beam", "painter", "pd", "ecm"):
        d.ellipse(P([(0.42, 0.5), (0.58, 0.66)], s), fill=255)
    else:
        d.ellipse(P([(0.4, 0.52), (0.6, 0.72)], s), fill=255)


def paint_turret(race, key, n, broken=False, seed=0):
    m = mask_from(lambda d, s: turret_shape(d, s, race["style"], key, broken), n)
    det = mask_from(lambda d, s: turret_detail(d, s, key), n) * m
    rgb = np.ones((n, n, 3), np.float32) * np.array(race["trim"], np.float32)
    rgb = rgb * (1 - det[..., None] * 0.7)
    accent = np.array(race["stripe"], np.float32)
    rgb = rgb * (1 - det[..., None] * 0.3) + accent * (det[..., None] * 0.3)
    rgb *= shade(m, n)[..., None]
    if broken:
        rng = np.random.default_rng(seed)
        noise = fbm(n, rng, 3, 3)
        rgb = rgb * 0.3 + np.array([20, 16, 14], np.float32)
        rgb += np.array([220, 100, 30], np.float32) * (np.clip((noise - 0.6) * 5, 0, 1) * 0.6)[..., None]
        m = m * (1 - np.clip((noise - 0.7) * 6, 0, 1))
    return rgb, m


# ------------------------------------------------------------------ icons

ICON_BG = np.array([22, 30, 44], np.float32)
ICON_EDGE = np.array([150, 170, 200], np.float32)
ICON_ACCENT = np.array([120, 200, 255], np.float32)


def icon_panel(n):
    """Dark translucent panel with a thin light border."""
    panel = mask_from(lambda d, s: d.rounded_rectangle(P([(0.03, 0.03), (0.97, 0.97)], s),
                                                         radius=0.12 * s, fill=255), n)
    inner = mask_from(lambda d, s: d.rounded_rectangle(P([(0.06, 0.06), (0.94, 0.94)], s),
                                                         radius=0.1 * s, fill=255), n)
    border = np.clip(panel - inner, 0, 1)
    rgb = np.ones((n, n, 3), np.float32) * ICON_BG
    yy = np.mgrid[0:n, 0:n][0].astype(np.float32) / n
    rgb = rgb * (1.25 - 0.5 * yy)[..., None]
    rgb = rgb * (1 - border[..., None]) + ICON_EDGE * border[..., None]
    return rgb, panel * 0.85 + border * 0.15


def module_symbol(name):
    def fn(d, s):
        if name == "armour" or name == "heavy_armour":
            rows = 3 if name == "armour" else 4
            for i in range(rows):
                t = 0.22 + i * (0.56 / rows)
                d.polygon(P([(0.22, t), (0.78, t), (0.72, t + 0.5 / rows), (0.28, t + 0.5 / rows)], s), fill=255)
        elif name == "engine":
            d.polygon(P([(0.36, 0.2), (0.64, 0.2), (0.7, 0.5), (0.3, 0.5)], s), fill=255)
            d.polygon(P([(0.32, 0.56), (0.68, 0.56), (0.5, 0.86)], s), fill=255)
        elif name == "reactor":
            d.ellipse(P([(0.36, 0.36), (0.64, 0.64)], s), fill=255)
            for a in range(8):
                ang = a * math.pi / 4
                x0, y0 = 0.5 + 0.2 * math.cos(ang), 0.5 + 0.2 * math.sin(ang)
                x1, y1 = 0.5 + 0.34 * math.cos(ang), 0.5 + 0.34 * math.sin(ang)
                d.line(P([(x0, y0), (x1, y1)], s), fill=255, width=int(0.06 * s))
        elif name == "crew":
            d.ellipse(P([(0.38, 0.18), (0.62, 0.42)], s), fill=255)
            d.rounded_rectangle(P([(0.26, 0.46), (0.74, 0.82)], s), radius=0.12 * s, fill=255)
        elif name == "shield":
            d.arc(P([(0.16, 0.16), (0.84, 0.84)], s), 200, 340, fill=255, width=int(0.08 * s))
            d.arc(P([(0.28, 0.28), (0.72, 0.72)], s), 210, 330, fill=255, width=int(0.06 * s))
            d.ellipse(P([(0.42, 0.56), (0.58, 0.72)], s), fill=255)
        elif name == "ecm_shield":
            d.arc(P([(0.16, 0.16), (0.84, 0.84)], s), 200, 340, fill=255, width=int(0.07 * s))
            d.line(P([(0.26, 0.62), (0.38, 0.48), (0.5, 0.66), (0.62, 0.48), (0.74, 0.62)], s), fill=255,
                   width=int(0.07 * s))
        elif name == "repair":
            d.line(P([(0.3, 0.72), (0.62, 0.4)], s), fill=255, width=int(0.1 * s))
            d.ellipse(P([(0.52, 0.2), (0.82, 0.5)], s), fill=255)
            d.ellipse(P([(0.62, 0.22), (0.74, 0.34)], s), fill=0)
        elif name == "smartbomb":
            pts = []
            for i in range(16):
                r = 0.36 if i % 2 == 0 else 0.16
                a = i * math.pi / 8
                pts.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
            d.polygon(P(pts, s), fill=255)
        elif name == "booster":
            d.ellipse(P([(0.22, 0.22), (0.78, 0.78)], s), outline=255, width=int(0.06 * s))
            d.line(P([(0.5, 0.14), (0.5, 0.86)], s), fill=255, width=int(0.05 * s))
            d.line(P([(0.14, 0.5), (0.86, 0.5)], s), fill=255, width=int(0.05 * s))
        elif name == "scanner":
            d.ellipse(P([(0.2, 0.2), (0.8, 0.8)], s), outline=255, width=int(0.05 * s))
            d.pieslice(P([(0.2, 0.2), (0.8, 0.8)], s), 290, 340, fill=255)
            d.ellipse(P([(0.6, 0.36), (0.68, 0.44)], s), fill=255)
        elif name == "cloak":
            for i in range(6):
                a0 = i * 60
                d.arc(P([(0.2, 0.2), (0.8, 0.8)], s), a0, a0 + 35, fill=255, width=int(0.07 * s))
            d.polygon(P([(0.5, 0.32), (0.62, 0.64), (0.38, 0.64)], s), fill=255)
        elif name == "carrier":
            d.rectangle(P([(0.2, 0.3), (0.8, 0.76)], s), outline=255, width=int(0.06 * s))
            d.polygon(P([(0.5, 0.4), (0.62, 0.66), (0.5, 0.6), (0.38, 0.66)], s), fill=255)
        elif name == "decoy":
            d.polygon(P([(0.36, 0.2), (0.52, 0.7), (0.2, 0.7)], s), fill=255)
            d.polygon(P([(0.64, 0.3), (0.8, 0.8), (0.48, 0.8)], s), outline=255, width=int(0.04 * s))
        elif name == "tactical":
            pts = []
            for i in range(10):
                r = 0.34 if i % 2 == 0 else 0.14
                a = -math.pi / 2 + i * math.pi / 5
                pts.append((0.5 + r * math.cos(a), 0.52 + r * math.sin(a)))
            d.polygon(P(pts, s), fill=255)
    return fn


def paint_module_icon(name, n=64):
    rgb, a = icon_panel(n)
    sym = mask_from(module_symbol(name), n)
    rgb = rgb * (1 - sym[..., None]) + ICON_ACCENT * sym[..., None]
    return to_image(rgb, np.maximum(a, sym) * 255)


def paint_turret_icon(race, key, n=64):
    rgb, a = icon_panel(n)
    trgb, tm = paint_turret(race, key, n)
    # Slight upscale of the turret inside the panel.
    rgb = rgb * (1 - tm[..., None]) + trgb * tm[..., None]
    return to_image(rgb, np.maximum(a, tm) * 255)


# ------------------------------------------------------------------ glows, beams, effects

def radial(n, power=2.0):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    d = np.sqrt((xx - c) ** 2 + (yy - c) ** 2) / (n / 2.0)
    return np.clip(1 - d, 0, 1) ** power


def glow_texture(colour, n=64):
    r = radial(n, 1.6)
    core = radial(n, 6.0)
    col = np.array(colour, np.float32)
    rgb = col[None, None, :] * np.ones((n, n, 1)) * 0.85 + (255 - col * 0.85) * core[..., None]
    return to_image(rgb, r * 255)


def shield_texture(colour, n=128):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    d = np.sqrt((xx - c) ** 2 + (yy - c) ** 2) / (n / 2.0)
    rim = np.exp(-((d - 0.9) ** 2) / 0.004) + 0.18 * np.clip(d, 0, 0.92) ** 3
    rim = np.where(d > 1.0, 0, rim)
    col = np.array(colour, np.float32)
    rgb = col * np.ones((n, n, 1)) * 0.8 + 50
    return to_image(rgb, np.clip(rim, 0, 1) * 230)


def beam_texture(colour, n=128, grain=True, rng=None):
    """Right half: muzzle flare on top, beam body (a vertical band) below; left half: grain."""
    col = np.array(colour, np.float32)
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    alpha = np.zeros((n, n), np.float32)
    rgb = np.ones((n, n, 3), np.float32) * col
    half = n // 2
    # Beam body: bright core, coloured falloff across the band.
    u = (xx - (half + half / 2.0 - 0.5)) / (half / 2.0)
    band = np.clip(1 - np.abs(u), 0, 1) ** 1.5
    core = np.clip(1 - np.abs(u) * 3.0, 0, 1)
    body = (yy >= half) & (xx >= half)
    alpha = np.where(body, band, alpha)
    rgb = np.where(body[..., None], col + (255 - col) * core[..., None], rgb)
    # Flare: a soft star in the top right quarter.
    fx, fy = xx - (half + half / 2.0), yy - half / 2.0
    dist = np.sqrt(fx * fx + fy * fy) / (half / 2.0)
    star = np.clip(1 - dist, 0, 1) ** 2 + 0.4 * np.clip(1 - np.abs(fx) / 3.0, 0, 1) * np.clip(1 - dist, 0, 1)
    top = (yy < half) & (xx >= half)
    alpha = np.where(top, np.clip(star, 0, 1), alpha)
    rgb = np.where(top[..., None], col + (255 - col) * np.clip(star * 1.5, 0, 1)[..., None], rgb)
    if grain:
        rng = rng or np.random.default_rng(7)
        streaks = value_noise(n, 16, rng)
        g = np.clip((streaks - 0.35) * 2.0, 0, 1)
        left = xx < half
        alpha = np.where(left, g * 0.8, alpha)
    return to_image(rgb, alpha * 255)


def plasma_bolt(colour, n=64):
    r = radial(n, 1.2)
    core = radial(n, 4.0)
    col = np.array(colour, np.float32)
    rgb = col * np.ones((n, n, 1)) + (255 - col) * core[..., None]
    return to_image(rgb, r * 255)


def muzzle_flash(n=64):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    dx, dy = (xx - c) / c, (yy - c) / c
    d = np.sqrt(dx * dx + dy * dy)
    star = np.clip(1 - d, 0, 1) ** 2 + 0.5 * np.clip(1 - np.abs(dx) * 8, 0, 1) * np.clip(1 - np.abs(dy), 0, 1)
    col = np.array([255, 200, 120], np.float32)
    rgb = col * np.ones((n, n, 1)) + (255 - col) * np.clip(star * 1.4, 0, 1)[..., None]
    return to_image(rgb, np.clip(star, 0, 1) * 255)


def planet(n=256, seed=3):
    rng = np.random.default_rng(seed)
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    r = n * 0.46
    dx, dy = (xx - c) / r, (yy - c) / r
    d2 = dx * dx + dy * dy
    inside = np.clip((1 - np.sqrt(d2)) * r * 0.7, 0, 1)
    z = np.sqrt(np.clip(1 - d2, 0, 1))
    light = np.clip(-dx * 0.6 - dy * 0.5 + z * 0.6, 0, 1)
    bands = fbm(n, rng, 5, 3)
    base = np.array([70, 96, 120], np.float32) * (0.6 + 0.6 * bands[..., None])
    rgb = base * (0.08 + 0.95 * light[..., None])
    atmo = np.clip(1 - np.abs(np.sqrt(d2) - 1.0) * 18, 0, 1) * np.clip(light + 0.2, 0, 1)
    rgb += np.array([90, 150, 220], np.float32) * atmo[..., None]
    return to_image(rgb, np.maximum(inside, atmo * 0.8) * 255)


def particle_atlas(seed=5):
    """8 x 4 cells of 32 px: glows, sparks, fire, smoke, plasma, rings, flash, soft dots.

    The cell numbers match the UVFrame ranges of data/particleconfigs.
    """
    rng = np.random.default_rng(seed)
    n = 32
    atlas = Image.new("RGBA", (256, 128), (0, 0, 0, 0))
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    d = np.sqrt((xx - c) ** 2 + (yy - c) ** 2) / (n / 2.0)
    for f in range(32):
        noise = value_noise(n, 4, rng)
        if f < 2:  # soft glow
            a = np.clip(1 - d, 0, 1) ** 2
            rgb = np.ones((n, n, 3)) * [255, 240, 220]
        elif f < 4:  # spark: a short bright streak
            a = np.clip(1 - np.abs(xx - c) / 2.0, 0, 1) * np.clip(1 - np.abs(yy - c) / 12.0, 0, 1)
            rgb = np.ones((n, n, 3)) * [255, 220, 150]
        elif f < 8:  # fire puff
            a = np.clip(1 - d, 0, 1) ** 1.2 * (0.6 + 0.4 * noise)
            rgb = np.ones((n, n, 3)) * [255, 150, 60] + (np.clip(1 - d * 2, 0, 1)[..., None] * [0, 90, 150])
        elif f < 12:  # smoke puff
            a = np.clip(1 - d, 0, 1) ** 1.5 * (0.4 + 0.6 * noise) * 0.8
            g = 70 + 50 * noise
            rgb = np.dstack([g, g, g * 1.05])
        elif f < 14:  # plasma
            a = np.clip(1 - d, 0, 1) ** 1.5
            rgb = np.ones((n, n, 3)) * [140, 255, 170] + (np.clip(1 - d * 3, 0, 1)[..., None] * [115, 0, 85])
        elif f < 16:  # ring
            a = np.exp(-((d - 0.75) ** 2) / 0.01)
            rgb = np.ones((n, n, 3)) * [200, 230, 255]
        elif f == 16:  # flash
            a = np.clip(1 - d, 0, 1) ** 3 + 0.5 * np.clip(1 - np.abs(xx - c) / 1.5, 0, 1) * np.clip(1 - d, 0, 1)
            rgb = np.ones((n, n, 3)) * 255
        else:  # soft dots of varied softness
            a = np.clip(1 - d, 0, 1) ** (1.0 + (f - 17) * 0.2)
            rgb = np.ones((n, n, 3)) * 255
        cell = to_image(np.asarray(rgb, np.float32), np.clip(a, 0, 1) * 255)
        atlas.paste(cell, ((f % 8) * n, (f // 8) * n))
    return atlas


# ------------------------------------------------------------------ backdrops, logos, icons

def backdrop(n, tint_a, tint_b, seed):
    rng = np.random.default_rng(seed)
    neb = fbm(n, rng, 6, 3)
    neb2 = fbm(n, rng, 6, 5)
    shape = np.clip((neb - 0.42) * 2.2, 0, 1) ** 1.6
    shape2 = np.clip((neb2 - 0.5) * 2.5, 0, 1) ** 2
    base = np.array([8, 11, 22], np.float32)
    rgb = base + np.array(tint_a, np.float32) * shape[..., None] * 0.55 + \
        np.array(tint_b, np.float32) * shape2[..., None] * 0.4
    # Sparse stars, a few brighter with a soft halo.
    stars = np.zeros((n, n), np.float32)
    count = n * n // 900
    xs = rng.integers(0, n, count)
    ys = rng.integers(0, n, count)
    br = rng.random(count) ** 3
    stars[ys, xs] = 0.35 + 0.65 * br
    halo = blur(stars, 1.2) * 3.0
    rgb += (stars + halo)[..., None] * np.array([235, 240, 255], np.float32)
    return to_image(np.clip(rgb, 6, 255))


def logo(race, n=256):
    style = race["style"]
    col = np.array(race["stripe"], np.float32)
    trim = np.array(race["trim"], np.float32)

    def outer(d, s):
        if style == "round":
            d.ellipse(P([(0.06, 0.06), (0.94, 0.94)], s), fill=255)
        elif style == "angular":
            d.polygon(P([(0.5, 0.04), (0.92, 0.2), (0.86, 0.66), (0.5, 0.96), (0.14, 0.66), (0.08, 0.2)], s),
                      fill=255)
        else:
            pts = []
            for i in range(24):
                r = 0.46 if i % 2 == 0 else 0.3
                a = -math.pi / 2 + i * math.pi / 12
                pts.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
            d.polygon(P(pts, s), fill=255)

    def inner(d, s):
        if style == "round":
            d.ellipse(P([(0.14, 0.14), (0.86, 0.86)], s), fill=255)
        elif style == "angular":
            d.polygon(P([(0.5, 0.12), (0.82, 0.25), (0.77, 0.62), (0.5, 0.87), (0.23, 0.62), (0.18, 0.25)], s),
                      fill=255)
        else:
            d.ellipse(P([(0.24, 0.24), (0.76, 0.76)], s), fill=255)

    def emblem(d, s):
        if style == "round":
            pts = []
            for i in range(10):
                r = 0.3 if i % 2 == 0 else 0.12
                a = -math.pi / 2 + i * math.pi / 5
                pts.append((0.5 + r * math.cos(a), 0.52 + r * math.sin(a)))
            d.polygon(P(pts, s), fill=255)
        elif style == "angular":
            for i in range(3):
                t = 0.3 + i * 0.14
                d.polygon(P([(0.28, t), (0.5, t + 0.12), (0.72, t), (0.72, t + 0.07), (0.5, t + 0.19),
                             (0.28, t + 0.07)], s), fill=255)
        else:
            d.polygon(P([(0.5, 0.28), (0.6, 0.5), (0.5, 0.74), (0.4, 0.5)], s), fill=255)
            for side in (-1, 1):
                d.polygon(P([(0.5 + side * 0.06, 0.46), (0.5 + side * 0.2, 0.34), (0.5 + side * 0.1, 0.52)], s),
                          fill=255)

    mo = mask_from(outer, n)
    mi = mask_from(inner, n)
    me = mask_from(emblem, n)
    rgb = np.ones((n, n, 3), np.float32) * trim
    rgb = rgb * (1 - mi[..., None]) + np.array(race["hull"], np.float32) * 0.6 * mi[..., None]
    rgb = rgb * (1 - me[..., None]) + col * me[..., None]
    rgb *= shade(mo, n, 0.6)[..., None] * 0.9 + 0.15
    return to_image(rgb, mo * 255)


def scenario_icon(bg, ships, n=512, seed=0):
    """A scene for the scenario details: a patch of sky with a few of our hulls."""
    img = bg.resize((n, n), Image.LANCZOS).convert("RGBA")
    rng = np.random.default_rng(seed)
    for sprite, size in ships:
        s = sprite.resize((size, size), Image.LANCZOS)
        angle = float(rng.uniform(-50, 50)) + (90 if rng.random() < 0.5 else -90)
        s = s.rotate(angle, resample=Image.BICUBIC, expand=True)
        x = int(rng.uniform(40, n - 40 - s.size[0]))
        y = int(rng.uniform(40, n - 40 - s.size[1]))
        img.alpha_composite(s, (x, y))
    return img.convert("RGB")


# ------------------------------------------------------------------ main

def main():
    sheet_path = None
    if "--sheet" in sys.argv:
        sheet_path = sys.argv[sys.argv.index("--sheet") + 1]
    hull_sprites = {}
    seed = 100
    for race in RACES:
        p = race["prefix"]
        for kind, k in KINDS.items():
            n = k["pixels"]
            seed += 1
            rgb, alpha, mask = paint_hull(race, kind, n, seed)
            sprite = to_image(rgb, alpha * 255)
            hull_sprites[(race["name"], kind)] = sprite
            save(sprite, "ships/%s_%s.dds" % (p, kind))
            check_layout_on_hull(race, kind, mask, n)
            pts = [(x, y, half) for x, y, _, half in layout(race, kind)["targets"]]
            drgb, dalpha = scorch(rgb, alpha, n, pts, seed + 1000)
            if kind == "fighter":
                # Sprite on the left, damage marks on the right.
                sheet = Image.new("RGBA", (2 * n, n), (0, 0, 0, 0))
                sheet.paste(sprite, (0, 0))
                sheet.paste(to_image(drgb, dalpha * 255), (n, 0))
                save(sheet, "ships/%s_%s_sprite.dds" % (p, kind))
            else:
                save(to_image(drgb, dalpha * 255), "ships/%s_%s_damage.dds" % (p, kind))
                hrgb, halpha = hulk(rgb, alpha, n, seed + 2000)
                save(to_image(hrgb, halpha * 255), "ships/%s_%s_hulk.dds" % (p, kind))
        # Fighter wrecks: four burnt variants in a 4 x 4 sheet.
        base = hull_sprites[(race["name"], "fighter")]
        frgb = np.asarray(base, np.float32)[..., :3]
        fa = np.asarray(base, np.float32)[..., 3] / 255.0
        wrecks = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
        for i in range(4):
            hrgb, halpha = hulk(frgb, fa, 64, seed + 3000 + i)
            cell = to_image(hrgb, halpha * 255).rotate(25 * i + 10, resample=Image.BICUBIC)
            wrecks.paste(cell, (64 * i, 0))
        save(wrecks, "ships/%s_fighter_hulks.dds" % p)
        # Turret sheet: 8 x 8 cells, intact in the top half, wrecked 32 cells later.
        tsheet = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
        for i, key in enumerate(TURRET_KEYS):
            trgb, tm = paint_turret(race, key, 32)
            tsheet.paste(to_image(trgb, tm * 255), ((i % 8) * 32, (i // 8) * 32))
            brgb, bm = paint_turret(race, key, 32, broken=True, seed=seed + i)
            j = i + 32
            tsheet.paste(to_image(brgb, bm * 255), ((j % 8) * 32, (j // 8) * 32))
            save(paint_turret_icon(race, key), "icons/%s_turret_%s.dds" % (p, key))
        save(tsheet, "ships/%s_turrets.dds" % p)
        save(glow_texture(race["glow"]), "effects/%s_engine_glow.dds" % p)
        save(shield_texture(race["glow"]), "effects/%s_shield.dds" % p)
        save(logo(race), "races/%s_logo.dds" % p)

    for name in ["armour", "heavy_armour", "engine", "reactor", "crew", "shield", "ecm_shield", "repair",
                 "smartbomb", "booster", "scanner", "cloak", "carrier", "decoy", "tactical"]:
        save(paint_module_icon(name), "icons/icon_%s.dds" % name)

    save(beam_texture((90, 170, 255)), "effects/beam_laser.dds")
    save(beam_texture((255, 90, 70), grain=False), "effects/beam_pd.dds")
    save(beam_texture((110, 200, 255), grain=False), "effects/beam_support.dds")
    # The painter, ECM and lightning beams come from make_beam_effects.py.
    save(plasma_bolt((120, 255, 160)), "effects/plasma_bolt.dds")
    save(muzzle_flash(), "effects/muzzle_flash.dds")
    save(planet(), "scenery/terrain_planet.dds")
    save(particle_atlas(), "effects/particles.dds")

    backs = {
        "backdrop_blue.jpg": backdrop(1024, (40, 70, 150), (30, 40, 90), 21),
        "backdrop_violet.jpg": backdrop(1024, (90, 40, 130), (40, 30, 100), 22),
        "backdrop_teal.jpg": backdrop(1024, (20, 90, 110), (50, 60, 120), 23),
    }
    for name, img in backs.items():
        save(img, "backdrops/" + name)

    def hs(race, kind):
        return hull_sprites[(race, kind)]

    scenes = {
        "scenario_outpost.jpg": ("backdrop_blue.jpg", [(hs("korrath", "frigate"), 110), (hs("korrath", "frigate"), 96),
                                                       (hs("federation", "cruiser"), 180)]),
        "scenario_nebula.jpg": ("backdrop_violet.jpg", [(hs("vhael", "cruiser"), 190), (hs("vhael", "fighter"), 48),
                                                        (hs("vhael", "fighter"), 48)]),
        "scenario_convoy.jpg": ("backdrop_teal.jpg", [(hs("federation", "cruiser"), 170), (hs("federation", "frigate"), 100),
                                                      (hs("federation", "frigate"), 100)]),
        "scenario_gauntlet.jpg": ("backdrop_violet.jpg", [(hs("vhael", "dreadnought"), 220), (hs("vhael", "frigate"), 100)]),
        "scenario_deepfield.jpg": ("backdrop_blue.jpg", [(hs("korrath", "dreadnought"), 230), (hs("korrath", "cruiser"), 150)]),
        "scenario_siege.jpg": ("backdrop_teal.jpg", [(hs("vhael", "cruiser"), 160), (hs("vhael", "frigate"), 100),
                                                     (hs("vhael", "frigate"), 90), (hs("vhael", "fighter"), 44)]),
    }
    for i, (name, (bg, ships)) in enumerate(scenes.items()):
        save(scenario_icon(backs[bg], ships, seed=40 + i), "scenarios/" + name)

    if sheet_path:
        contact_sheet(sheet_path)


def contact_sheet(path, cell=132, cols=10):
    items = [(l, im) for l, im in SHEET if not l.startswith("backdrops/")]
    rows = (len(items) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell, rows * cell), (40, 44, 52))
    d = ImageDraw.Draw(sheet)
    for i, (label, im) in enumerate(items):
        x, y = (i % cols) * cell, (i // cols) * cell
        im = im.convert("RGBA")
        scale = min((cell - 16) / im.size[0], (cell - 16) / im.size[1])
        im = im.resize((max(1, int(im.size[0] * scale)), max(1, int(im.size[1] * scale))), Image.LANCZOS)
        # Checker background shows the alpha.
        d.rectangle([x + 2, y + 2, x + cell - 3, y + cell - 15], fill=(24, 26, 34))
        sheet.paste(im, (x + 8, y + 4), im)
        d.text((x + 4, y + cell - 13), os.path.basename(label)[:20], fill=(220, 220, 220))
    sheet.save(path)


if __name__ == "__main__":
    main()
