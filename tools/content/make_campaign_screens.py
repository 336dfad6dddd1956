#!/usr/bin/python3
"""Writes what the campaign's entry screens show and play.

    /usr/bin/python3 tools/content/make_campaign_screens.py

campaign/data/campaign_strings.txt (its presence puts CAMPAIGN on the main menu), the campaign
title pictures data/bitmaps/campaign_title_1024.bmp and _2048.bmp, the campaign backdrop under
data/bitmaps/campaign/, the map chooser's arrows, "campaign/data/Campaign Manual.pdf" and the
campaign music. The maps' own pictures, which the chooser shows too, and the unknown-planet
effect come from make_starmap.py. Deterministic.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_title  # noqa: E402
import pdf_pages  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BITMAPS = os.path.join(ROOT, "data", "bitmaps")
CAMPAIGN_BITMAPS = os.path.join(BITMAPS, "campaign")

STRINGS = [
    ("CAMPAIGN_LOADER_TITLE", "Campaigns"),
    ("CAMPAIGN_LOADER_EMPTY", "No campaign yet: Create New starts one."),
    ("CAMPAIGN_LOAD", "Load"),
    ("CAMPAIGN_DELETE", "Delete"),
    ("CAMPAIGN_LOADER_WON", "won at turn <TURN>"),
    ("CAMPAIGN_LOADER_LOST", "lost at turn <TURN>"),
    ("CAMPAIGN_MANUAL", "Manual"),
    ("CAMPAIGN_MANUAL_TOOLTIP", "Opens the campaign guide and closes the game."),
    ("CAMPAIGN_CREATE_NEW", "Create New"),
    ("CAMPAIGN_DELETE_CONFIRM_TITLE", "Delete Campaign"),
    ("CAMPAIGN_DELETE_CONFIRM_MESSAGE", "Delete this campaign and everything in it? It cannot be brought back."),
    ("CAMPAIGN_DELETE_FAILED_TITLE", "Not Deleted"),
    ("CAMPAIGN_DELETE_FAILED_TEXT", "Part of the campaign folder could not be removed. The list shows what is left."),
    ("CAMPAIGN_LOADFAILED_TITLE", "Campaign Not Loaded"),
    ("CAMPAIGN_LOADFAILED_TEXT", "This campaign could not be read: its map is not installed or a save file is damaged. Your other campaigns are not affected."),
    ("CAMPAIGN_NOTBEATENAMISSION_TITLE", "Not Yet"),
    ("CAMPAIGN_NOTBEATENAMISSION_MESSAGE", "Win any skirmish first (Border Outpost is a good start), then the campaign opens."),
    ("CAMPAIGN_NEW_TITLE", "New Campaign"),
    ("CAMPAIGN_NEW_NAME", "Name:"),
    ("CAMPAIGN_NEW_CONFIRM_TITLE", "Campaign Exists"),
    ("CAMPAIGN_NEW_CONFIRM_TEXT", "A campaign of this name exists. Start over and replace it?"),
    ("CAMPAIGN_NAME_REFUSED_TITLE", "Choose Another Name"),
    ("CAMPAIGN_NAME_REFUSED_TEXT", "A campaign name is 1 to 32 characters, without slashes, backslashes or colons, and does not start with a full stop."),
    ("CAMPAIGN_CURRENT_RACE", "Your race:"),
    ("CAMPAIGN_CHANGE_RACE", "Change Race"),
    ("CAMPAIGN_CHANGE_RACE_TOOLTIP", "Pick the race whose ships you command in this campaign."),
    ("CAMPAIGN_DIFFICULTY_EASY", "Easy"),
    ("CAMPAIGN_DIFFICULTY_EASY_DESC", "More credits, crew and pilots; the enemy grows slowly and attacks seldom."),
    ("CAMPAIGN_DIFFICULTY_MEDIUM", "Normal"),
    ("CAMPAIGN_DIFFICULTY_MEDIUM_DESC", "The campaign as it is meant to be played."),
    ("CAMPAIGN_DIFFICULTY_HARD", "Hard"),
    ("CAMPAIGN_DIFFICULTY_HARD_DESC", "A thin start and an enemy that arms quickly and strikes often."),
    ("CAMPAIGN_MAP_CHOOSER_MAPNAME", "Map:"),
    ("CAMPAIGN_MAP_CHOOSER_PLANETS", "Worlds:"),
    ("CAMPAIGN_QUIT_TITLE", "Leave Campaign"),
    ("CAMPAIGN_QUIT_MESSAGE", "Return to the main menu? The campaign was saved at the start of this turn."),
    ("CAMPAIGN_LOADSCREEN_CREATOR", "Fleet by:"),
    ("CAMPAIGN_LOADSCREEN_ATTEMPTORS", "Commander"),
    ("CAMPAIGN_LOADSCREEN_OUTCOME", "Outcome"),
    ("CAMPAIGN_LOADSCREEN_HISTORY", "Battles against this fleet"),
]

MANUAL = [
    ("Veltrane: The Campaign", [
        "The campaign is a war across a star map, fought one turn at a time. You hold one",
        "world at the start; the enemy holds or threatens the rest. Each turn you move",
        "fleets along wormholes, build ships, and fight the battles your moves cause.",
    ]),
    ("Starting", [
        "Main menu, Campaign. The campaign opens once you have won any skirmish.",
        "Create New: choose your race, a difficulty and a map, and name the campaign.",
        "Names are up to 32 characters, without slashes, backslashes or colons.",
        "Easy gives more credits, crew and pilots; Hard gives less and a faster enemy.",
    ]),
    ("The star map", [
        "Worlds are joined by wormholes; fleets travel only along them. Coloured",
        "territory shows who holds what. Click a world to zoom in and read its details:",
        "owner, loyalty, facilities and what guards it. Escape zooms out again.",
        "Scroll with the arrows, W A S D, the screen edges or a drag; the wheel zooms.",
    ]),
    ("Worlds and facilities", [
        "Factories pay credits each turn, academies train crew and pilots, shipyards",
        "build ships and repair yards mend them. A world's output grows with its loyalty.",
    ]),
    ("Fleets and battles", [
        "Drag a fleet onto a neighbouring world to attack it or move there. When the turn",
        "ends every attack is fought: deploy your ships as in a skirmish, then watch.",
        "Damage stays with a ship after the battle until a repair yard mends it.",
    ]),
    ("Saving", [
        "The campaign is saved at every new turn. Quit returns to the main menu; the",
        "loader lists your campaigns newest first. Delete removes one for good.",
    ]),
]


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as out:
        out.write(text)


def strings():
    lines = ["// Campaign texts: written by tools/content/make_campaign_screens.py", "[strings]"]
    lines += ["%s=%s" % (key, text) for key, text in STRINGS]
    write_text(os.path.join(ROOT, "campaign", "data", "campaign_strings.txt"), "\n".join(lines) + "\n")


def titles():
    # The title behind the main menu of every game that has the campaign installed, played or
    # not: the game's name on a sky of its own, with no word about a campaign the player may
    # never have started.
    for width, seed in ((1024, 21), (2048, 22)):
        img = make_title.title(make_title.backdrop(width, 1024, seed), width)
        make_title.save_paletted(img, os.path.join(BITMAPS, "campaign_title_%d.bmp" % width))


def backdrop():
    os.makedirs(CAMPAIGN_BITMAPS, exist_ok=True)
    img = make_title.backdrop(1024, 1024, 31)
    make_title.save_paletted(img, os.path.join(CAMPAIGN_BITMAPS, "campaign_backdrop.bmp"))



def arrows():
    # The chooser's left and right arrows: the scroll bar's up arrow turned.
    for name, angle in (("gui_scrollleft", -90), ("gui_scrollright", 90)):
        for suffix in ("", "_h"):
            source = os.path.join(BITMAPS, "gui_scrollup%s.dds" % suffix)
            target = os.path.join(BITMAPS, "%s%s.dds" % (name, suffix))
            subprocess.run(["convert", source, "-rotate", str(angle), "-define", "dds:compression=none",
                            "-define", "dds:mipmaps=0", target], check=True)



def manual():
    # One page per section pair, Helvetica, no images (pdf_pages writes the file).
    pages = []
    for i in range(0, len(MANUAL), 2):
        ops = ["BT"]
        y = 760
        for heading, lines in MANUAL[i:i + 2]:
            ops.append("/F2 18 Tf 1 0 0 1 72 %d Tm (%s) Tj" % (y, pdf_pages.escape(heading)))
            y -= 28
            for line in lines:
                ops.append("/F1 11 Tf 1 0 0 1 72 %d Tm (%s) Tj" % (y, pdf_pages.escape(line)))
                y -= 16
            y -= 24
        ops.append("ET")
        pages.append("\n".join(ops).encode("latin-1"))
    pdf_pages.write_pdf(os.path.join(ROOT, "campaign", "data", "Campaign Manual.pdf"), pages)


def music():
    # A slow pad over a low pulse, 24 seconds, loopable: every layer fades in and out at the ends.
    target = os.path.join(ROOT, "campaign", "data", "sounds", "campaign_music.ogg")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        pad = os.path.join(work, "pad.wav")
        pulse = os.path.join(work, "pulse.wav")
        subprocess.run(["sox", "-R", "-n", "-r", "22050", "-c", "2", pad, "synth", "24",
                        "sine", "110", "sine", "164.8", "sine", "220", "sine", "329.6",
                        "tremolo", "0.125", "40", "reverb", "60", "fade", "t", "3", "24", "3",
                        "gain", "-14"], check=True)
        subprocess.run(["sox", "-R", "-n", "-r", "22050", "-c", "2", pulse, "synth", "24",
                        "sine", "55", "tremolo", "0.5", "90", "lowpass", "300",
                        "fade", "t", "3", "24", "3", "gain", "-12"], check=True)
        subprocess.run(["sox", "-R", "-m", pad, pulse, "-C", "2", target], check=True)


def main():
    strings()
    titles()
    backdrop()
    arrows()
    manual()
    music()


if __name__ == "__main__":
    main()
