#!/usr/bin/python3
"""Draws the star map's markers and writes the strings of the campaign ship windows.

    /usr/bin/python3 tools/content/make_campaign_markers.py

data/bitmaps/campaign_icons.dds: the campaign icon sheet; its lower left quarter is a 4 x 4
grid of symbols: cells 1 to 6 the facilities by icon id (factory, academy, the three shipyard
classes, repair docks), white so the sprite colour tints them, and the anomalies in cells 13
(cruisers cannot fight), 14 (fighters cannot fight) and 15 (any other anomaly). Beside the
grid, u 0.375 to 0.625 and v 0.75 to 1 is plain white: the facility leader lines' texel. data/bitmaps/battleicon.dds: the pending
battle marker. data/bitmaps/attack_arrow.dds: the arrow pieces in three bands, head on top
(half the height), then the shaft, then the tail, white so the sprite colour tints them.
The strings go into this script's block of data/strings.ini. Deterministic.
"""
import math
import os
import sys

from PIL import ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import SS, canvas, finish, save_dds, write_strings_block  # noqa: E402

AMBER = (250, 196, 72)
RED = (236, 72, 60)
VIOLET = (190, 140, 250)
DARK = (12, 16, 24)

# The anomaly grid: u 0..0.25 and v 0.5..1 of a 2:1 sheet give square cells.
SHEET_W, SHEET_H = 1024, 512
CELL = 64


def cell_origin(index):
    column, row = index % 4, index // 4
    return column * CELL, SHEET_H // 2 + row * CELL


def p(x, y, ox, oy):
    return ((ox + x) * SS, (oy + y) * SS)


def disc(draw, ox, oy, colour):
    draw.ellipse((*p(4, 4, ox, oy), *p(60, 60, ox, oy)), fill=DARK + (220,),
                 outline=colour + (255,), width=3 * SS)


def slash(draw, ox, oy):
    draw.line((*p(14, 50, ox, oy), *p(50, 14, ox, oy)), fill=RED + (255,), width=5 * SS)


def cruiser_cell(draw, ox, oy):
    disc(draw, ox, oy, AMBER)
    # A broad capital hull, nose up.
    draw.polygon([p(32, 12, ox, oy), p(42, 24, ox, oy), p(42, 46, ox, oy), p(36, 52, ox, oy),
                  p(28, 52, ox, oy), p(22, 46, ox, oy), p(22, 24, ox, oy)],
                 fill=(235, 235, 240, 255))
    slash(draw, ox, oy)


def fighter_cell(draw, ox, oy):
    disc(draw, ox, oy, AMBER)
    # A small swept-wing craft, nose up.
    draw.polygon([p(32, 16, ox, oy), p(36, 30, ox, oy), p(48, 42, ox, oy), p(36, 40, ox, oy),
                  p(32, 48, ox, oy), p(28, 40, ox, oy), p(16, 42, ox, oy), p(28, 30, ox, oy)],
                 fill=(235, 235, 240, 255))
    slash(draw, ox, oy)


def other_cell(draw, ox, oy):
    disc(draw, ox, oy, VIOLET)
    # A spiral of disturbed space.
    points = []
    for i in range(90):
        t = i / 89.0
        angle = t * 3.2 * math.pi
        r = 4 + 20 * t
        points.append(p(32 + r * math.cos(angle), 32 + r * math.sin(angle), ox, oy))
    draw.line(points, fill=VIOLET + (255,), width=3 * SS, joint="curve")
    draw.ellipse((*p(29, 29, ox, oy), *p(35, 35, ox, oy)), fill=(255, 255, 255, 255))


WHITE = (255, 255, 255, 255)


def factory_cell(draw, ox, oy):
    # A works with two chimneys.
    draw.rectangle((*p(12, 34, ox, oy), *p(52, 52, ox, oy)), fill=WHITE)
    draw.polygon([p(12, 34, ox, oy), p(24, 26, ox, oy), p(24, 34, ox, oy), p(36, 26, ox, oy),
                  p(36, 34, ox, oy)], fill=WHITE)
    draw.rectangle((*p(40, 12, ox, oy), *p(46, 34, ox, oy)), fill=WHITE)


def academy_cell(draw, ox, oy):
    # A five-pointed star.
    points = []
    for i in range(10):
        r = 22 if i % 2 == 0 else 9
        a = -math.pi / 2 + i * math.pi / 5
        points.append(p(32 + r * math.cos(a), 33 + r * math.sin(a), ox, oy))
    draw.polygon(points, fill=WHITE)


def shipyard_cell(stripes):
    def paint(draw, ox, oy):
        # A hull in its cradle; the class shows as one to three bars beneath.
        draw.polygon([p(32, 8, ox, oy), p(42, 22, ox, oy), p(42, 38, ox, oy), p(22, 38, ox, oy),
                      p(22, 22, ox, oy)], fill=WHITE)
        for i in range(stripes):
            y = 44 + i * 6
            draw.rectangle((*p(16, y, ox, oy), *p(48, y + 3, ox, oy)), fill=WHITE)
    return paint


def repair_cell(draw, ox, oy):
    # A spanner.
    draw.line((*p(18, 46, ox, oy), *p(40, 24, ox, oy)), fill=WHITE, width=7 * SS)
    draw.ellipse((*p(34, 10, ox, oy), *p(54, 30, ox, oy)), fill=WHITE)
    draw.rectangle((*p(42, 10, ox, oy), *p(48, 20, ox, oy)), fill=(0, 0, 0, 0))


def campaign_icons():
    image = canvas(SHEET_W, SHEET_H)
    draw = ImageDraw.Draw(image)
    for index, painter in ((1, factory_cell), (2, academy_cell), (3, shipyard_cell(1)),
                           (4, shipyard_cell(2)), (5, shipyard_cell(3)), (6, repair_cell),
                           (13, cruiser_cell), (14, fighter_cell), (15, other_cell)):
        painter(draw, *cell_origin(index))
    # The leader lines' white texels.
    draw.rectangle((int(0.375 * SHEET_W) * SS, int(0.75 * SHEET_H) * SS,
                    int(0.625 * SHEET_W) * SS - 1, SHEET_H * SS - 1), fill=WHITE)
    save_dds(finish(image), "campaign_icons.dds")


def battle_icon():
    size = 128
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    c = size / 2
    draw.ellipse(((c - 58) * SS, (c - 58) * SS, (c + 58) * SS, (c + 58) * SS),
                 outline=RED + (230,), width=5 * SS)
    draw.ellipse(((c - 46) * SS, (c - 46) * SS, (c + 46) * SS, (c + 46) * SS),
                 fill=RED + (60,), outline=AMBER + (200,), width=2 * SS)
    # Two crossed blades, each with a cross guard near its hilt.
    for sign in (-1, 1):
        x0, y0 = c - 30 * sign, c + 30
        x1, y1 = c + 26 * sign, c - 26
        draw.line((x0 * SS, y0 * SS, x1 * SS, y1 * SS), fill=(245, 245, 250, 255),
                  width=7 * SS)
        gx, gy = c - 18 * sign, c + 18
        draw.line(((gx - 9) * SS, (gy - 9 * sign) * SS, (gx + 9) * SS, (gy + 9 * sign) * SS),
                  fill=AMBER + (255,), width=5 * SS)
    save_dds(finish(image), "battleicon.dds")


def attack_arrow():
    width, height = 64, 256
    image = canvas(width, height)
    draw = ImageDraw.Draw(image)
    white = (255, 255, 255)
    # Head: the top half, the point at the very top.
    draw.polygon([(32 * SS, 2 * SS), (62 * SS, 126 * SS), (32 * SS, 104 * SS),
                  (2 * SS, 126 * SS)], fill=white + (255,))
    draw.rectangle((20 * SS, 104 * SS, 44 * SS, 128 * SS), fill=white + (255,))
    # Shaft: a band that stretches along the arrow, brighter in its middle.
    for x in range(20, 44):
        strength = 1.0 - abs(x - 31.5) / 14.0
        alpha = int(150 + 105 * strength)
        draw.rectangle((x * SS, 128 * SS, (x + 1) * SS - 1, 192 * SS - 1),
                       fill=white + (alpha,))
    # Tail: the shaft's start, fading in from a notched end.
    for y in range(192, 256):
        alpha = int(255 * (256 - y) / 64.0)
        draw.rectangle((20 * SS, y * SS, 44 * SS - 1, (y + 1) * SS - 1), fill=white + (alpha,))
    draw.polygon([(20 * SS, 256 * SS), (32 * SS, 240 * SS), (44 * SS, 256 * SS)],
                 fill=(0, 0, 0, 0))
    save_dds(finish(image), "attack_arrow.dds")


STRINGS = [
    ("CAMPAIGN_ICON_INTEGRITY", "Integrity"),
    ("CAMPAIGN_ICON_NOENGINES", "No engines: this ship cannot leave its world."),
    ("CAMP_RC_SHOWDETAILS", "Details"),
    ("CAMP_RC_SHOWDETAILS_TOOLTIP", "Show this ship's design, damage and actions."),
    ("CAMPAIGN_SHIP_RENAME", "Name"),
    ("CAMPAIGN_SHIP_RENAME_TOOLTIP", "Give this ship a new name."),
    ("CAMPAIGN_SHIP_LOG", "Log"),
    ("CAMPAIGN_SHIP_LOG_TOOLTIP", "Read this ship's career: construction, jumps, battles and repairs."),
    ("CAMPAIGN_SHIP_SCRAP", "Scrap"),
    ("CAMPAIGN_SHIP_SCRAP_TOOLTIP", "Break this ship up for part of its cost, its crew and its pilots."),
    ("CAMPAIGN_SCRAP_SHIP_TITLE", "Scrap Ship"),
    ("CAMPAIGN_SCRAP_SHIPNAME", "Ship:"),
    ("CAMPAIGN_SCRAP_DESIGN", "Design:"),
    ("CAMPAIGN_SCRAP_CONSTRUCTION", "Built for:"),
    ("CAMPAIGN_SCRAP_INTEGRITY", "Integrity:"),
    ("CAMPAIGN_SCRAP_VALUE", "Scrap value:"),
    ("CAMPAIGN_SCRAP_OK", "Scrap"),
    ("CAMPAIGN_SCRAP_OK_TOOLTIP", "Scrap the ship for the value shown. Its crew and pilots return."),
    ("CAMPAIGN_SCRAP_CANCEL", "Keep"),
    ("CAMPAIGN_SCRAP_CANCEL_TOOLTIP", "Keep the ship."),
    ("CAMPAIGN_FLEET_RENAME", "Rename Fleet"),
    ("CAMPAIGN_OK", "OK"),
    ("CAMPAIGN_FLEET_RENAME_OK_TOOLTIP", "Give the fleet the name typed above."),
    ("CAMPAIGN_CHOOSE_RANDOM", "Random"),
    ("CAMPAIGN_CHOOSE_RANDOM_FLEETNAME_TOOLTIP", "Suggest an unused fleet name."),
    ("CAMPAIGN_FLEETNAME_CANCEL", "Cancel"),
    ("CAMPAIGN_FLEETNAME_CANCEL_TOOLTIP", "Keep the fleet's name."),
]


def make_strings():
    write_strings_block("// ---- campaign: ship windows, scrapping, fleet names, markers ----",
                        "// ---- end of campaign: ship windows ----", STRINGS)


if __name__ == "__main__":
    campaign_icons()
    battle_icon()
    attack_arrow()
    make_strings()
