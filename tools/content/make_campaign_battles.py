#!/usr/bin/env python3
"""Strings of the campaign's turn battles: the map battle announcement, the campaign
deployment, the post-battle dialog and the turn sequence's messages. Their textures
(textbox_darken.dds, box_background.jpg, the dialog boxes) are already made by the
interface scripts, so this script only writes its block of data/strings.ini."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import write_strings_block  # noqa: E402


STRINGS = [
    ("MAPBATTLE_FIGHT", "FIGHT"),
    ("MAPBATTLE_FIGHT_TOOLTIP", "Meet the enemy: prepare your fleets for this battle."),
    ("MAPBATTLE_VS", "versus"),
    ("MAPBATTLE_ENEMYFLEET", "Enemy fleet"),
    ("MAPBATTLE_MULTIPLE_PLAYERFLEETS", "Your fleets"),
    ("MAPBATTLE_YOURSHIPS", "Your ships: <SHIPS>"),
    ("CAMPAIGN_FIGHT", "FIGHT"),
    ("CAMPAIGN_FIGHT_TOOLTIP", "Every ship is in place. Start the battle."),
    ("CAMPAIGN_FIGHT_NOTDEPLOYED_TOOLTIP",
     "Place every ship of the fleets in this battle before you fight."),
    ("CAMPAIGN_AUTODEPLOY", "Auto Deploy"),
    ("CAMPAIGN_AUTODEPLOY_TOOLTIP", "Place every waiting ship in your zone, grouped by design."),
    ("CAMPAIGN_AUTORANGE", "Auto Range"),
    ("CAMPAIGN_AUTORANGE_TOOLTIP",
     "Set the attack range of the selected ships to the reach of their longest weapon."),
    ("CAMP_DEPLOY_ANOMALIES", "Anomalies"),
    ("CAMP_DEPLOY_ANOMALIES_TOOLTIP", "This region of space is strange. See what it does to ships."),
    ("CAMPAIGN_POSTMORTEM_TITLE", "Battle Over"),
    ("CAMPAIGN_POSTMORTEM_OK", "Back to the Map"),
    ("CAMPAIGN_POSTMORTEM_AIATTACK_FAILED",
     "The enemy's attack on <PLANETNAME> has been beaten off. The world stays ours."),
    ("CAMPAIGN_POSTMORTEM_AIATTACK_SUCCESS",
     "Our defence of <PLANETNAME> has failed. The enemy holds the orbit."),
    ("CAMPAIGN_POSTMORTEM_PLAYER_SUCCESS",
     "Our fleet has driven the enemy from <PLANETNAME>. The world is open to us."),
    ("CAMPAIGN_POSTMORTEM_PLAYERATTACK_FAILED",
     "Our attack on <PLANETNAME> has failed. The enemy still holds it."),
    ("CAMPAIGN_POSTMORTEM_REASON_BROKEN",
     "Our fleet broke: less than a tenth of its strength was left."),
    ("CAMPAIGN_POSTMORTEM_REASON_LULL",
     "A minute passed without a kill with our fleet at <OURS>% of its strength and the enemy at "
     "<THEIRS>% of theirs: under half the enemy's strength, the battle was called lost."),
    ("CAMPAIGN_POSTMORTEM_REASON_NOCAPITALS",
     "We lost our last capital ship. A fleet without one loses after a minute with no kill, or "
     "at under half the enemy's strength (ours <OURS>%, theirs <THEIRS>%)."),
    ("CAMPAIGN_POSTMORTEM_REASON_NOCAPITALS_NONE",
     "Our fleet had no capital ship. A fleet without one loses after a minute with no kill, or "
     "at under half the enemy's strength (ours <OURS>%, theirs <THEIRS>%)."),
    ("CAMPAIGN_BATTLE_CANCELLED_TITLE", "Battle Called Off"),
    ("CAMPAIGN_BATTLE_CANCELLED",
     "No enemy fleet could be readied for this battle, so it will not be fought this turn."),
    ("CAMPAIGN_WORKER_FAILED",
     "The battle could not be prepared just now. Press FIGHT to try again."),
]


def make_strings():
    write_strings_block("// ---- campaign: turn battles, deployment and post-battle ----",
                        "// ---- end of campaign turn battles ----", STRINGS)


if __name__ == "__main__":
    make_strings()
