#!/usr/bin/python3
"""The strings of the challenge details dialog, its history and retaliations, and the
content pack offer (our own block of data/strings.ini), and data/contentstore.ini, the
addresses of the page that offers content packs and of the page the main menu's banner for
the maker's other game opens.

Run from the repository root with Debian's Python:
/usr/bin/python3 tools/content/make_challenge_details.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import ROOT, write_strings_block  # noqa: E402


STRINGS = [
    ("RATECHALLENGE_TITLE", "Rate This Challenge"),
    ("RATECHALLENGE_DIFFICULTY", "How hard was it?"),
    ("RATECHALLENGE_ENJOYMENT", "How much fun was it?"),
    ("SUBMIT_RATING", "Submit"),
    ("RATECHALLENGE_NOTSENT", "Not rated: <REASON>"),
    ("POSTMORTEM_RATED", "Rated"),
    ("CHALLENGE_DETAILS_TITLE", "Challenge"),
    ("CHALLENGE_DETAILS_TO", "To"),
    ("CHALLENGE_DETAILS_FROM", "From"),
    ("CHALLENGE_DETAILS_VICTORIES", "Victories"),
    ("CHALLENGE_DETAILS_ACCEPTANCES", "Accepted"),
    ("CHALLENGE_DETAILS_VLTID", "Challenge id"),
    ("CHALLENGE_DETAILS_PARENT", "Answers"),
    ("CHALLENGE_DETAILS_ENJOYMENT", "Enjoyment"),
    ("CHALLENGE_DETAILS_DIFFICULTY", "Difficulty"),
    ("CHALLENGE_BUTTON_ACCEPT", "Accept"),
    ("CHALLENGE_BUTTON_FIGHT", "Fight"),
    ("CHALLENGE_BUTTON_DOWNLOAD", "Download and Fight"),
    ("TOOLTIP_CHALLENGE_ACCEPT", "Take up this challenge: deploy your fleet against it."),
    ("CHALLENGE_BUTTON_DELETE", "Delete"),
    ("TOOLTIP_CHALLENGE_DELETE", "Remove this challenge of yours from the server."),
    ("CHALLENGE_CHECK_FAIL_TITLE", "Challenge withdrawn"),
    ("CHALLENGE_CHECK_FAIL_TEXT",
     "This challenge is no longer open on the server. Refresh the list to see the current ones."),
    ("CHALLENGE_ACCEPT_BAD_ID", "This challenge has no usable id, so it cannot be fought."),
    ("CHALLENGE_ACCEPT_DOWNLOAD_FAILED",
     "The challenge's fleet could not be downloaded just now. Try again in a moment."),
    ("CHALLENGE_ACCEPT_REJECTED",
     "The challenge's fleet file cannot be used by this game (it is damaged or names ships "
     "and parts we do not have)."),
    ("CHALLENGE_DELETE_FAILED", "The server did not delete this challenge."),
    ("CHALLENGE_DETAILS_WORKER_FAILED",
     "The game could not start the download. Close a few programs and try again."),
    ("CHALLENGE_HISTORY_DATE", "Date"),
    ("CHALLENGE_HISTORY_NAME", "Captain"),
    ("CHALLENGE_HISTORY_OUTCOME", "Outcome"),
    ("CHALLENGE_RETALIATIONS_TITLE", "Retaliations"),
    ("CHALLENGE_UPSELL_TITLE", "Content pack needed"),
    ("CHALLENGE_UPSELL_TEXT",
     "This challenge uses ships or parts from a content pack that is not installed. "
     "You can get the pack from our web page and fight the challenge afterwards."),
    ("CHALLENGE_UPSELL_BUTTON", "Visit the page"),
    ("CHALLENGE_UPSELL_BUTTON_TOOLTIP", "Opens the content pack's page in your web browser."),
]

# The page about a content pack: a path on the game's own server (the one it is set to talk
# to), which serves it; the game adds "?content=<pack>".
STORE_PAGE = "veltrane/store/content"
# The page about Kelvarra, the maker's other game, on the same server.
SISTER_GAME_PAGE = "veltrane/store/kelvarra"


def make_strings():
    write_strings_block("// ---- challenge details, history, retaliations, content offer ----",
                        "// ---- end of challenge details ----", STRINGS)


def make_store_file():
    path = os.path.join(ROOT, "data", "contentstore.ini")
    with open(path, "w", newline="\n") as f:
        f.write("[strings]\nCONTENT_STORE_PAGE=%s\nSISTER_GAME_PAGE=%s\n"
                % (STORE_PAGE, SISTER_GAME_PAGE))


if __name__ == "__main__":
    make_strings()
    make_store_file()
