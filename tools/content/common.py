"""What every kind's level source shares: the project's folders, the table of kinds, the game's alphabet and
the picture folders by step."""
import functools
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
STEPS = os.path.join(ASSETS, "steps", "steps.json")
CHARS = os.path.join(ROOT, "game", "Script_main", "Chars.cpp")
# The kinds (name, type, scene, title, folder of pictures), as the game reads them too.
KINDS = os.path.join(ASSETS, "game_data", "puzzle_kinds.json")


@functools.lru_cache(maxsize=None)
def kinds():
    """The rows of the table of kinds, by kind name."""
    with open(KINDS, encoding="utf-8") as f:
        return {row["kind"]: row for row in json.load(f)["kinds"]}


def kind_type(kind):
    """The kind's type number, as a step of it records it."""
    return kinds()[kind]["type"]


def alphabet():
    """Letter -> code, from the game's own alphabet (hamza carriers, alef maksura and teh marbuta are letters
    of their own)."""
    source = open(CHARS, encoding="utf-8").read()
    body = source.split("arr = {", 1)[1].split("};", 1)[0]
    letters = re.findall(r'"([^"]+)"', body)
    if len(letters) != 36:
        sys.exit(f"{CHARS}: expected 36 letters, found {len(letters)}")
    return {letter: code for code, letter in enumerate(letters)}


def part_folder(step):
    """The launcher's folder for a step's pictures."""
    return "part1" if step < 101 else "part2" if step <= 200 else "part3"


def picture_folder(kind, step, img_url):
    """The folder of a step's pictures, as the launcher builds it from the kind's row."""
    return kinds()[kind]["pictures"].replace("{part}", part_folder(step)).replace("{set}", str(img_url))
