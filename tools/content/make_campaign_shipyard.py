#!/usr/bin/python3
"""The shipyard and facility windows of the campaign: the near-view frame of the map's
facility icons, one picture per facility icon id, and our own block of data/strings.ini. The
beep the campaign icons play as they appear comes from make_campaign_panels.py.

Run from the repository root with Debian's Python:
    /usr/bin/python3 tools/content/make_campaign_shipyard.py
Deterministic: the same run gives the same bytes.
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import write_strings_block  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "data", "bitmaps", "campaign")
SOUNDS = os.path.join(ROOT, "campaign", "data", "sounds")
SS = 4  # supersampling

STRINGS = [
    ("FACILITY_USE_SHIPYARD", "Build Ships"),
    ("FACILITY_USE_SHIPYARD_TOOLTIP", "Open the shipyard and build new ships into a fresh fleet at this world."),
    ("FACILITY_USE_REPAIRYARD", "Repair"),
    ("FACILITY_USE_REPAIRYARD_TOOLTIP", "Repair the damaged ships of a fleet stationed here."),
    ("FACILITY_FACTORY_CONTEXT", "Output per turn:"),
    ("FACILITY_REPAIRYARD_CONTEXT", "Repairs:"),
    ("FACILITY_SHIPYARD_CONTEXT", "Builds:"),
    ("FACILITY_ACADEMY_CONTEXT", "Crew per turn:"),
    ("FACILITY_ACADEMY_CONTEXT2", "Pilots per turn:"),
    ("FACILITY_REPAIR_FIGHTER", "Fighter"),
    ("FACILITY_REPAIR_FRIGATE", "Frigate"),
    ("FACILITY_REPAIR_CRUISER", "Cruiser"),
    ("CAMPAIGN_FACTORY_TOOLTIP_EXTRA", "credits this turn"),
    ("CAMPAIGN_ACADEMY_TOOLTIP_EXTRA", "crew this turn"),
    ("CAMP_SHIPYARD_BUILD", "Build"),
    ("CAMP_SHIPYARD_BUILD_TOOLTIP", "Build the chosen design into the fleet."),
    ("CAMP_SHIPYARD_BUILD_TOOLTIP_COST", "Not enough credits to build this."),
    ("CAMP_SHIPYARD_BUILD_TOOLTIP_CREW", "Not enough crew to man this ship."),
    ("CAMP_SHIPYARD_BUILD_TOOLTIP_TYPE", "This shipyard cannot build ships of this class."),
    ("CAMP_SHIPYARD_BUILD_TOOLTIP_PILOTS", "Not enough pilots: every ship needs one, a squadron one per fighter."),
    ("SHIPYARD_BUILDABLE_TOOLTIP", "Ready to build."),
    ("SHIPYARD_NOCREW_TOOLTIP", "Not enough crew."),
    ("SHIPYARD_NOCASH_TOOLTIP", "Not enough credits."),
    ("SHIPYARD_NOPILOTS_TOOLTIP", "Not enough pilots."),
    ("SHIPYARD_NOCONSTRUCT_TOOLTIP", "The shipyard has no capacity left for it this turn."),
    ("SHIPYARD_WRONGCLASS_TOOLTIP", "This shipyard cannot build this class."),
    ("SHIPYARD_NEWSHIP_ICON", "New"),
    ("SHIPYARD_QUANTITY_TOOLTIP", "How many fighters the squadron holds: each costs credits and a pilot."),
    ("CAMPAIGN_CONSTRUCTION_CAPACITY", "Capacity:"),
    ("CAMPAIGN_CONSTRUCTLIMIT_TOOLTIP", "What the shipyard can still build this turn, in credits of ship value. Low loyalty lowers it; it renews each turn."),
    ("CAMP_SUM_COST", "Cost"),
    ("CAMP_SUM_SPEED", "Speed"),
    ("CAMP_SUM_HULL", "Hull"),
    ("CAMP_SUM_SHIELDS", "Shields"),
    ("CAMP_SUM_ARMOR", "Armour"),
    ("CAMP_SUM_CREW", "Crew"),
    ("CAMP_SUM_PILOTS", "Pilots"),
    ("CAMPAIGN_MODULE_INTEGRITY", "Integrity"),
]

# Icon id -> (light colour, dark colour, kind of glyph).
FACILITY_ICONS = {
    1: ((250, 196, 92), (92, 58, 20), "factory"),
    2: ((140, 210, 250), (24, 62, 96), "academy"),
    3: ((236, 236, 246), (64, 70, 96), "dock3"),
    4: ((200, 222, 240), (52, 70, 92), "dock2"),
    5: ((180, 236, 196), (34, 84, 52), "dock1"),
    6: ((246, 150, 120), (96, 40, 28), "repair"),
}


def save_dds(image, path):
    with tempfile.TemporaryDirectory() as scratch:
        png = os.path.join(scratch, "in.png")
        image.save(png)
        subprocess.run(["convert", png, "-define", "dds:compression=dxt5", "-define", "dds:mipmaps=0",
                        path], check=True)


def radial(size, inner, outer):
    y, x = np.mgrid[0:size, 0:size].astype(np.float32)
    c = (size - 1) / 2.0
    r = np.sqrt((x - c) ** 2 + (y - c) ** 2) / c
    t = np.clip(r, 0.0, 1.0)[..., None]
    return np.array(inner, np.float32) * (1.0 - t) + np.array(outer, np.float32) * t


def encounter_icon():
    """The near-view frame: a dark glass plate with a bright bevelled rim."""
    n = 64 * SS
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([2 * SS, 2 * SS, n - 3 * SS, n - 3 * SS], radius=10 * SS, fill=(14, 22, 34, 200),
                        outline=(150, 200, 230, 255), width=3 * SS)
    d.rounded_rectangle([6 * SS, 6 * SS, n - 7 * SS, n - 7 * SS], radius=7 * SS, outline=(60, 110, 140, 200),
                        width=1 * SS)
    # Corner ticks.
    for (x, y, dx, dy) in [(9, 9, 1, 1), (54, 9, -1, 1), (9, 54, 1, -1), (54, 54, -1, -1)]:
        d.line([(x * SS, y * SS), ((x + 6 * dx) * SS, y * SS)], fill=(200, 236, 255, 255), width=2 * SS)
        d.line([(x * SS, y * SS), (x * SS, (y + 6 * dy) * SS)], fill=(200, 236, 255, 255), width=2 * SS)
    img = img.resize((64, 64), Image.LANCZOS)
    save_dds(img, os.path.join(OUT, "encounter_icon.dds"))


def facility_icon(icon_id, light, dark, kind):
    n = 128 * SS
    base = radial(n, light, dark)
    alpha = np.zeros((n, n), np.float32)
    img = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(img)
    s = SS
    if kind == "factory":
        d.polygon([(16 * s, 104 * s), (16 * s, 60 * s), (40 * s, 74 * s), (40 * s, 60 * s), (64 * s, 74 * s),
                   (64 * s, 60 * s), (88 * s, 74 * s), (88 * s, 24 * s), (108 * s, 24 * s), (108 * s, 104 * s)],
                  fill=255)
        for x in (26, 50, 74):
            d.rectangle([x * s, 84 * s, (x + 10) * s, 94 * s], fill=90)
    elif kind == "academy":
        d.polygon([(64 * s, 14 * s), (116 * s, 40 * s), (64 * s, 66 * s), (12 * s, 40 * s)], fill=255)
        d.rectangle([36 * s, 54 * s, 92 * s, 92 * s], fill=255)
        d.line([(104 * s, 46 * s), (104 * s, 86 * s)], fill=255, width=5 * s)
        d.ellipse([98 * s, 84 * s, 110 * s, 96 * s], fill=255)
        d.rectangle([48 * s, 66 * s, 80 * s, 80 * s], fill=80)
    elif kind.startswith("dock"):
        bays = int(kind[-1])
        d.rectangle([14 * s, 20 * s, 114 * s, 30 * s], fill=255)
        d.rectangle([14 * s, 98 * s, 114 * s, 108 * s], fill=255)
        for i in range(bays):
            y = 40 + i * 20
            d.polygon([(30 * s, (y + 8) * s), (54 * s, y * s), (98 * s, (y + 4) * s), (98 * s, (y + 12) * s),
                       (54 * s, (y + 16) * s)], fill=255)
        for x in (14, 104):
            d.rectangle([x * s, 20 * s, (x + 10) * s, 108 * s], fill=200)
    else:  # repair
        d.ellipse([20 * s, 20 * s, 108 * s, 108 * s], outline=255, width=12 * s)
        d.line([(40 * s, 88 * s), (88 * s, 40 * s)], fill=255, width=14 * s)
        d.ellipse([74 * s, 26 * s, 102 * s, 54 * s], fill=255)
        d.ellipse([82 * s, 34 * s, 94 * s, 46 * s], fill=0)
    alpha = np.asarray(img, np.float32)
    rgb = base * (0.55 + 0.45 * (alpha[..., None] / 255.0))
    out = np.dstack([rgb, alpha])
    pic = Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGBA").resize((128, 128), Image.LANCZOS)
    save_dds(pic, os.path.join(OUT, "facility_icon%d.dds" % icon_id))


def main():
    os.makedirs(OUT, exist_ok=True)
    encounter_icon()
    for icon_id, (light, dark, kind) in sorted(FACILITY_ICONS.items()):
        facility_icon(icon_id, light, dark, kind)
    write_strings_block("// ---- campaign: facilities and shipyard ----",
                        "// ---- end of campaign: facilities and shipyard ----", STRINGS)


if __name__ == "__main__":
    main()
