#!/usr/bin/env python3
"""Stages the assets packed into the browser version: the same files as the desktop's (but the page's
icons under web/, which are served beside the page), with every WAV
sound re-encoded as IMA ADPCM (a quarter of the size, decoded by SDL's own WAV loader) by Debian's sox.

The files split in two packages: STAGED holds what the game reads at start (fonts, sounds, settings,
steps, emoji, the map's art), linked into the program so that the menu shows as soon as it is in; LATER
holds the pictures of the levels, which the page fetches once the menu is on screen. Writes <staged>.stamp only when
what is in STAGED changed, so the page is linked again only then.

    web_assets.py ASSETS STAGED LATER
"""
import hashlib
import os
import shutil
import subprocess
import sys

# The top folders fetched after the first frame: the pictures of the levels, which the game reads only
# when a level opens (the map's art is read at start, so it stays in the first package).
LATER = {"new", "part1", "part2", "part3"}


def stage(source, staged, keep):
    """Stages the files whose top folder passes keep(); returns the digest of what is staged."""
    digest = hashlib.sha256()
    wanted = set()
    for folder, dirs, files in os.walk(source):
        if folder == source:
            # The page's icons are served beside it, not packed.
            dirs[:] = [d for d in dirs if d != "web" and keep(d)]
        dirs.sort()
        for name in sorted(files):
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, source)
            dst = os.path.join(staged, rel)
            wanted.add(rel)
            with open(src, "rb") as f:
                content = f.read()
            digest.update(rel.encode() + b"\0" + hashlib.sha256(content).digest())
            # A staged file newer than its source is up to date (converted sounds included).
            if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
                continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if name.endswith(".wav"):
                subprocess.run(["sox", "-q", src, "-e", "ima-adpcm", dst], check=True)
            else:
                shutil.copyfile(src, dst)
    for folder, _, files in os.walk(staged, topdown=False):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.relpath(path, staged) not in wanted:
                os.remove(path)
        # A folder that moved to the other package would still be packed, empty.
        if folder != staged and not os.listdir(folder):
            os.rmdir(folder)
    return digest.hexdigest()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, staged, later = sys.argv[1:]
    os.makedirs(staged, exist_ok=True)
    os.makedirs(later, exist_ok=True)
    version = stage(source, staged, lambda top: top not in LATER)
    stage(source, later, lambda top: top in LATER)
    stamp = staged + ".stamp"
    old = open(stamp).read() if os.path.exists(stamp) else ""
    if old != version:
        with open(stamp, "w") as f:
            f.write(version)


if __name__ == "__main__":
    main()
