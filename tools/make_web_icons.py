#!/usr/bin/env python3
"""Draws the browser version's icons (assets/web/icon-*.png) from the game's own art: the main menu's
letter tile "ح" as the desktop game renders it headless at six times the design's size, on the game's
three-colour background, at the sizes phones ask for (192 and 512, a maskable 512 with the tile inside
the safe circle, and Apple's 180). Headless Chromium does the cropping and scaling.

    tools/make_web_icons.py [--game build/dev/huruf]
"""
import argparse
import base64
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import chromium  # noqa: E402

SCALE = 6
# The tile's rectangle on the menu, in design units (origin at the centre, y up), with room for its shadow.
TILE = {"x": 73, "y": 248, "w": 76, "h": 78}
ICONS = [("icon-192.png", 192, 0.78), ("icon-512.png", 512, 0.78), ("icon-maskable-512.png", 512, 0.56),
         ("icon-180.png", 180, 0.78)]

DRAW = """
(async () => {
  const picture = new Image();
  picture.src = "data:image/png;base64,%(png)s";
  await picture.decode();
  const out = {};
  for (const [name, size, share] of %(icons)s) {
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = size;
    const g = canvas.getContext("2d");
    const fill = g.createLinearGradient(0, 0, 0, size);
    fill.addColorStop(0, "%(a)s"); fill.addColorStop(0.55, "%(b)s"); fill.addColorStop(1, "%(c)s");
    g.fillStyle = fill;
    g.fillRect(0, 0, size, size);
    const side = size * share;
    g.imageSmoothingQuality = "high";
    g.drawImage(picture, %(sx)d, %(sy)d, %(sw)d, %(sh)d, (size - side) / 2, (size - side) / 2, side, side * %(sh)d / %(sw)d);
    out[name] = canvas.toDataURL("image/png").split(",")[1];
  }
  return out;
})()
"""


def colour(c):
    return "#%02x%02x%02x" % tuple(round(c[k] * 255) for k in ("r", "g", "b"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "dev", "huruf"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "menu.txt")
        shot = os.path.join(folder, "menu.png")
        with open(script, "w") as f:
            f.write("frames 3\nwait 8\nscreenshot %s\n" % shot)
        subprocess.run([args.game, "--headless", "--screen", "%dx%d" % (414 * SCALE, 896 * SCALE), "--data-dir",
                        os.path.join(folder, "data"), "--script", script], check=True, capture_output=True,
                       stdin=subprocess.DEVNULL)
        with open(shot, "rb") as f:
            picture = base64.b64encode(f.read()).decode()
        with open(os.path.join(ROOT, "assets", "game_data", "gamedata.json")) as f:
            settings = json.load(f)
        browser = chromium.Chromium()
        try:
            page = browser.page()
            icons = page.evaluate(DRAW % {
                "png": picture, "icons": json.dumps([list(i) for i in ICONS]),
                "a": colour(settings["ColorA"]), "b": colour(settings["ColorB"]), "c": colour(settings["ColorC"]),
                "sx": (207 + TILE["x"]) * SCALE, "sy": (448 - TILE["y"] - TILE["h"]) * SCALE,
                "sw": TILE["w"] * SCALE, "sh": TILE["h"] * SCALE})
            page.close()
        finally:
            browser.stop()
    out = os.path.join(ROOT, "assets", "web")
    os.makedirs(out, exist_ok=True)
    for name, data in icons.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(base64.b64decode(data))
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
