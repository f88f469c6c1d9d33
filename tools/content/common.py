"""What every kind's level source shares: the project's folders, the game's alphabet and the picture
folders by step."""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
STEPS = os.path.join(ASSETS, "steps", "steps.json")
CHARS = os.path.join(ROOT, "game", "Script_main", "Chars.cpp")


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
