#!/usr/bin/python3
"""Draws the textures and writes the effect files of the battle screen: the explosion flash and
shock-wave ring, the target arrow, the decoy's scan lines and projection, and the effects in
data/shaders (GLSL in the game's effect format, see src/platform/GfxEffect.h). Deterministic.
Run from anywhere: /usr/bin/python3 tools/content/make_battle_screen.py
"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import save_dds  # noqa: E402,F401  (the writer every script shares)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
BITMAPS = os.path.join(ROOT, "data", "bitmaps")
SHADERS = os.path.join(ROOT, "data", "shaders")


def rgba(rgb, alpha):
    out = np.dstack([np.clip(rgb, 0, 255), np.clip(alpha * 255, 0, 255)]).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def polar(n):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    dx, dy = xx - c, yy - c
    return np.sqrt(dx * dx + dy * dy) / (n / 2.0), np.arctan2(dy, dx)


def explosion_flash(rng):
    # A hot white core in an orange fire ball with a ragged, billowing edge.
    n = 128
    d, a = polar(n)
    edge = 0.78 + 0.08 * np.sin(a * 7 + 1.3) + 0.05 * np.sin(a * 13 + 0.4)
    noise = rng.random((n, n)).astype(np.float32)
    noise = (noise + np.roll(noise, 1, 0) + np.roll(noise, 1, 1) + np.roll(noise, -1, 0)) / 4
    body = np.clip(1 - d / edge, 0, 1)
    alpha = np.clip(body ** 0.7 * (0.85 + 0.3 * noise), 0, 1)
    core = np.clip(1 - d / 0.35, 0, 1) ** 1.5
    fire = np.array([255, 150, 40], np.float32)
    white = np.array([255, 250, 230], np.float32)
    rgb = fire * (1 - core[..., None]) + white * core[..., None]
    rgb = rgb * (0.75 + 0.25 * body[..., None])
    return rgba(rgb, alpha)


def gui_target():
    # Left half: the arrow head pointing up; right half: the line, soft at its sides.
    w, h = 64, 32
    img = np.zeros((h, w), np.float32)
    for y in range(h):
        t = y / (h - 1)
        half = t * 15.0
        for x in range(32):
            dx = abs(x - 15.5)
            img[y, x] = np.clip(half - dx + 0.5, 0, 1)
    xs = np.abs(np.arange(32) - 15.5)
    img[:, 32:] = np.clip(1 - (xs / 5.0) ** 2, 0, 1)[None, :]
    rgb = np.ones((h, w, 3), np.float32) * 255
    return rgba(rgb, img)


def scanlines():
    # Grey bands of a hologram's scan, every fourth line bright.
    h, w = 64, 64
    y = np.arange(h)[:, None]
    v = np.where(y % 4 == 0, 255, np.where(y % 4 == 1, 150, 70)) * np.ones((1, w))
    return Image.fromarray(np.dstack([v, v, v]).astype(np.uint8), "RGB")


def projection():
    # The beam's light: bright in the middle of its width, streaked along its length.
    w, h = 64, 128
    x = np.linspace(-1, 1, w, dtype=np.float32)[None, :]
    y = np.linspace(0, 1, h, dtype=np.float32)[:, None]
    streak = 0.7 + 0.3 * np.sin(y * 40.0) * np.sin(x * 9.0)
    v = np.clip(1 - np.abs(x), 0, 1) ** 0.6 * streak
    rgb = np.dstack([90 + 100 * v, 180 + 60 * v, 255 * np.ones_like(v)])
    return rgba(rgb, np.clip(v, 0, 1))


def projection_alpha():
    # The beam's shape: fades at both sides and towards the projector.
    w, h = 64, 128
    x = np.linspace(-1, 1, w, dtype=np.float32)[None, :]
    y = np.linspace(0, 1, h, dtype=np.float32)[:, None]
    a = np.clip(1 - x * x, 0, 1) * (0.35 + 0.65 * y)
    return rgba(np.ones((h, w, 3), np.float32) * 255, a)


EFFECTS = {
    "shader.fx": """Hulks: the wreck's picture in burnt metal. contrast (1.0 for a fresh wreck, falling to 0.75
as it cools) spreads its lights and shadows apart; a cooled wreck is flatter and darker.
@technique Hulk
@fragment
uniform float contrast;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    vec3 burnt = mix(vec3(grey) * vec3(0.85, 0.72, 0.6), c.rgb, 0.4);
    float k = clamp(contrast, 0.0, 1.5);
    vec3 spread = (burnt - vec3(0.3)) * k + vec3(0.3);
    fragColor = vec4(clamp(spread, 0.0, 1.0) * (0.45 + 0.45 * k), c.a);
}
""",
    "motionblur.fx": """Motion blur of the whole scene while the camera pans: each pixel gathers the scene along
the way the camera came from (bluroffsetx and bluroffsety, one screen pixel in that
direction), weighted towards the pixel itself, over up to 20 pixels at full blurintensity.
@technique Blur
@fragment
uniform float bluroffsetx;
uniform float bluroffsety;
uniform float blurintensity;
void main()
{
    vec2 d = vec2(bluroffsetx, bluroffsety) * 20.0 * clamp(blurintensity, 0.0, 1.0);
    vec4 sum = texture(Texture0, vTex0);
    float total = 1.0;
    for (int i = 1; i < 10; ++i)
    {
        float k = float(i) / 9.0;
        float w = 1.0 - 0.8 * k;
        sum += texture(Texture0, vTex0 + d * k) * w;
        total += w;
    }
    fragColor = vec4((sum / total).rgb, 1.0) * vColor;
}
""",
    "depth.fx": """Depth haze for the rocks behind the ships: the farther band loses colour and light into the
blue of deep space, so it reads as lying well below the ships' plane.
@technique Depth
@fragment
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    vec3 haze = vec3(grey) * vec3(0.70, 0.78, 1.0);
    fragColor = vec4(mix(c.rgb, haze, 0.5) * 0.7 + vec3(0.01, 0.015, 0.03) * c.a, c.a);
}
""",
    "distortion.fx": """Heat haze: the scene shifted by the offset map on Texture1 (rt_distortion). Mid grey is no
offset; red and green above or below it push the picture right/left and down/up. Strong
offsets also split the colours a little, as light does through hot gas.
@technique Distort
@fragment
void main()
{
    vec2 offset = (texture(Texture1, vTex0).rg - vec2(0.5)) * 0.06;
    float strength = clamp(length(offset) * 40.0, 0.0, 1.0);
    vec2 split = offset * 0.15 * strength;
    float r = texture(Texture0, vTex0 + offset + split).r;
    float g = texture(Texture0, vTex0 + offset).g;
    float b = texture(Texture0, vTex0 + offset - split).b;
    fragColor = vec4(vec3(r, g, b) * (1.0 + 0.08 * strength), 1.0) * vColor;
}
""",
    "selection.fx": """Selection: the rim around the gold silhouettes of rt_selection. Gold marks a selected hull,
black a hull drawn over it; the rim shows only where no hull of either kind covers the screen.
@technique Outline
@fragment
uniform float width;
float Lit(vec2 uv)
{
    return clamp(texture(Texture0, uv).r * 4.0, 0.0, 1.0);
}
void main()
{
    vec2 px = vec2(max(width, 1.0)) / vec2(textureSize(Texture0, 0));
    float covered = clamp(texture(Texture0, vTex0).a * 4.0, 0.0, 1.0);
    float around = 0.0;
    for (int i = 0; i < 8; ++i)
    {
        float a = float(i) * 0.785398;
        vec2 d = vec2(cos(a), sin(a)) * px;
        around = max(around, Lit(vTex0 + d * 1.5));
        around = max(around, 0.6 * Lit(vTex0 + d * 3.0));
    }
    float rim = clamp(around - covered, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, rim * vColor.a);
}
""",
    "hologram.fx": """Decoy hologram: the hull in blue, striped by the moving scan lines of Texture1.
@technique Hologram
@fragment
uniform float scan_src;
uniform float intensity;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float scan = texture(Texture1, vec2(vTex0.x, vTex0.y * 4.0 + scan_src)).r;
    vec3 blue = vec3(0.45, 0.75, 1.0) * dot(c.rgb, vec3(0.3, 0.59, 0.11)) * 1.6;
    fragColor = vec4(blue * (0.6 + 0.6 * scan), c.a * intensity * (0.7 + 0.3 * scan));
}
""",
}


def main():
    rng = np.random.default_rng(18)
    os.makedirs(SHADERS, exist_ok=True)
    save_dds(explosion_flash(rng), "explosion_flash.dds")
    save_dds(gui_target(), "gui_target.dds")
    save_dds(projection(), "projection.dds")
    save_dds(projection_alpha(), "projection_alpha.dds")
    scanlines().save(os.path.join(BITMAPS, "scanlines.bmp"))
    for name, text in EFFECTS.items():
        with open(os.path.join(SHADERS, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
