#!/usr/bin/env python3
"""Assembles the browser version in OUT from the linked program in WORK and the two staged folders of
assets (scripts/web_assets.py): the program's files and the two asset packages under names that carry the
build's version (so that a cache can never hand a page another build's file), index.html, the service worker listing exactly these files, the web app manifest and the
icons, and a Brotli and a gzip copy of each compressible file for servers that send them as they are
(Brotli makes the wasm a quarter smaller than gzip does; gzip is for the servers and browsers without it).

A package starts with its index, the length of the index (4 bytes, little-endian) before it: a JSON list
of [path under /assets, start, end], counted from the end of the index; then its files one after another.
The page mounts the files straight from it.

    web_page.py WORK OUT ASSETS FIRST REST
"""
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, "..", "engine", "app", "web", "page")
ICONS = {"icon-192.png": 192, "icon-512.png": 512, "icon-maskable-512.png": 512, "icon-180.png": 180}


def read(path, mode="rb"):
    with open(path, mode) as f:
        return f.read()


def pack(folder):
    """The package of the files under FOLDER."""
    content, index = bytearray(), []
    for parent, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(parent, name)
            start = len(content)
            content += read(path)
            index.append([os.path.relpath(path, folder).replace(os.sep, "/"), start, len(content)])
    head = json.dumps(index, separators=(",", ":")).encode()
    return struct.pack("<I", len(head)) + head + bytes(content)


def compressed_copies(folder, suffixes):
    """Writes NAME.br and NAME.gz beside each file in FOLDER whose name ends with one of SUFFIXES."""
    for name in sorted(os.listdir(folder)):
        if not name.endswith(suffixes):
            continue
        path = os.path.join(folder, name)
        subprocess.run(["brotli", "--quality=11", "--force", "--output=" + path + ".br", path], check=True)
        with open(path, "rb") as src, gzip.GzipFile(path + ".gz", "wb", compresslevel=9, mtime=0) as dst:
            shutil.copyfileobj(src, dst)


def hex_colour(c):
    return "#%02x%02x%02x" % tuple(round(c[k] * 255) for k in ("r", "g", "b"))


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    work, out, assets, first, rest = sys.argv[1:]
    # The program, the package the main menu needs, and the package of the rest of the assets.
    program = {ext: read(os.path.join(work, name)) for ext, name in {"js": "huruf.js", "wasm": "huruf.wasm"}.items()}
    program["data"] = pack(first)
    program["rest.data"] = pack(rest)
    digest = hashlib.sha256()
    for ext in program:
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
        "@RESTDATA@": names["rest.data"], "@RESTSIZE@": str(len(program["rest.data"])),
        "@THEME@": colours[0], "@BACKGROUND@": background,
        "@ICON192@": "icon-192.png", "@ICON180@": "icon-180.png",
    }.items():
        page = page.replace(key, value)
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write(page)

    files = ["./", "index.html", "manifest.webmanifest"] + [names[e] for e in program] + icons
    worker = read(os.path.join(PAGE, "sw.js"), "r").replace("@VERSION@", version)
    worker = worker.replace("@FILES@", json.dumps(files))
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(worker)

    compressed_copies(out, (".js", ".wasm", ".data", ".html", ".webmanifest"))
    sizes = {name: os.path.getsize(os.path.join(out, name)) for name in sorted(os.listdir(out))}
    print("web: build %s: %s" % (version, ", ".join("%s %d kB" % (n, s // 1024) for n, s in sizes.items())))


if __name__ == "__main__":
    main()
