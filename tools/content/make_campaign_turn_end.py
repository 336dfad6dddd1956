#!/usr/bin/python3
"""The end of a campaign turn: the strings of the battle list, the captured-ships dialog, the
end-of-turn dialog with its log and summary, the conquest message and the campaign's ending
dialogs (our own block of data/strings.ini), and the two short stings the endings play.

Run from the repository root with Debian's Python:
    /usr/bin/python3 tools/content/make_campaign_turn_end.py
Needs SoX with Ogg Vorbis support.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import ROOT, write_strings_block  # noqa: E402


STRINGS = [
    # Battle list
    ("CAMPAIGN_BATTLES_REPORT", "Battles This Turn"),
    ("CAMPAIGN_BATTLES_NONE", "No battles were fought this turn. The fleets held their stations."),
    ("BATREP_PLAYERVICTORY", "Victory"),
    ("BATREP_PLAYERDEFEAT", "Defeat"),
    ("BATREP_PLAYERRETREAT", "Retreat"),
    ("BATREP_PLAYERATTACK", "Our attack"),
    ("BATREP_AIATTACK", "Enemy attack"),
    ("BATREP_AICONQUEST", "Taken undefended"),
    ("BATREP_WORLDLOST", "World lost"),
    # Captured ships
    ("CAMPAIGN_CAPTURE_MANAGER_TITLE", "Ships Captured"),
    ("CAMPAIGN_CAPTURE_OK", "Take Them"),
    ("CAMPAIGN_CAPTURE_INTEGRITY", "Integrity"),
    # End of turn
    ("CAMPAIGN_ENDTURN_TITLE", "End of Turn"),
    ("CAMPAIGN_CONTINUE", "Continue"),
    ("CAMPAIGN_CONTINUE_TOOLTIP", "Back to the star map for the next turn."),
    ("CAMPAIGN_ENDTURN_LOG", "Loyalty and Threat"),
    ("ENDTURN_LOYALTY", "Loyalty"),
    ("ENDTURN_THREAT", "Threat"),
    ("ENDTURN_WORLD_TAKEN", "Taken by our fleet: now ours"),
    ("ENDTURN_WORLD_LOST", "Fell to the enemy: no longer ours"),
    # A loyalty change made before the world changed hands, said as such.
    ("ENDTURN_BEFORE_TAKEN", "<REASON> (before we took it)"),
    ("ENDTURN_BEFORE_LOST", "<REASON> (before it fell)"),
    ("CAMPAIGN_SAVE_FAILED_TITLE", "Campaign Not Saved"),
    ("CAMPAIGN_SAVE_FAILED_MESSAGE",
     "This turn could not be saved (is the disk full?). The campaign goes on; the save of the "
     "turn before is kept as it was."),
    # Conquest
    ("CONQUEST_TITLE", "World Lost"),
    ("CONQUEST_MESSAGE",
     "With no fleet to defend it, <PLANETNAME> has fallen to the enemy. Early reports speak of "
     "<CASUALTIES> civilians killed in the landings."),
    ("CONQUEST_CONTINUE", "Continue"),
    ("CONQUEST_CONTINUE_TOOLTIP", "Go on with the rest of the turn."),
    # Summary
    ("CAMPAIGN_ENDTURN_INCOME", "Income"),
    ("CAMPAIGN_ENDTURN_CASH", "Treasury"),
    ("CAMPAIGN_ENDTRUN_MAINTENANCE", "Fleet upkeep"),
    ("CAMPAIGN_ENDTURN_UPKEEP_DUE", "of <AMOUNT> due"),
    ("CAMPAIGN_ENDTURN_CREW", "Crew"),
    ("CAMPAIGN_ENDTURN_RECRUIT", "Recruitment"),
    ("CAMPAIGN_ENDTURN_RECRUITS", "recruits"),
    ("CAMPAIGN_ENDTURN_PILOTS", "Pilots"),
    ("CAMPAIGN_ENDTURN_ROOKIES", "Flight schools"),
    ("CAMPAIGN_ENDTURN_ROOKIES2", "rookies"),
    ("CAMPAIGN_ENDTURN_TERRITORY", "Territory"),
    ("CAMPAIGN_ENDTURN_CONTROLLED", "held"),
    # Endings
    ("CAMPAIGN_VICTORY_TITLE", "Victory"),
    ("CAMPAIGN_VICTORY_MESSAGE",
     "Every world of the cluster flies our colours. The last enemy squadrons have withdrawn "
     "beyond the wormholes, and the long war is over. Well fought, Admiral."),
    ("CAMPAIGN_VICTORY_CONTINUE", "Main Menu"),
    ("CAMPAIGN_VICTORY_CONTINUE_TOOLTIP", "Leave the campaign for the main menu."),
    ("CAMPAIGN_DEFEAT_TITLE", "Defeat"),
    ("CAMPAIGN_DEFEAT_MESSAGE",
     "Our last stronghold has fallen and no yard is left to build another fleet. The cluster "
     "belongs to the enemy now."),
    ("CAMPAIGN_DEFEAT_CONTINUE", "Main Menu"),
    ("CAMPAIGN_VICTORY_DEFEATCONTINUE_TOOLTIP", "Leave the campaign for the main menu."),
    # The statistics panel's labels come from make_campaign_records.py.
]


def sox(*args):
    subprocess.run(["sox", *args], check=True)


def sting(path, notes, wave, fade_out):
    """Plays the notes (frequency, start s, length s) on a soft synth voice with a little
    reverb and writes them mixed to an Ogg file."""
    with tempfile.TemporaryDirectory() as work:
        parts = []
        for i, (freq, start, length) in enumerate(notes):
            part = os.path.join(work, "n%d.wav" % i)
            sox("-n", "-r", "44100", "-c", "2", part, "synth", "%.3f" % length,
                wave, "%.2f" % freq, "synth", "%.3f" % length, "sine", "mix", "%.2f" % (freq * 2),
                "fade", "q", "0.02", "%.3f" % length, "%.3f" % (length * 0.6),
                "pad", "%.3f" % start, "0", "vol", "0.28")
            parts.append(part)
        mixed = os.path.join(work, "mix.wav")
        sox("-m", *parts, mixed, "reverb", "40", "50", "80", "fade", "0", "-0", "%.2f" % fade_out,
            "norm", "-3")
        sox(mixed, "-C", "3", path)


def make_sounds():
    folder = os.path.join(ROOT, "data", "sounds", "music")
    os.makedirs(folder, exist_ok=True)
    # A rising fanfare in C major, ending on a held chord.
    c4, e4, g4, c5, e5, g5 = 261.63, 329.63, 392.00, 523.25, 659.25, 783.99
    victory = [(c4, 0.0, 0.3), (e4, 0.25, 0.3), (g4, 0.5, 0.3), (c5, 0.75, 0.5),
               (g4, 1.2, 0.2), (c5, 1.4, 2.2), (e5, 1.4, 2.2), (g5, 1.4, 2.2)]
    sting(os.path.join(folder, "victory.ogg"), victory, "square", 1.2)
    # A slow falling line in A minor, settling low.
    a3, c4m, e4m, f3, e3, a2 = 220.00, 261.63, 329.63, 174.61, 164.81, 110.00
    defeat = [(e4m, 0.0, 0.7), (c4m, 0.6, 0.7), (a3, 1.2, 0.8), (f3, 1.9, 0.9),
              (e3, 2.7, 2.0), (a2, 2.7, 2.0)]
    sting(os.path.join(folder, "defeat.ogg"), defeat, "triangle", 1.5)


def main():
    write_strings_block("// ---- campaign: end of turn, captures, conquest, endings ----",
                        "// ---- end of campaign turn end ----", STRINGS)
    make_sounds()


if __name__ == "__main__":
    main()
