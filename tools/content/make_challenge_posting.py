#!/usr/bin/python3
"""The strings of posting a challenge or a retaliation, the challenge history and the
survival score table (our own block of data/strings.ini).

Run from the repository root with Debian's Python:
/usr/bin/python3 tools/content/make_challenge_posting.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import write_strings_block  # noqa: E402


STRINGS = [
    ("CHALLENGE_NEW", "Post a Challenge"),
    ("RETALIATE_TITLE", "Post a Retaliation"),
    ("CHALLENGE_ENEMY", "Enemy:"),
    ("CHALLENGE_TAUNT", "Message:"),
    ("CHALLENGE_ALL", "To all"),
    ("CHALLENGE_SUBMIT", "Post Challenge"),
    ("CHALLENGE_DEFAULT_TAUNT", "Think you can break this fleet? Prove it."),
    ("RETALIATE_DEFAULT_TAUNT", "I broke your challenge <CHALLENGEID>. Now try to break mine."),
    ("CHALLENGE_SUBMIT_PACKAGE_TOOLTIP",
     "Ticked: the challenge may use this content pack. Untick it to leave the pack out."),
    ("CHALLENGE_STATUS_WAITING", "Not posted yet."),
    ("CHALLENGE_STATUS_POSTED", "Posted. Your challenge is on the server."),
    ("CHALLENGE_STATUS_FAILED_UPLOAD", "Registered, but the fleet could not be uploaded."),
    ("CHALLENGE_STATUS_TOO_LARGE", "Registered, but the fleet is too large to upload."),
    ("CHALLENGE_STATUS_NOSERVER", "The server could not be reached. Try again."),
    ("CHALLENGE_STATUS_BAD_TAUNT", "The message may not hold a double quote or a line break."),
    ("CHALLENGE_STATUS_NO_FLEET", "Deploy a fleet before posting it."),
    ("CHALLENGE_STATUS_FAILED_WRITE", "The challenge file could not be written."),
    ("CHALLENGE_HISTORY_TITLE", "Challenge History"),
    ("CHALLENGE_HISTORY_FAILED", "The history could not be fetched just now. Try again."),
]


def make_strings():
    write_strings_block("// ---- challenges: posting, history and survival scores ----",
                        "// ---- end of challenge posting ----", STRINGS)


if __name__ == "__main__":
    make_strings()
