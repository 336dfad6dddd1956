#!/usr/bin/python3
"""Draws the star map's pictures: the map textures of both campaign maps and the test fixture
(the map chooser shows them too), the planet sprites the worlds name as their icon (rocky, ocean, gas, ice, desert), the
unknown planet, the wormhole band and the territory glow; and writes the unknown-planet
effect and the strings of the star map and the world details (our own block of
data/strings.ini).

Same look as the other content: deep blue-black space with soft nebulae, planets painterly
and flat, lit from the upper left. Deterministic: fixed seeds give the same bytes on every
run. Writes into data/bitmaps/campaign and campaign/data/shaders.
"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_interface  # noqa: E402
from make_frontend import nebula  # noqa: E402
from make_interface import ROOT, periodic_noise, save_dds, write_strings_block  # noqa: E402

OUT = os.path.join(ROOT, "data", "bitmaps", "campaign")
SHADERS = os.path.join(ROOT, "campaign", "data", "shaders")
PLANET = 256

# Colour ramps from shadow to light, and how the surface is patterned.
KINDS = {
    "rocky": ([(58, 44, 38), (122, 96, 78), (188, 164, 136)], "craters"),
    "ocean": ([(14, 40, 82), (34, 104, 156), (120, 190, 214)], "continents"),
    "gas": ([(92, 56, 34), (176, 122, 70), (232, 204, 150)], "bands"),
    "ice": ([(70, 92, 120), (160, 190, 214), (236, 246, 252)], "cracks"),
    "desert": ([(104, 64, 30), (196, 142, 74), (238, 206, 140)], "dunes"),
}


def ramp(colours, t):
    t = np.clip(t, 0.0, 1.0)[..., None]
    low, mid, high = (np.array(c, dtype=np.float32) for c in colours)
    return np.where(t < 0.5, low + (mid - low) * (t * 2.0), mid + (high - mid) * (t * 2.0 - 1.0))


def disc_geometry(size):
    c = (size - 1) / 2.0
    y, x = np.mgrid[0:size, 0:size].astype(np.float32)
    nx, ny = (x - c) / (size * 0.46), (y - c) / (size * 0.46)
    r2 = nx * nx + ny * ny
    nz = np.sqrt(np.clip(1.0 - r2, 0.0, 1.0))
    # Light from the upper left and a little in front.
    light = np.clip(-0.55 * nx - 0.6 * ny + 0.58 * nz, 0.0, 1.0)
    edge = np.clip((1.0 - np.sqrt(r2)) * size * 0.46, 0.0, 1.0)
    return nx, ny, nz, light, edge


def planet(kind, seed):
    rng = np.random.default_rng(seed)
    colours, pattern = KINDS[kind]
    nx, ny, nz, light, edge = disc_geometry(PLANET)
    noise = periodic_noise(rng, PLANET, 8) * 0.6 + periodic_noise(rng, PLANET, 24) * 0.4
    if pattern == "bands":
        surface = 0.5 + 0.35 * np.sin(ny * 9.0 + noise * 3.0)
    elif pattern == "continents":
        surface = np.where(noise > 0.52, 0.85, 0.35 + noise * 0.3)
    elif pattern == "craters":
        surface = 0.35 + noise * 0.6
        for _ in range(9):
            cx, cy, r = rng.uniform(-0.7, 0.7), rng.uniform(-0.7, 0.7), rng.uniform(0.06, 0.16)
            d = np.sqrt((nx - cx) ** 2 + (ny - cy) ** 2)
            surface = np.where(d < r, surface - 0.22 * (1.0 - d / r), surface)
    elif pattern == "cracks":
        surface = 0.75 + 0.25 * noise - 0.35 * (np.abs(noise - 0.5) < 0.02)
    else:
        surface = 0.45 + 0.3 * np.sin(nx * 14.0 + noise * 6.0) * 0.5 + noise * 0.3
    colour = ramp(colours, surface * (0.35 + 0.75 * light))
    # A thin atmosphere on the lit rim.
    rim = np.clip(1.0 - nz, 0.0, 1.0) ** 3 * light
    colour += rim[..., None] * np.array([90, 120, 150], dtype=np.float32)
    rgba = np.zeros((PLANET, PLANET, 4), dtype=np.float32)
    rgba[..., :3] = colour
    rgba[..., 3] = edge * 255.0
    return Image.fromarray(np.clip(rgba, 0, 255).astype(np.uint8), "RGBA")


def unknown_planet():
    # A grey, unlit disc with a faint rim: a world the player has not seen.
    nx, ny, nz, light, edge = disc_geometry(PLANET)
    shade = 70 + 60 * light + 40 * np.clip(1.0 - nz, 0.0, 1.0) ** 2
    rgba = np.zeros((PLANET, PLANET, 4), dtype=np.float32)
    rgba[..., 0] = shade * 0.92
    rgba[..., 1] = shade * 0.96
    rgba[..., 2] = shade * 1.05
    rgba[..., 3] = edge * 255.0
    return Image.fromarray(np.clip(rgba, 0, 255).astype(np.uint8), "RGBA")


def wormhole():
    # A soft white disc: its middle rows make the band, its halves the two round caps.
    size = 64
    y, x = np.mgrid[0:size, 0:size].astype(np.float32)
    c = (size - 1) / 2.0
    d = np.sqrt((x - c) ** 2 + (y - c) ** 2) / (size / 2.0)
    core = np.clip(1.0 - d, 0.0, 1.0)
    alpha = np.clip(core * 2.2, 0.0, 1.0) ** 1.4
    rgba = np.zeros((size, size, 4), dtype=np.float32)
    rgba[..., :3] = 200 + 55 * core[..., None]
    rgba[..., 3] = alpha * 255.0
    return Image.fromarray(np.clip(rgba, 0, 255).astype(np.uint8), "RGBA")


def territory():
    # A round glow, white; the map colours it by owner.
    size = 128
    y, x = np.mgrid[0:size, 0:size].astype(np.float32)
    c = (size - 1) / 2.0
    d = np.sqrt((x - c) ** 2 + (y - c) ** 2) / (size / 2.0)
    alpha = np.clip(1.0 - d, 0.0, 1.0) ** 1.5
    rgba = np.full((size, size, 4), 255.0, dtype=np.float32)
    rgba[..., 3] = alpha * 255.0
    return Image.fromarray(rgba.astype(np.uint8), "RGBA")


EFFECT = """Unknown planet: a foreign world seen from afar, drained of colour and dimmed, with slow
sensor static over it.
@technique UnknownPlanet
@fragment
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    float stripe = 0.85 + 0.15 * sin(vTex0.y * 180.0);
    vec3 tint = mix(vec3(grey), c.rgb, 0.25) * vec3(0.8, 0.88, 1.0) * 0.8 * stripe;
    fragColor = vec4(tint, c.a * 0.85);
}
"""


STRINGS = [
    ("ENCOUNTER_TOOLTIP_LOYALTY", "Loyalty"),
    ("ENCOUNTER_TOOLTIP_THREAT", "Threat"),
    ("ENCOUNTER_SUMMARY_TOOLTIP", "How loyal this world is to you, and how likely the enemy is "
     "to strike it this turn. Fleets stationed here raise its loyalty."),
    ("ENCOUNTER_LOYALTY", "Loyalty"),
    ("ENCOUNTER_THREAT", "Threat"),
    ("WARP_WARNING_NOSHIPSVIABLE", "No ship of this fleet can travel here"),
    ("WARP_WARNING_SOMESHIPSVIABLE", "Some ships of this fleet cannot travel here"),
]


def make_strings():
    """Replace our block in data/strings.ini, keeping every other helper's lines."""
    write_strings_block("// ---- campaign: star map and world details ----",
                        "// ---- end of campaign: star map and world details ----", STRINGS)


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(SHADERS, exist_ok=True)
    make_interface.OUT = OUT
    rng = np.random.default_rng(3701)
    nebula(rng, 1024, (20, 26, 58)).save(os.path.join(OUT, "map_korvath_reach.jpg"), quality=84,
                                         optimize=True)
    nebula(rng, 256, (30, 20, 40)).save(os.path.join(OUT, "map_fixture.jpg"), quality=80,
                                        optimize=True)
    nebula(rng, 512, (24, 30, 50)).save(os.path.join(OUT, "map_ninefold_ring.jpg"), quality=84,
                                        optimize=True)
    for i, kind in enumerate(KINDS):
        save_dds(planet(kind, 3710 + i), "planet_%s.dds" % kind)
    save_dds(unknown_planet(), "planet_unknown.dds")
    save_dds(wormhole(), "wormhole.dds")
    save_dds(territory(), "territory.dds")
    with open(os.path.join(SHADERS, "unknown_planet.fx"), "w") as f:
        f.write(EFFECT)
    make_strings()


if __name__ == "__main__":
    main()
