"""Content the hull and scenario editors name: the particle configs of hulk emitters and
engine debris, the six engine-glow textures of the glow types, a small "_icon.jpg" for every
backdrop, and the editors' strings (our own block of data/strings.ini).

Run from the repository root with Debian's Python: /usr/bin/python3 tools/content/make_editors.py
"""

import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import save_dds, write_strings_block  # noqa: E402  (shared writers)

DATA = "data"

# name: (type, first frame, last frame, min size, max size, alpha falloff, rate, velocity)
PARTICLES = {
    # Embers drifting off a wreck, its slow smoke, and the blue arcs of torn power lines.
    "hulk_emmiter": ("BURN", 4, 7, 0.8, 1.8, 0.03, 6, 0.25),
    "hulk_smoke_emmiter": ("STANDARD", 8, 11, 3.0, 6.0, 0.008, 4, 0.15),
    "hulk_emmiter_bluesparks": ("BURN", 2, 3, 0.4, 1.0, 0.06, 10, 1.0),
    # Glowing grit the drives throw out behind a ship.
    "engine_debris": ("BURN", 0, 1, 0.8, 1.6, 0.05, 18, 0.35),
    "alliance_engine_debris": ("BURN", 2, 3, 0.6, 1.2, 0.06, 24, 0.3),
}

# The glow textures of the seven glow types (two types share the imperial one): soft round
# glows, each with a colour of its own and a white-hot core.
GLOWS = {
    "engineglow.dds": (255, 170, 60),
    "allianceengineglow.dds": (90, 170, 255),
    "tribe_engineglow.dds": (120, 255, 110),
    "imperialengineglow.dds": (255, 80, 70),
    "swarm_engineglow.dds": (220, 90, 255),
    "outcasts_engineglow.dds": (255, 240, 120),
}

STRINGS = [
    ("HULLEDITOR_TITLE", "Hull Editor"),
    ("HULLEDITOR_LOADHULL", "Load Hull"),
    ("HULLEDITOR_SAVE", "Save Hull"),
    ("HULLEDITOR_SPRITE", "Show Sprite"),
    ("HULLEDITOR_DAMAGE", "Damage"),
    ("HULLEDITOR_HULK", "Show Hulk"),
    ("HULLEDITOR_HULKEMMITER", "Hulks"),
    ("HULLEDITOR_MODULES", "Slots"),
    ("HULLEDITOR_EDITLIGHTS", "Lights"),
    ("HULLEDITOR_EDITENGINES", "Engines"),
    ("HULLEDITOR_EXPLOSIONS", "Explosions"),
    ("HULLEDITOR_HULKEMMITER_STANDARD", "Embers"),
    ("HULLEDITOR_HULKEMMITER_SMOKE", "Smoke"),
    ("HULLEDITOR_HULKEMMITER_BLUESPARKS", "Blue Sparks"),
    ("HULLEDITOR_HULKEMMITER_HULKS", "Draw Pieces"),
    ("HULLEDITOR_TOGGLESLOT", "Slot / Turret"),
    ("HULLEDITOR_CREATESLOT", "New Slot"),
    ("HULLEDITOR_EDITMODE", "Hardpoints"),
    ("HULLEDITOR_SLOT_XY", "Slot x, y:"),
    ("HULLEDITOR_SLOT_MIRRORXY", "Mirrored x, y:"),
    ("HULLEDITOR_SAVED", "The hull file was saved, and the game now uses the hull as saved:"),
    ("HULLEDITOR_SAVE_UNREADABLE",
     "The hull file can no longer be read, so it was not replaced:"),
    ("HULLEDITOR_SAVE_FAILED",
     "The hull file could not be written (is the folder read-only?). Your edits are kept:"),
    ("GUI_SCENARIO_EDITOR_TITLE", "Scenario Editor"),
    ("SCENARIO_EDITOR_SAVE", "Save"),
    ("SCENARIO_EDITOR_SAVE_TOOLTIP", "Save this scenario in your custom scenarios."),
    ("SCENARIO_EDITOR_LOAD", "Load"),
    ("SCENARIO_EDITOR_LOAD_TOOLTIP", "Open one of your custom scenarios."),
    ("SCENARIO_EDITOR_DEPLOY", "Deploy"),
    ("SCENARIO_EDITOR_DEPLOY_TOOLTIP", "Save the scenario and deploy a fleet to fight it."),
    ("SCENARIO_EDITOR_OPTIONS", "Options"),
    ("SCENARIO_EDITOR_COSTS", "Fleet Cost Limit"),
    ("SCENARIO_EDITOR_PILOTS", "Pilot Limit"),
    ("SCENARIO_EDITOR_SIZE", "Map Size"),
    ("SCENARIO_EDITOR_STARS", "Starfield"),
    ("SCENARIO_EDITOR_ANOMALY_TITLE", "Anomalies"),
    ("SCENARIO_ANOMALY_ADD", "Add"),
    ("SCENARIO_ANOMALY_ADD_TOOLTTP", "Add a spatial anomaly to the scenario."),
    ("ANOMALY_ADD", "Add"),
    ("ANOMALY_ADD_TOOLTIP", "Add this anomaly."),
    ("ANOMALY_AMOUNT_NOCHANGE", "- no change"),
    ("ANOMALY_DELETE", "Remove"),
    ("ANOMALY_DELETE_TOOLTIP", "Remove this anomaly."),
    ("EDITOR_ANOMALY_PICKER", "Choose an Anomaly"),
    ("EDITOR_SUPPLYLIST_TITLE", "Supply Limits"),
    ("EDITOR_SUPPLIES_EDIT", "Edit"),
    ("EDITOR_SUPPLIES_EDIT_TOOLTIP", "Change the supply limits of the scenario."),
    ("GUI_MAPPICKER_TITLE", "Backdrop"),
    ("MAP_SIZE_CUSTOM", "Custom"),
    ("INTERNET_MAIN_MENU", "Main Menu"),
    ("INTERNET_MAIN_MENU_TOOLTIP", "Back to the main menu."),
    ("CUSTOM_SCENARIO_SAVE", "Save Scenario"),
    ("CUSTOM_SCENARIO_LOAD", "Load Scenario"),
    ("CUSTOM_SCENARIO_BAD_NAME",
     "A scenario name is a plain file name of at most 64 characters, without slashes, colons "
     "or control characters, not starting with a full stop."),
    ("CUSTOM_SCENARIO_UNREADABLE", "This custom scenario could not be read:"),
    ("CUSTOM_SCENARIO_SAVED", "The scenario was saved with your custom scenarios:"),
    ("CUSTOM_SCENARIO_NOT_SAVED", "The scenario could not be saved:"),
]


def fmt(v):
    return ("%g" % v) if isinstance(v, float) else str(v)


def make_particles():
    for name, (typ, f0, f1, smin, smax, fall, rate, vel) in PARTICLES.items():
        cfg = [("Name", name), ("MinXVelocity", -vel), ("MaxXVelocity", vel),
               ("MinYVelocity", -vel), ("MaxYVelocity", vel), ("MinSize", smin),
               ("MaxSize", smax), ("AlphaFalloff", fall), ("SizeFalloff", 0.01),
               ("SpeedFalloff", 0.02), ("XScatter", smin), ("YScatter", smin),
               ("ParticlesPerSecond", rate), ("InitialParticles", 0), ("Lifetime", -1),
               ("Type", typ), ("UVFrame", f0), ("UVFrameLast", f1), ("MinSpinSpeed", -2),
               ("MaxSpinSpeed", 2), ("BiasScalar", 1), ("IsAngled", 0)]
        text = "[config]\n" + "".join("%s = %s\n" % (k, fmt(v)) for k, v in cfg) + "\n"
        with open(os.path.join(DATA, "particleconfigs", name + ".txt"), "w", newline="\n") as f:
            f.write(text)


def make_glows(size=64):
    c = (size - 1) / 2.0
    y, x = np.mgrid[0:size, 0:size]
    r = np.hypot(x - c, y - c) / c
    halo = np.clip(1.0 - r, 0.0, 1.0) ** 2.2
    core = np.clip(1.0 - r / 0.35, 0.0, 1.0) ** 1.5
    for name, (cr, cg, cb) in GLOWS.items():
        img = np.zeros((size, size, 4), dtype=np.float64)
        for i, channel in enumerate((cr, cg, cb)):
            img[..., i] = channel * halo + (255 - channel) * core * halo
        img[..., 3] = 255.0 * np.clip(halo * 1.2, 0.0, 1.0)
        save_dds(Image.fromarray(np.clip(img, 0, 255).astype(np.uint8), "RGBA"),
                 os.path.abspath(os.path.join(DATA, "bitmaps", "effects", name)))


def make_icons():
    folder = os.path.join(DATA, "bitmaps", "backdrops")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".jpg") or "_icon" in name:
            continue
        icon = Image.open(os.path.join(folder, name)).convert("RGB")
        icon.thumbnail((128, 128))
        icon.save(os.path.join(folder, name[:-4] + "_icon.jpg"), quality=88)


def make_strings():
    """Our own block of data/strings.ini."""
    write_strings_block("// ---- editors: hull and scenario editors ----", "// ---- end of editors ----", STRINGS)


def main():
    make_particles()
    make_glows()
    make_icons()
    make_strings()


if __name__ == "__main__":
    main()
