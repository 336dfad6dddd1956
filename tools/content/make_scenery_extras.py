#!/usr/bin/python3
"""Draws the scenery that scenarios place and the pictures of the nebula's lightning and the
heat haze:
  scenery/terrain_station.dds  a derelict ring station seen from above, lit from the upper left;
  scenery/terrain_gas.dds      a soft, ragged wisp of violet gas that drifts over the ships;
  scenery/terrain_shards.dds   a loose cloud of ice shards and grit, for near scenery;
  nebula_lightning.dds         the flash picture of the lightning effect: red holds branching
                               forks, green the glow of the cloud banks they light;
  shockwave_distort.dds        the heat-haze ring of a break-up, an offset map: red and green
                               around mid grey push the scene outwards, alpha is the ring;
  shield_distortion2.dds       the softer, thinner haze ring of a shot through a shield;
and the effects "nebulalightning.fx" (the flash over the backdrop) and "nebula_grade.fx" (the
Veil Nebula's colour grade of the whole scene).
Deterministic. Run from anywhere: /usr/bin/python3 tools/content/make_scenery_extras.py
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_screen import BITMAPS, polar, rgba  # noqa: E402


def save(img, name, mode="dxt5"):
    path = os.path.join(BITMAPS, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.png")
        img.save(src)
        subprocess.run(["convert", src, "-define", "dds:compression=%s" % mode, "-define",
                        "dds:mipmaps=0", "DDS:" + path], check=True)


def noise(n, rng, octaves=5, base=4):
    """Smooth value noise in [0, 1], tiling-free, from bilinear-upscaled random grids."""
    total = np.zeros((n, n), np.float32)
    amp, weight = 1.0, 0.0
    for o in range(octaves):
        cells = base * 2 ** o
        grid = Image.fromarray((rng.random((cells + 1, cells + 1)) * 255).astype(np.uint8))
        layer = np.asarray(grid.resize((n, n), Image.BICUBIC), np.float32) / 255.0
        total += amp * layer
        weight += amp
        amp *= 0.5
    return total / weight


def station():
    n = 256
    rng = np.random.default_rng(41)
    d, a = polar(n)
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    dx, dy = (xx - c) / (n / 2.0), (yy - c) / (n / 2.0)
    ring = (d > 0.62) & (d < 0.82)
    # Four spokes to a hub; one spoke and a quarter of the ring are broken away.
    spokes = np.zeros_like(ring)
    for k in range(4):
        ang = k * np.pi / 2 + 0.3
        along = dx * np.cos(ang) + dy * np.sin(ang)
        across = -dx * np.sin(ang) + dy * np.cos(ang)
        spokes |= (np.abs(across) < 0.045) & (along > 0.15) & (along < 0.64)
    hub = d < 0.2
    broken = (a > 0.9) & (a < 1.9)
    spokes &= ~((a > 1.1) & (a < 1.6))
    body = (ring & ~broken) | spokes | hub
    # Ragged ends where the ring broke.
    edge_noise = noise(n, rng, 3, 8)
    body |= ring & broken & (edge_noise > 0.62) & ((a < 1.05) | (a > 1.75))
    height = np.where(ring, np.cos((d - 0.72) / 0.1 * np.pi / 2), 0.0)
    height = np.where(hub, np.sqrt(np.clip(1 - (d / 0.2) ** 2, 0, 1)), height)
    height = np.where(spokes & ~ring & ~hub, 0.5, height)
    gy, gx = np.gradient(height.astype(np.float32))
    light = np.clip(0.6 - (gx + gy) * 6.0 + 0.2 * height, 0.15, 1.1)
    panels = (((xx // 8) + (yy // 8)) % 2) * 0.025 + noise(n, rng, 4, 16) * 0.18
    rgb = np.array([84, 92, 108], np.float32) * (light + panels)[..., None]
    # Dark scorch near the break and a few faint amber windows still lit.
    scorch = np.clip(1 - np.abs(a - 1.4) / 0.9, 0, 1) * ring
    rgb *= (1 - 0.55 * scorch)[..., None]
    windows = ring & (np.abs(d - 0.72) < 0.012) & ((np.round(a * 40) % 3) == 0) & ~broken
    rgb[windows] = [200, 150, 70]
    alpha = body.astype(np.float32)
    img = rgba(rgb, alpha)
    return img.filter(ImageFilter.SMOOTH)


def gas():
    n = 256
    rng = np.random.default_rng(42)
    d, _ = polar(n)
    cloud = noise(n, rng, 6, 3)
    shape = np.clip(1 - d, 0, 1) ** 1.2
    dens = np.clip((cloud - 0.35) * 2.2, 0, 1) * shape
    rgb = np.stack([150 + 60 * cloud, 110 + 40 * cloud, 200 + 40 * cloud], -1)
    return rgba(rgb, np.clip(dens * 1.1, 0, 0.8))


def shards():
    n = 256
    rng = np.random.default_rng(43)
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    for _ in range(90):
        r = abs(rng.normal(0, 0.3))
        ang = rng.uniform(0, 2 * np.pi)
        x, y = n / 2 + np.cos(ang) * r * n * 0.45, n / 2 + np.sin(ang) * r * n * 0.45
        if not (8 < x < n - 8 and 8 < y < n - 8):
            continue
        s = rng.uniform(1.5, 6.0)
        k = rng.integers(3, 6)
        turn = rng.uniform(0, 2 * np.pi)
        pts = [(x + np.cos(turn + i * 2 * np.pi / k) * s * rng.uniform(0.6, 1.3),
                y + np.sin(turn + i * 2 * np.pi / k) * s * rng.uniform(0.6, 1.3)) for i in range(k)]
        tone = int(rng.uniform(150, 230))
        draw.polygon(pts, fill=(tone - 20, tone, min(255, tone + 25), int(rng.uniform(170, 255))))
    return img


def bolt(draw, rng, x0, y0, x1, y1, width, depth):
    """A fork by midpoint displacement, with side branches that thin out."""
    pts = [(x0, y0), (x1, y1)]
    spread = 0.25
    for _ in range(6):
        out = [pts[0]]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            mx, my = (ax + bx) / 2, (ay + by) / 2
            length = np.hypot(bx - ax, by - ay)
            nx, ny = -(by - ay) / (length + 1e-6), (bx - ax) / (length + 1e-6)
            off = rng.normal(0, spread) * length
            out += [(mx + nx * off, my + ny * off), (bx, by)]
        pts = out
        spread *= 0.8
    draw.line(pts, fill=255, width=max(1, int(width)))
    if depth > 0:
        for _ in range(rng.integers(1, 4)):
            i = rng.integers(len(pts) // 4, len(pts) - 1)
            sx, sy = pts[i]
            ang = np.arctan2(y1 - y0, x1 - x0) + rng.normal(0, 0.8)
            length = np.hypot(x1 - x0, y1 - y0) * rng.uniform(0.2, 0.45)
            bolt(draw, rng, sx, sy, sx + np.cos(ang) * length, sy + np.sin(ang) * length,
                 width * 0.6, depth - 1)


def lightning():
    n = 1024  # drawn across the whole screen with the backdrop: about one texel a pixel
    rng = np.random.default_rng(44)
    forks = Image.new("L", (n, n), 0)
    draw = ImageDraw.Draw(forks)
    # A few storms across the picture, so whichever part of the backdrop shows holds one.
    centres = [(240, 280), (760, 220), (520, 600), (180, 800), (840, 840)]
    for cx, cy in centres:
        for _ in range(rng.integers(1, 3)):
            ang = rng.uniform(0, 2 * np.pi)
            length = rng.uniform(120, 260)
            bolt(draw, rng, cx, cy, cx + np.cos(ang) * length, cy + np.sin(ang) * length, 2, 2)
    soft = forks.filter(ImageFilter.GaussianBlur(0.8))
    core = np.asarray(soft, np.float32) / 255.0
    halo = np.asarray(forks.filter(ImageFilter.GaussianBlur(5)), np.float32) / 255.0
    red = np.clip(core * 0.8 + halo * 1.4, 0, 1)
    # The cloud banks: wide glows around each storm, broken up by noise.
    glow = np.zeros((n, n), np.float32)
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    for cx, cy in centres:
        glow += np.exp(-((xx - cx) ** 2 + (yy - cy) ** 2) / (2 * 140.0 ** 2))
    glow = np.clip(glow * (0.1 + 0.9 * noise(n, rng, 5, 4)) * 0.8, 0, 1)
    glow = np.maximum(glow, np.asarray(forks.filter(ImageFilter.GaussianBlur(28)), np.float32)
                      / 255.0 * 6.0)
    glow = np.clip(glow, 0, 1)
    rgb = np.stack([red * 255, glow * 255, np.zeros_like(red)], -1)
    return rgba(rgb, np.ones_like(red))


def haze_ring(n, radius, width, amp):
    """An offset map: the direction out of the centre in red and green about mid grey, the
    ring's strength in alpha."""
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    dx, dy = (xx - c) / (n / 2.0), (yy - c) / (n / 2.0)
    d = np.sqrt(dx * dx + dy * dy) + 1e-6
    ring = np.exp(-((d - radius) / width) ** 2)
    ring *= np.clip((1 - d) * 8, 0, 1)
    # The push changes sign across the ring: the picture bends outward over its inner half.
    push = np.clip((d - radius) / width, -1, 1)
    ox, oy = -dx / d * push * amp, -dy / d * push * amp
    rgb = np.stack([(0.5 + 0.5 * ox) * 255, (0.5 + 0.5 * oy) * 255, np.full_like(d, 128)], -1)
    return rgba(rgb, ring)


EFFECTS = {
    "nebulalightning.fx": """Lightning in the nebula: the backdrop (Texture0) lit by a flash. Texture1 is the flash
picture ("nebula_lightning.dds", read through the backdrop's own coordinates so the bolts
stay in their clouds): red holds the forks, green the cloud banks they light. intensity
(0 to 1) follows the flash; the clouds flare in proportion to their own brightness, so
dark space stays dark.
@technique Lightning
@fragment
uniform float intensity;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    vec4 flash = texture(Texture1, vTex0);
    float k = clamp(intensity, 0.0, 1.0);
    float lum = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    float glow = flash.g * k;
    float fork = flash.r * k;
    vec3 lit = c.rgb * (1.0 + 0.25 * k + 2.4 * glow * (0.3 + lum));
    lit += vec3(0.72, 0.78, 1.0) * (fork * 0.55 + glow * 0.15 * lum);
    fragColor = vec4(clamp(lit, 0.0, 1.0), c.a);
}
""",
    "nebula_grade.fx": """Colour grade of the Veil Nebula: the whole battle seen through the nebula's violet gas.
Shadows lift towards violet, highlights warm slightly and colours gain a little saturation.
@technique Grade
@fragment
void main()
{
    vec3 c = texture(Texture0, vTex0).rgb;
    float lum = dot(c, vec3(0.3, 0.59, 0.11));
    vec3 saturated = mix(vec3(lum), c, 1.15);
    vec3 shadows = vec3(0.05, 0.02, 0.09) * (1.0 - lum);
    vec3 warm = vec3(1.04, 1.0, 0.95);
    vec3 graded = saturated * mix(vec3(1.0), warm, lum) + shadows;
    fragColor = vec4(clamp(graded, 0.0, 1.0), 1.0) * vColor;
}
""",
}


def main():
    save(station(), "scenery/terrain_station.dds")
    save(gas(), "scenery/terrain_gas.dds")
    save(shards(), "scenery/terrain_shards.dds")
    save(lightning(), "nebula_lightning.dds", "dxt1")
    save(haze_ring(128, 0.7, 0.16, 1.0), "shockwave_distort.dds")
    save(haze_ring(128, 0.8, 0.08, 0.7), "shield_distortion2.dds")
    shaders = os.path.join(BITMAPS, "..", "shaders")
    for name, text in EFFECTS.items():
        with open(os.path.join(shaders, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
