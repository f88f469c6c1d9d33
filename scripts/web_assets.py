#!/usr/bin/env python3
"""Stages the assets packed into the browser version: the same files as the desktop's (but the page's
icons under web/, which are served beside the page), with every WAV sound re-encoded as IMA ADPCM (a
quarter of the size, decoded by SDL's own WAV loader) by Debian's sox, and the Latin fallback fonts cut
down to the scripts the game shows (fonttools' subsetter; their names, licence and layout tables kept).

The files split in two packages: FIRST holds what the main menu reads before its first frame (fonts,
emoji, the settings records), so that the menu shows as soon as the program is in; REST holds everything
else (the levels' pictures, the map's art, sounds, the steps, the word list, the daily pool), which the
page mounts beside it once it has arrived. The game holds its turns after the first frame until then.

    web_assets.py ASSETS FIRST REST
"""
import os
import shutil
import subprocess
import sys

# What the main menu reads before its first frame: whole top folders, or single files.
FIRST = {"fonts", "emoji", "game_data/gamedata.json", "game_data/build_settings.json",
         "game_data/puzzle_kinds.json", "game_data/store_catalogue.json"}

# The Latin fallback (the Arabic font comes first in the renderer's chain): Latin, its punctuation and
# the common symbols. The full fonts also carry Greek, Cyrillic and Vietnamese, which the game never shows,
# at five times the size.
LATIN_FONTS = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"}
LATIN_TEXT = ("U+0000-017F,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,"
              "U+FEFF,U+FFFD")


def first(rel):
    return rel.split(os.sep, 1)[0] in FIRST or rel.replace(os.sep, "/") in FIRST


def convert(src, dst):
    name = os.path.basename(src)
    if name.endswith(".wav"):
        subprocess.run(["sox", "-q", src, "-e", "ima-adpcm", dst], check=True)
    elif name in LATIN_FONTS:
        subprocess.run(["pyftsubset", src, "--output-file=" + dst,
                        "--unicodes=" + LATIN_TEXT, "--layout-features=*", "--name-IDs=*",
                        "--name-languages=*", "--notdef-outline"], check=True)
    else:
        shutil.copyfile(src, dst)


def stage(source, staged, keep):
    """Stages the files for which keep(relative path) holds, and removes any other file from STAGED."""
    wanted = set()
    for folder, dirs, files in os.walk(source):
        if folder == source:
            # The page's icons are served beside it, not packed.
            dirs[:] = [d for d in dirs if d != "web"]
        dirs.sort()
        for name in sorted(files):
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, source)
            if not keep(rel):
                continue
            dst = os.path.join(staged, rel)
            wanted.add(rel)
            # A staged file newer than its source is up to date (converted files included).
            if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
                continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            convert(src, dst)
    for folder, _, files in os.walk(staged, topdown=False):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.relpath(path, staged) not in wanted:
                os.remove(path)
        # A folder that moved to the other package would still be packed, empty.
        if folder != staged and not os.listdir(folder):
            os.rmdir(folder)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, first_dir, rest_dir = sys.argv[1:]
    os.makedirs(first_dir, exist_ok=True)
    os.makedirs(rest_dir, exist_ok=True)
    stage(source, first_dir, first)
    stage(source, rest_dir, lambda rel: not first(rel))


if __name__ == "__main__":
    main()
