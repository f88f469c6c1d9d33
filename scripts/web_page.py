#!/usr/bin/env python3
"""Assembles the browser version in OUT from the linked program in WORK: the program's files under names
that carry the build's version (so that a cache can never hand a page another build's file), index.html,
the service worker listing exactly these files, the web app manifest and the icons, and a gzip copy of
each compressible file for servers that send them as they are.

    web_page.py WORK OUT ASSETS
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, "..", "engine", "app", "web", "page")
ICONS = {"icon-192.png": 192, "icon-512.png": 512, "icon-maskable-512.png": 512, "icon-180.png": 180}


def read(path, mode="rb"):
    with open(path, mode) as f:
        return f.read()


def hex_colour(c):
    return "#%02x%02x%02x" % tuple(round(c[k] * 255) for k in ("r", "g", "b"))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    work, out, assets = sys.argv[1:]
    # The program, its first package of assets, and the later package (the pictures of the levels)
    # with the script that mounts it.
    sources = {"js": "huruf.js", "wasm": "huruf.wasm", "data": "huruf.data",
               "later.js": "huruf-later.js", "later.data": "huruf-later.data"}
    program = {ext: read(os.path.join(work, name)) for ext, name in sources.items()}
    digest = hashlib.sha256()
    for ext in sources:
        digest.update(program[ext])
    for name in ("index.html", "sw.js"):
        digest.update(read(os.path.join(PAGE, name)))
    version = digest.hexdigest()[:12]

    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    names = {ext: "huruf-%s.%s" % (version, ext) for ext in program}
    for ext, content in program.items():
        with open(os.path.join(out, names[ext]), "wb") as f:
            f.write(content)

    settings = json.loads(read(os.path.join(assets, "game_data", "gamedata.json"), "r"))
    colours = [hex_colour(settings[k]) for k in ("ColorA", "ColorB", "ColorC")]
    background = "linear-gradient(180deg, %s 0%%, %s 55%%, %s 100%%)" % tuple(colours)

    icon_dir = os.path.join(assets, "web")
    icons = [name for name in ICONS if os.path.exists(os.path.join(icon_dir, name))]
    for name in icons:
        shutil.copyfile(os.path.join(icon_dir, name), os.path.join(out, name))

    manifest = {
        "name": "حروف — ألغاز الكلمات العربية",
        "short_name": "حروف",
        "lang": "ar",
        "dir": "rtl",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": colours[0],
        "background_color": colours[1],
        "icons": [
            {"src": name, "sizes": "%dx%d" % (ICONS[name], ICONS[name]), "type": "image/png",
             "purpose": "maskable" if "maskable" in name else "any"}
            for name in icons if name != "icon-180.png"
        ],
    }
    with open(os.path.join(out, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)

    page = read(os.path.join(PAGE, "index.html"), "r")
    for key, value in {
        "@VERSION@": version, "@JS@": names["js"], "@WASM@": names["wasm"], "@DATA@": names["data"],
        "@WASMSIZE@": str(len(program["wasm"])), "@DATASIZE@": str(len(program["data"])),
        "@LATERJS@": names["later.js"], "@LATERDATA@": names["later.data"],
        "@LATERSIZE@": str(len(program["later.data"])),
        "@THEME@": colours[0], "@BACKGROUND@": background,
        "@ICON192@": "icon-192.png", "@ICON180@": "icon-180.png",
    }.items():
        page = page.replace(key, value)
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write(page)

    files = ["./", "index.html", "manifest.webmanifest"] + [names[e] for e in sources] + icons
    worker = read(os.path.join(PAGE, "sw.js"), "r").replace("@VERSION@", version)
    worker = worker.replace("@FILES@", json.dumps(files))
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(worker)

    for name in os.listdir(out):
        if name.endswith((".js", ".wasm", ".data", ".html", ".webmanifest")):
            with open(os.path.join(out, name), "rb") as src, gzip.GzipFile(
                    os.path.join(out, name + ".gz"), "wb", compresslevel=9, mtime=0) as dst:
                shutil.copyfileobj(src, dst)
    sizes = {name: os.path.getsize(os.path.join(out, name)) for name in sorted(os.listdir(out))}
    print("web: build %s: %s" % (version, ", ".join("%s %d kB" % (n, s // 1024) for n, s in sizes.items())))


if __name__ == "__main__":
    main()
