#!/usr/bin/python3
"""Draws the star map's control panels and gauges: the bottom panel with its unlit button
faces, the lit pictures of its buttons, the plate of the word counters, the two ring gauges
around player worlds, the no-engines mark; makes the campaign's short icon beep; and writes
the strings of the panels, counters, gauges and fleet icons (our own block of
data/strings.ini).

Same look as the other interface pictures: dark blue-grey plates, thin light rims, one teal
accent; lit pictures are clearly brighter than the faces printed on the panel. Deterministic:
fixed drawing gives the same bytes on every run. Writes into data/bitmaps/campaign and
campaign/data/sounds.
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_interface  # noqa: E402
from make_interface import (ACCENT, ACCENT_BRIGHT, ACCENT_DARK, BORDER, PANEL, PANEL_DARK,  # noqa: E402
                            ROOT, SS, canvas, finish, rounded, save_dds, write_strings_block)

OUT = os.path.join(ROOT, "data", "bitmaps", "campaign")
SOUNDS = os.path.join(ROOT, "campaign", "data", "sounds")

# The bottom panel: 790 x 70 in the lower left of a 1024 x 128 texture.
PANEL_W, PANEL_H = 790, 70
PANEL_TOP = 128 - PANEL_H
# Button places inside the panel (left, top, right, bottom), as the panel lays them out.
ICON_BUTTONS = [(20, 23, 68, 71), (62, 23, 110, 71), (104, 23, 152, 71), (146, 23, 194, 71),
                (188, 23, 236, 71), (230, 23, 278, 71)]
MANAGER_BUTTONS = [(637, 21, 685, 69), (677, 21, 725, 69), (717, 21, 765, 69)]
TEXT_BUTTONS = [(319, 23, 434, 69), (479, 23, 594, 69)]


def glyph(draw, kind, box, colour, width):
    """The symbol of one button, drawn into box (supersampled coordinates)."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = (x1 - x0) * 0.3
    w = width * SS
    if kind in ("zoomin", "zoomout"):
        draw.ellipse((cx - r, cy - r, cx + r * 0.6, cy + r * 0.6), outline=colour, width=w)
        draw.line((cx + r * 0.45, cy + r * 0.45, cx + r, cy + r), fill=colour, width=w + SS)
        m = r * 0.45
        draw.line((cx - r * 0.2 - m, cy - r * 0.2, cx - r * 0.2 + m, cy - r * 0.2), fill=colour,
                  width=w)
        if kind == "zoomin":
            draw.line((cx - r * 0.2, cy - r * 0.2 - m, cx - r * 0.2, cy - r * 0.2 + m),
                      fill=colour, width=w)
    elif kind == "fleets":
        # Three arrowheads in a wedge.
        for dx, dy in ((0, -0.45), (-0.55, 0.35), (0.55, 0.35)):
            px, py = cx + dx * r, cy + dy * r
            s = r * 0.38
            draw.polygon([(px, py - s), (px + s * 0.8, py + s), (px - s * 0.8, py + s)],
                         fill=colour)
    elif kind == "facilities":
        draw.rectangle((cx - r * 0.8, cy - r * 0.1, cx + r * 0.8, cy + r * 0.8), outline=colour,
                       width=w)
        draw.rectangle((cx - r * 0.5, cy - r * 0.8, cx - r * 0.1, cy - r * 0.1), fill=colour)
        draw.rectangle((cx + r * 0.2, cy - r * 0.5, cx + r * 0.55, cy - r * 0.1), fill=colour)
    elif kind == "names":
        for i, length in enumerate((1.0, 0.7, 0.85)):
            y = cy - r * 0.6 + i * r * 0.6
            draw.line((cx - r * 0.8, y, cx - r * 0.8 + 1.6 * r * length, y), fill=colour,
                      width=w + SS)
    elif kind == "territory":
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), outline=colour, width=w)
        draw.ellipse((cx - r * 0.35, cy - r * 0.35, cx + r * 0.35, cy + r * 0.35), fill=colour)
    elif kind == "fleetmgr":
        for i in range(3):
            y = cy - r * 0.7 + i * r * 0.7
            draw.polygon([(cx - r * 0.9, y - r * 0.2), (cx - r * 0.5, y), (cx - r * 0.9, y + r * 0.2)],
                         fill=colour)
            draw.line((cx - r * 0.3, y, cx + r * 0.9, y), fill=colour, width=w)
    elif kind == "incomemgr":
        draw.ellipse((cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8), outline=colour,
                     width=w)
        draw.line((cx, cy - r * 0.5, cx, cy + r * 0.5), fill=colour, width=w)
        draw.arc((cx - r * 0.35, cy - r * 0.45, cx + r * 0.35, cy), 90, 360, fill=colour, width=w)
        draw.arc((cx - r * 0.35, cy, cx + r * 0.35, cy + r * 0.45), 270, 180, fill=colour, width=w)
    elif kind == "shipyardmgr":
        draw.polygon([(cx - r, cy + r * 0.2), (cx + r, cy + r * 0.2), (cx + r * 0.6, cy + r * 0.7),
                      (cx - r * 0.6, cy + r * 0.7)], outline=colour, width=w)
        draw.line((cx - r * 0.5, cy + r * 0.2, cx - r * 0.5, cy - r * 0.8), fill=colour, width=w)
        draw.line((cx - r * 0.5, cy - r * 0.8, cx + r * 0.6, cy - r * 0.8), fill=colour, width=w)
        draw.line((cx + r * 0.4, cy - r * 0.8, cx + r * 0.4, cy - r * 0.2), fill=colour, width=w)


ICON_KINDS = ["zoomin", "zoomout", "fleets", "facilities", "names", "territory"]
MANAGER_KINDS = ["fleetmgr", "incomemgr", "shipyardmgr"]


def face(draw, box, lit):
    """A button plate; lit plates glow with the accent, unlit ones are sunk into the panel."""
    x0, y0, x1, y1 = box
    if lit:
        rounded(draw, (x0, y0, x1, y1), 6, fill=ACCENT_DARK + (235,), outline=ACCENT_BRIGHT + (255,),
                width=1)
        rounded(draw, (x0 + 2, y0 + 2, x1 - 2, y0 + (y1 - y0) // 2), 4, fill=(255, 255, 255, 28))
    else:
        rounded(draw, (x0, y0, x1, y1), 6, fill=PANEL_DARK + (235,), outline=(70, 92, 112, 230),
                width=1)


def bottom_panel():
    image = canvas(1024, 128)
    draw = ImageDraw.Draw(image)
    # The plate, with a slanted left end so it sits in the screen corner.
    top = PANEL_TOP
    points = [(14, top), (PANEL_W, top), (PANEL_W, 128), (0, 128), (0, top + 14)]
    draw.polygon([(x * SS, y * SS) for x, y in points], fill=PANEL + (235,))
    draw.line([(x * SS, y * SS) for x, y in points[:2]], fill=BORDER + (230,), width=SS)
    draw.line([(0, (top + 14) * SS), (14 * SS, top * SS)], fill=BORDER + (230,), width=SS)
    draw.line([(16 * SS, (top + 3) * SS), ((PANEL_W - 2) * SS, (top + 3) * SS)],
              fill=ACCENT_DARK + (160,), width=SS)
    # Separators between the groups.
    for x in (296, 458, 616):
        draw.line([(x * SS, (top + 18) * SS), (x * SS, (top + 66) * SS)], fill=(70, 92, 112, 200),
                  width=SS)
    for (x0, y0, x1, y1), kind in zip(ICON_BUTTONS + MANAGER_BUTTONS, ICON_KINDS + MANAGER_KINDS):
        box = (x0 + 3, top + y0 + 3, x1 - 3, top + min(y1, PANEL_H) - 3)
        face(draw, box, False)
        glyph(draw, kind, tuple(v * SS for v in box), (120, 140, 160, 255), 2)
    for x0, y0, x1, y1 in TEXT_BUTTONS:
        face(draw, (x0 + 2, top + y0 + 2, x1 - 2, top + y1 - 2), False)
        # A chevron at the right, where the caption leaves room.
        cx, cy = x1 - 20, top + (y0 + y1) / 2
        draw.polygon([((cx - 5) * SS, (cy - 8) * SS), ((cx + 4) * SS, cy * SS),
                      ((cx - 5) * SS, (cy + 8) * SS)], fill=(120, 140, 160, 255))
    save_dds(finish(image), "camp_cpl_bottom.dds")


def bottom_buttons():
    # 512 x 128: row one holds the 48 x 48 icon pictures every 64 px; row two the lit NEXT TURN
    # and QUIT plates (115 x 46 at x 64 and 192) and the shipyard manager's picture at x 320.
    image = canvas(512, 128)
    draw = ImageDraw.Draw(image)
    kinds = ICON_KINDS + ["fleetmgr", "incomemgr"]
    for i, kind in enumerate(kinds):
        box = (i * 64 + 3, 3, i * 64 + 45, 45)
        face(draw, box, True)
        glyph(draw, kind, tuple(v * SS for v in box), (235, 250, 255, 255), 2)
    box = (320 + 3, 64 + 3, 320 + 45, 64 + 45)
    face(draw, box, True)
    glyph(draw, "shipyardmgr", tuple(v * SS for v in box), (235, 250, 255, 255), 2)
    for x in (64, 192):
        face(draw, (x + 2, 66, x + 113, 108), True)
        cx, cy = x + 115 - 20, 64 + 23
        draw.polygon([((cx - 5) * SS, (cy - 8) * SS), ((cx + 4) * SS, cy * SS),
                      ((cx - 5) * SS, (cy + 8) * SS)], fill=(235, 250, 255, 255))
    save_dds(finish(image), "camp_cpl_bottom_buttons.dds")


def counter_plate():
    # Nine-slice plate of the word counters: a tinted plate with an accent rim.
    size = 64
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    rounded(draw, (0, 0, size, size), 6, fill=(20, 52, 64, 210))
    rounded(draw, (0, 0, size, size), 6, outline=ACCENT + (230,), width=1)
    rounded(draw, (2, 2, size - 2, size - 2), 4, outline=(0, 0, 0, 110), width=1)
    save_dds(finish(image), "counter2.dds")


def ring_gauge(name, inner):
    # Left half: the dim gauge; right half: the fill, drawn in the same place of its half.
    # Both are the left half of a ring around the middle of the half's right edge, white, as
    # the gauge colours them. inner is the inner radius as a share of the outer one.
    w, h = 128, 256
    y, x = np.mgrid[0:h, 0:w].astype(np.float32) + 0.5
    d = np.hypot(x - w, y - h / 2) / w
    edge = 1.5 / w
    ring = np.clip((1.0 - d) / edge, 0.0, 1.0) * np.clip((d - inner) / edge, 0.0, 1.0)
    # Tick marks every tenth of the half turn, on the gauge only.
    angle = np.arctan2(y - h / 2, w - x)
    ticks = (np.abs(((angle / np.pi + 0.5) * 10.0 + 0.5) % 1.0 - 0.5) < 0.03) * ring
    mid = (inner + 1.0) / 2.0
    shade = 1.0 - 0.35 * np.abs(d - mid) / ((1.0 - inner) / 2.0 + 1e-6)
    gauge = np.clip(ring * 0.32 * shade + ticks * 0.5, 0.0, 1.0)
    full = np.clip(ring * shade, 0.0, 1.0)
    rgba = np.zeros((h, 2 * w, 4), dtype=np.float32)
    rgba[:, :w, :3] = 255.0
    rgba[:, :w, 3] = gauge * 255.0
    rgba[:, w:, :3] = 255.0
    rgba[:, w:, 3] = full * 255.0
    save_dds(Image.fromarray(np.clip(rgba, 0, 255).astype(np.uint8), "RGBA"), name)


def no_engines_icon():
    size = 32
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    # An engine bell with its flame struck out.
    draw.polygon([(10 * SS, 6 * SS), (22 * SS, 6 * SS), (25 * SS, 18 * SS), (7 * SS, 18 * SS)],
                 fill=(200, 210, 220, 255))
    draw.polygon([(11 * SS, 19 * SS), (21 * SS, 19 * SS), (16 * SS, 29 * SS)], fill=(255, 150, 60, 255))
    draw.ellipse((2 * SS, 2 * SS, 30 * SS, 30 * SS), outline=(230, 50, 40, 255), width=3 * SS)
    draw.line((7 * SS, 25 * SS, 25 * SS, 7 * SS), fill=(230, 50, 40, 255), width=3 * SS)
    save_dds(finish(image), "noenginesicon.dds")


def beep():
    target = os.path.join(SOUNDS, "campaignbeep1.ogg")
    os.makedirs(SOUNDS, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "beep.wav")
        # Two short sine blips a fifth apart, soft edges.
        subprocess.run(["sox", "-R", "-n", "-r", "22050", "-c", "1", wav, "synth", "0.09",
                        "sine", "1320", "sine", "1980", "remix", "-", "fade", "t", "0.005", "0.09",
                        "0.04", "gain", "-9"], check=True)
        subprocess.run(["sox", "-R", wav, "-C", "2", target], check=True)


STRINGS = [
    ("CAMPAIGN_CASH", "Cash"),
    ("CAMPAIGN_CASH_TOOLTIP", "Credits in the treasury. Ships are bought with them and the fleets' upkeep is paid from them."),
    ("CAMPAIGN_CREW", "Crew"),
    ("CAMPAIGN_CREW_TOOLTIP", "Trained crew waiting for a ship. Frigates and cruisers need crew to be built."),
    ("CAMPAIGN_PILOTS", "Pilots"),
    ("CAMPAIGN_PILOTS_TOOLTIP", "Pilots waiting for a fighter. Every fighter of a squadron needs one."),
    ("CAMPAIGN_INCOME", "Income"),
    ("CAMPAIGN_INCOME_TOOLTIP", "Credits your factories will earn at the next turn."),
    ("CAMPAIGN_RECRUITMENT", "Recruits"),
    ("CAMPAIGN_RECRUITMENT_TOOLTIP", "Crew your academies will train at the next turn."),
    ("CAMPAIGN_MAINTENANCE", "Upkeep"),
    ("CAMPAIGN_MAINTENANCE_TOOLTIP", "Credits your fleets cost each turn."),
    ("CAMPAIGN_TURN", "Turn"),
    ("CAMPAIGN_TURN_TOOLTIP", "The number of the turn in play."),
    ("CAMPAIGN_COUNTER_DIFFICULTY", "Difficulty"),
    ("CAMPAIGN_COUNTER_DIFFICULTY_TOOLTIP", "How hard the enemy fights back. It follows how well your campaign goes."),
    ("CAMPAIGN_COUNTER_DIFF_EASY", "Easy"),
    ("CAMPAIGN_COUNTER_DIFF_MEDIUM", "Medium"),
    ("CAMPAIGN_COUNTER_DIFF_HARD", "Hard"),
    ("CAMPAIGN_COUNTER_TERRITORY", "Territory"),
    ("CAMPAIGN_COUNTER_TERRITORY_TOOLTIP", "The share of the map's worlds you hold."),
    ("CAMPAIGN_CPL_ZOOMIN", "Zoom in (hold)"),
    ("CAMPAIGN_CPL_ZOOMOUT", "Zoom out (hold)"),
    ("CAMPAIGN_CPL_FLEETS", "Show or hide the fleet symbols"),
    ("CAMPAIGN_CPL_FAC", "Show or hide the facility symbols"),
    ("CAMPAIGN_CPL_NAMES", "Show or hide the world names"),
    ("CAMPAIGN_CPL_TERR", "Show or hide the territory"),
    ("CAMPAIGN_NEXTTURN", "NEXT TURN"),
    ("CAMPAIGN_NEXTTURN_TOOLTIP", "End this turn: the enemy moves and the battles are fought."),
    ("CAMPAIGN_QUIT", "QUIT"),
    ("CAMPAIGN_QUIT_TOOLTIP", "Leave the campaign for the main menu."),
    ("CAMPAIGN_SHIP_MANAGER_BUTTON_TOOLTIP", "Fleet manager"),
    ("CAMPAIGN_INCOME_MANAGER_BUTTON_TOOLTIP", "Income manager"),
    ("CAMPAIGN_SHIPYARD_BUT_TOOLTIP", "Shipyard manager"),
    ("PLANET_INDICATOR_THREAT_TOOLTIP", "Threat"),
    ("PLANET_INDICATOR_LOYALTY_TOOLTIP", "Loyalty"),
    ("FLEETICON_HITPOINTS", "Hit points:"),
    ("FLEETICON_BATTLEPENDING", "Battle pending: it stays until the battle is fought"),
    ("FLEETICON_MOVED", "Moved this turn"),
    ("FLEETICON_NEWSHIPS", "Built this turn: can move next turn"),
    ("FLEETICON_REPAIRED", "Repaired this turn: can move next turn"),
    ("CAMPAIGN_MOVE_MOVED", "<FLEET> has already warped this turn (from <FROM>). A fleet warps "
     "once a turn: it can move again after NEXT TURN."),
    ("CAMPAIGN_MOVE_NEWSHIPS", "<FLEET> cannot warp yet: <SHIP> was built this turn, and a new "
     "ship first moves on the turn after. Press NEXT TURN."),
    ("CAMPAIGN_MOVE_REPAIRED", "<FLEET> cannot warp yet: <SHIP> was repaired in the drydock "
     "this turn, and a repaired fleet moves again on the turn after. Press NEXT TURN."),
    ("CAMPAIGN_MOVE_COMMITTED", "<FLEET> waits for its battle at <WORLD> and cannot move until "
     "it is fought."),
    ("CAMPAIGN_MOVE_NOTLINKED", "No wormhole joins <FROM> to <WORLD>: <FLEET> can warp only to "
     "a world linked to its own."),
    ("CAMPAIGN_MOVE_NONECAN", "No ship of <FLEET> can travel to <WORLD>: <REASON>."),
    ("CAMPAIGN_MOVE_WHY_NOENGINE", "no engine on <SHIPS>"),
    ("CAMPAIGN_MOVE_WHY_NOCRUISERS", "<WORLD> bars cruisers (<SHIPS>)"),
    ("CAMPAIGN_MOVE_WHY_NOFIGHTERS", "<WORLD> bars fighters (<SHIPS>)"),
    ("CAMPAIGN_MOVE_WHY_NOENGINE_ALONE", "some ships have no engine"),
    ("CAMPAIGN_MOVE_WHY_NOCRUISERS_ALONE", "<WORLD> bars cruisers"),
    ("CAMPAIGN_MOVE_WHY_NOFIGHTERS_ALONE", "<WORLD> bars fighters"),
    ("CAMPAIGN_SPLIT_TITLE", "Split the Fleet?"),
    ("CAMPAIGN_SPLIT_QUESTION", "Not every ship of <FLEET> can travel to <WORLD>: <REASON>. "
     "Going to <WORLD>: <GOING>. Staying at <FROM> as a fleet of their own: <STAYING>. Send the "
     "rest on without them?"),
    ("CAMPAIGN_SPLIT_DONE", "<FLEET> warps to <WORLD> with <GOING>. Left at <FROM> as "
     "<NEWFLEET>: <STAYING>."),
    ("CAMPAIGN_ARROW_FLEET", "<FLEET>: <SHIPS>"),
    ("CAMPAIGN_ARROW_SPLIT", "Goes: <GOING>. Stays: <STAYING>"),
]


def main():
    make_interface.OUT = OUT
    os.makedirs(OUT, exist_ok=True)
    bottom_panel()
    bottom_buttons()
    counter_plate()
    ring_gauge("planet_indicator.dds", 221.0 / 256.0)
    ring_gauge("map_indicator.dds", 187.0 / 256.0)
    no_engines_icon()
    beep()
    write_strings_block("// ---- campaign: control panels, counters, gauges and fleet icons ----",
                        "// ---- end of campaign: control panels ----", STRINGS)


if __name__ == "__main__":
    main()
