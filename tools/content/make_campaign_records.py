#!/usr/bin/python3
"""The campaign's record and drydock windows: the ship's log icons "logicons.dds" (4 x 2 cells:
construction, repair, hyperspace jump, battle; captured), the drydock's status segment
"campaign_repair_status.dds", and the strings of the ship's log, the refit dialog, the campaign
statistics and the drydock (our own block of data/strings.ini). The drydock's sounds come from
make_campaign_drydock.sh.

    /usr/bin/python3 tools/content/make_campaign_records.py

Deterministic. Writes into data/bitmaps/campaign.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_interface  # noqa: E402
from make_interface import ROOT, save_dds, write_strings_block  # noqa: E402

OUT = os.path.join(ROOT, "data", "bitmaps", "campaign")
CELL = 64
SS = 4

STRINGS = [
    ("CAMP_SHIPS_LOG_TITLE", "Ship's log: "),
    ("CAMP_LOGTITLE_CONSTRUCTION", "Construction"),
    ("CAMP_LOGTITLE_REPAIR", "Repair"),
    ("CAMP_LOGTITLE_HYPERSPACEJUMP", "Hyperspace jump"),
    ("CAMP_LOGTITLE_BATTLE", "Battle"),
    ("CAMP_LOGTITLE_CAPTURED", "Captured"),
    ("CAMPAIGN_LOG_CONSTRUCTION", "Built at the yards of <CONSTRUCTIONWORLD>."),
    ("CAMPAIGN_LOG_REPAIR", "Repaired in drydock for <AMOUNT> CR; integrity now <INTEGRITY>."),
    ("CAMPAIGN_LOG_WARP", "Jumped from <FROM> to <TO>."),
    # Two lines of a log row at most, also with long world names and five-figure damage.
    ("CAMPAIGN_LOG_BATTLE", "At <PLANETNAME>: dealt <SHIELD> to shields, <ARMOR> to armour, "
     "<HULL> to hulls; <INTEG>% intact."),
    ("CAMPAIGN_LOG_FIGHTERBATTLE", "At <PLANETNAME>: dealt <SHIELD> to shields, <ARMOR> to "
     "armour, <HULL> to hulls; <CASUALTIES> fighters lost."),
    ("CAMPAIGN_LOG_CAPTURED", "Captured at <PLANETNAME> at <INTEGRITY> integrity."),
    ("CAMPAIGN_REFIT_TITLE", "Refit"),
    ("CAMPAIGN_REFIT_TEXT", "Ships in your campaigns are built to <OLDNAME>, so that design stays "
     "as it is. Your changes are saved as a new mark: <NEWNAME>."),
    ("CAMPAIGN_REFIT_OK", "Save as new mark"),
    ("CAMPAIGN_REFIT_OK_TOOLTIP", "Save the changed design under its new mark name."),
    ("CAMP_STAT_BATTLES_FOUGHT", "Battles fought"),
    ("CAMP_STAT_SHIPS_BUILT", "Ships built"),
    ("CAMP_STAT_SHIPS_SCRAPPED", "Ships scrapped"),
    ("CAMP_STAT_ENEMY_SHIPS_DESTROYED", "Enemy ships destroyed"),
    ("CAMP_STAT_BATTLES_WON", "Battles won"),
    ("CAMP_STAT_BATTLES_LOST", "Battles lost"),
    ("CAMP_STAT_FLEETS_RETREATED", "Fleets retreated"),
    ("CAMP_STAT_SHIPS_CAPTURED", "Ships captured"),
    ("CAMP_STAT_SHIPS_DESTROYED", "Ships lost"),
    ("CAMP_STAT_TOTALTURNS", "Turns"),
    ("CAMP_STAT_SIL_ENEMYCITIESNUKED", "Enemy cities flattened"),
    ("CAMP_STAT_SIL_ENEMYTENTACLESEATEN", "Enemy tentacles eaten"),
    ("CAMP_STAT_SIL_PRISONERSVAPORISED", "Prisoners lost in paperwork"),
    ("CAMP_STAT_SIL_ENEMIESENSLAVED", "Enemies put to honest work"),
    ("CAMP_STAT_SIL_PROPAGANDAMOVIESMADE", "Recruitment films shot"),
    ("CAMP_STAT_SIL_ENEMYSPIESDISCOVERED", "Enemy spies unmasked"),
    ("CAMP_STAT_SIL_MEDALSAWARDED", "Medals pinned on"),
    ("CAMP_STAT_SIL_POSTHUMOUSMEDALSAWARDED", "Medals pinned on too late"),
    ("CAMP_STAT_SIL_SOMBRELETTERS", "Sombre letters written"),
    ("CAMP_STAT_SIL_DESERTERSCAUGHTANDSHOT", "Deserters sent back to the front"),
    ("GUI_CAMPAIGN_REPAIRS_TITLE", "Drydock"),
    ("DRYDOCK_NEXT_SHIP_TOOLTIP", "The previous damaged ship of this fleet."),
    ("DRYDOCK_PREV_SHIP_TOOLTIP", "The next damaged ship of this fleet."),
    ("CAMPAIGN_REPAIRALL", "Repair Ship"),
    ("CAMPAIGN_REPAIRALL_TOOLTIP", "Repair every damaged module of this ship. Its fleet then stays "
     "in the drydock for the rest of this turn: it can warp again next turn."),
    ("CAMPAIGN_REPAIRALL_TIP_NOCASH", "Not enough cash: repairing this ship costs <COST> CR and "
     "the treasury holds <CASH> CR."),
    ("CAMPAIGN_REPAIRALL_TIP_NOCAP", "Not enough yard capacity: repairing this ship takes <COST> "
     "of it and <LEFT> is left this turn."),
    ("CAMPAIGN_REPAIRALL_TIP_NOTHING", "Nothing left to repair on this ship."),
    ("CAMPAIGN_REPAIRFLEET", "Repair Fleet"),
    ("CAMPAIGN_REPAIRFLEET_TOOLTIP", "Repair every damaged ship of this fleet. The fleet then stays "
     "in the drydock for the rest of this turn: it can warp again next turn."),
    ("CAMPAIGN_REPAIRFLEET_TIP_NOCASH", "Not enough cash: repairing the fleet costs <COST> CR and "
     "the treasury holds <CASH> CR."),
    ("CAMPAIGN_REPAIRFLEET_TIP_NOCAP", "Not enough yard capacity: repairing the fleet takes "
     "<COST> of it and <LEFT> is left this turn."),
    ("CAMPAIGN_REPAIRFLEET_TIP_NOTHING", "Nothing left to repair in this fleet."),
    ("CAMPAIGN_REPAIR_BUT", "Repair"),
    ("CAMPAIGN_REPAIR_BUT_TOOLTIP", "Repair just this damage."),
    ("CAMPAIGN_REPAIR_BUT_TIP_NOCASH", "Not enough cash to repair this damage."),
    ("CAMPAIGN_REPAIR_BUT_TIP_NOCAP", "The yard has not enough capacity left this turn for this damage."),
    ("CAMPAIGN_NOREPAIRSNEEDED", "Nothing to repair on this ship."),
    ("CAMPAIGN_REPAIR_ICON_COST", "Repair"),
    ("CAMPAIGN_REPAIR_CAPACITY", "Yard capacity left this turn:"),
    ("REPAIRICON_RC_REPAIR", "Repair module"),
    ("REPAIRICON_RC_REPAIR_TOOLTIP", "Repair all the damage of this module."),
    ("REPAIRSTATUS_HULL", "Hull"),
    ("REPAIRSTATUS_ARMOR", "Armour"),
    ("CAMPAIGN_REPAIR_NOYARD", "No yard here can repair any ship of this fleet."),
    ("LOYALTY_REASON_CONTROLLED_BY_PLAYER", "Under our rule"),
    ("LOYALTY_REASON_NOTCONTROLLED_BY_PLAYER", "Not under our rule"),
    ("LOYALTY_REASON_HOMEWORLD", "Our home world"),
    ("LOYALTY_REASON_HOMEWORLD_LOST", "Our home world, in enemy hands"),
    ("LOYALTY_REASON_FRESH_AND_UNDEFENDED", "Taken <TURNS> ago and left unguarded"),
    ("LOYALTY_REASON_FRESH_AND_UNDERGUARDED", "Taken <TURNS> ago; its guard is under <MINIMUM> CR"),
    ("LOYALTY_REASON_TURN_ONE", "1 turn"),
    ("LOYALTY_REASON_TURNS", "<N> turns"),
    ("LOYALTY_REASON_FRIENDLYFLEET", "Our fleet stands guard"),
    ("THREAT_REASON_INFERIORFORCE", "Our forces here are weaker than the enemy's"),
    ("THREAT_REASON_SUPERIORFORCE", "Our forces here outweigh the enemy's"),
    ("THREAT_REASON_REPELLED_ATTACK", "An enemy attack was beaten off"),
    ("CAMPAIGN_INCOME_MANAGER_TITLE", "Income"),
    ("CAMPAIGN_FLEET_MANAGER_TITLE", "Fleets"),
    ("CAMPAIGN_RECRUITMENT_MANAGER_TITLE", "Recruitment"),
    ("CAMPAIGN_SHIPYARD_MANAGER_TITLE", "Shipyards"),
    ("INCOME_STRIP_INCOME", "Income"),
    ("RECRUIT_STRIP_RECRUITS", "Recruits"),
    ("SHIPYARD_STRIP_CONSTRUCT", "Capacity per turn"),
]


def cell_construction(d, s):
    # A wrench over a hull plate.
    d.rectangle((14 * s, 38 * s, 50 * s, 50 * s), fill=(150, 160, 175, 255))
    d.line((20 * s, 32 * s, 44 * s, 12 * s), fill=(230, 200, 120, 255), width=6 * s)
    d.ellipse((38 * s, 6 * s, 52 * s, 20 * s), outline=(230, 200, 120, 255), width=4 * s)


def cell_repair(d, s):
    # A green cross.
    d.rectangle((26 * s, 10 * s, 38 * s, 54 * s), fill=(90, 210, 120, 255))
    d.rectangle((10 * s, 26 * s, 54 * s, 38 * s), fill=(90, 210, 120, 255))


def cell_jump(d, s):
    # A swirl of rings.
    for i, r in enumerate((24, 17, 10)):
        c = (120 + 40 * i, 170 + 25 * i, 255, 255)
        d.ellipse(((32 - r) * s, (32 - r) * s, (32 + r) * s, (32 + r) * s), outline=c, width=3 * s)
    d.polygon([(46 * s, 10 * s), (56 * s, 14 * s), (48 * s, 20 * s)], fill=(200, 230, 255, 255))


def cell_battle(d, s):
    # Crossed beams and a burst.
    for a in range(0, 360, 45):
        x = 32 + 22 * math.cos(math.radians(a))
        y = 32 + 22 * math.sin(math.radians(a))
        d.line((32 * s, 32 * s, x * s, y * s), fill=(255, 150, 60, 255), width=3 * s)
    d.ellipse((22 * s, 22 * s, 42 * s, 42 * s), fill=(255, 210, 120, 255))


def cell_captured(d, s):
    # A flag on a pole.
    d.line((18 * s, 10 * s, 18 * s, 56 * s), fill=(200, 200, 210, 255), width=3 * s)
    d.polygon([(20 * s, 12 * s), (50 * s, 20 * s), (20 * s, 30 * s)], fill=(220, 80, 80, 255))


def logicons():
    sheet = Image.new("RGBA", (CELL * 4, CELL * 2), (0, 0, 0, 0))
    cells = [cell_construction, cell_repair, cell_jump, cell_battle, cell_captured]
    for i, draw in enumerate(cells):
        big = Image.new("RGBA", (CELL * SS, CELL * SS), (0, 0, 0, 0))
        d = ImageDraw.Draw(big)
        d.rounded_rectangle((2 * SS, 2 * SS, (CELL - 2) * SS, (CELL - 2) * SS), radius=8 * SS,
                            fill=(20, 32, 52, 230), outline=(90, 130, 180, 255), width=2 * SS)
        draw(d, SS)
        small = big.resize((CELL, CELL), Image.LANCZOS)
        sheet.paste(small, ((i % 4) * CELL, (i // 4) * CELL))
    return sheet


def repair_status():
    """One segment of the drydock's integrity bars: white, brighter in the middle, so the bar's
    colour tints it."""
    width, height = 8, 32
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for y in range(height):
        shade = int(200 + 55 * (1.0 - abs(y - height / 2.0) / (height / 2.0)))
        d.line((1, y, width - 2, y), fill=(shade, shade, shade, 255))
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    make_interface.OUT = OUT
    save_dds(logicons(), "logicons.dds")
    save_dds(repair_status(), "campaign_repair_status.dds")
    write_strings_block("// ---- campaign: ship's log, refit, statistics and drydock ----",
                        "// ---- end of campaign: ship's log, refit, statistics and drydock ----", STRINGS)


if __name__ == "__main__":
    main()
