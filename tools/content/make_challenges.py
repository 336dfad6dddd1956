#!/usr/bin/python3
"""The strings of the challenge list screen, its table and rows (our own block of
data/strings.ini).

Run from the repository root with Debian's Python: /usr/bin/python3 tools/content/make_challenges.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import write_strings_block  # noqa: E402


STRINGS = [
    ("CHALLENGELIST_TITLE", "Online Challenges"),
    ("CHALLENGES_MAIN_MENU", "Main Menu"),
    ("TOOLTIP_GOTOMAINMENU", "Back to the main menu."),
    ("CHALLENGES_REFRESH", "Refresh"),
    ("TOOLTIP_CHALLENGES_REFRESH", "Fetch the newest challenges from the server."),
    ("CHALLENGES_REFRESH_FAILED", "The list could not be fetched just now. Try again."),
    ("CHALLENGES_CUSTOM", "Custom Scenario"),
    ("CHALLENGES_CUSTOM_TOOLTIP", "Build a battlefield of your own in the scenario editor."),
    ("CHALLENGES_MESSAGES", "Messages"),
    ("CHALLENGES_MESSAGES_TOOLTIP", "Read the messages other captains have sent you."),
    ("CHALLENGE_LIST_SHOWLOCAL", "Downloaded"),
    ("CHALLENGE_LIST_SHOWLOCAL_TOOLTIP", "Show the challenges whose fleets you have already downloaded."),
    ("CHALLENGE_LIST_SHOWPERSONAL", "Sent to me"),
    ("CHALLENGE_LIST_SHOWPERSONAL_TOOLTIP", "Show the challenges addressed to you by name."),
    ("CHALLENGE_LIST_SHOWPOSTED", "Posted by me"),
    ("CHALLENGE_LIST_SHOWPOSTED_TOOLTIP", "Show the challenges you have posted."),
    ("CHALLENGE_LIST_SHOWALL", "Open to all"),
    ("CHALLENGE_LIST_SHOWALL_TOOLTIP", "Show the challenges addressed to every captain."),
    ("CHALLENGE_LIST_ID", "Id"),
    ("CHALLENGE_LIST_SENDER", "From / To"),
    ("CHALLENGE_LIST_TAUNT", "Message"),
    ("CHALLENGE_LIST_MAP", "Map"),
    ("CHALLENGE_LIST_RACE", "Race"),
    ("CHALLENGE_LIST_DATE", "Date"),
    ("CHALLENGE_LIST_BEATEN", "Won"),
    ("CHALLENGE_LIST_BEATEN_TOOLTIP", "How many captains have beaten this challenge."),
    ("CHALLENGE_LIST_ATTEMPTS", "Tries"),
    ("CHALLENGE_LIST_ATTEMPTS_TOOLTIP", "How many times this challenge has been accepted."),
    ("CHALLENGE_LIST_DIFFICULTY", "Rating"),
    ("CHALLENGE_BUTTON_DETAILS", "Details"),
    ("TOOLTIP_CHALLENGE_DETAILS", "See this challenge's fleet, map and retaliations, and accept it."),
    ("CHALLENGE_BUTTON_HISTORY", "History"),
    ("TOOLTIP_CHALLENGE_HISTORY", "See who has fought this challenge and how it went."),
    ("CHALLENGE_DETAILS_NOT_YET", "Challenge details and accepting a challenge are not in this version yet."),
    ("CHALLENGE_HISTORY_NOT_YET", "Challenge histories are not in this version yet."),
]


def make_strings():
    write_strings_block("// ---- challenges: list screen, table and rows ----",
                        "// ---- end of challenges ----", STRINGS)


if __name__ == "__main__":
    make_strings()
