#!/usr/bin/python3
"""The strings of the fleet-details window: its buttons, their tooltips and its two boxes
(our own block of data/strings.ini).

Run from the repository root with Debian's Python: /usr/bin/python3 tools/content/make_fleet_details.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import write_strings_block  # noqa: E402


STRINGS = [
    ("CFD_REPAIR", "Repair"),
    ("CFD_REPAIR_TOOLTIP", "Take this fleet's damaged ships into the drydock of this world."),
    ("CFD_REPAIR_NONE_TOOLTIP",
     "Nothing to repair here: no yard at this world can repair a damaged ship of this fleet."),
    ("CFD_RENAME", "Rename"),
    ("CFD_RENAME_TOOLTIP", "Give this fleet a new name."),
    ("CFD_BUILD", "Build"),
    ("CFD_BUILD_TOOLTIP", "Open this world's shipyard; new ships join this fleet."),
    ("CFD_MERGE", "Merge"),
    ("CFD_MERGE_TOOLTIP",
     "Join this fleet's part-filled fighter squadrons of one design into full squadrons of 16."),
    ("CAMPAIGN_FLEETDETAILS_COST", "Cost"),
    ("CAMPAIGN_FLEETDETAILS_HP", "Hit Points"),
]


def make_strings():
    write_strings_block("// ---- fleet details: buttons, tooltips and boxes ----",
                        "// ---- end of fleet details ----", STRINGS)


if __name__ == "__main__":
    make_strings()
