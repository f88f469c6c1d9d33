#!/usr/bin/env python3
"""Stages the assets packed into the browser version: the same files as the desktop's (but the page's
icons under web/, which are served beside the page), with every WAV
sound re-encoded as IMA ADPCM (a quarter of the size, decoded by SDL's own WAV loader) by Debian's sox.
Writes <staged>.stamp only when what is staged changed, so the page is linked again only then.

    web_assets.py ASSETS STAGED
"""
import hashlib
import os
import shutil
import subprocess
import sys


def stage(source, staged):
    digest = hashlib.sha256()
    wanted = set()
    for folder, dirs, files in os.walk(source):
        # The page's icons are served beside it, not packed.
        if folder == source and "web" in dirs:
            dirs.remove("web")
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
    for folder, _, files in os.walk(staged):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.relpath(path, staged) not in wanted:
                os.remove(path)
    return digest.hexdigest()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, staged = sys.argv[1], sys.argv[2]
    os.makedirs(staged, exist_ok=True)
    version = stage(source, staged)
    stamp = staged + ".stamp"
    old = open(stamp).read() if os.path.exists(stamp) else ""
    if old != version:
        with open(stamp, "w") as f:
            f.write(version)


if __name__ == "__main__":
    main()
