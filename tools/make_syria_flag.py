#!/usr/bin/env python3
"""Makes the map's Syrian flag (assets/map/flags/syria.webp) in the country's current colours.

The emoji set's flag of Syria still shows the flag used until December 2024 (red, white and black with two
green stars). This script takes that waving flag and repaints it as the current one: the red band turns
green with its shading kept, the two green stars are painted out, and three red stars are drawn along the
white band, each following the band's wave and shade. The emoji set is MIT-licensed (assets/map/LICENSE),
which allows this change.

    python3 tools/make_syria_flag.py path/to/fluent-emoji-3d/assets/1f1f8-1f1fe.webp

Only libwebp (through ctypes) is needed.
"""
import ctypes
import math
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "map", "flags", "syria.webp")
GREEN = (0, 122, 61)
RED = (206, 17, 38)

webp = ctypes.CDLL("libwebp.so.7")
webp.WebPDecodeRGBA.restype = ctypes.POINTER(ctypes.c_uint8)


def decode(path):
    data = open(path, "rb").read()
    w, h = ctypes.c_int(), ctypes.c_int()
    pixels = webp.WebPDecodeRGBA(data, len(data), ctypes.byref(w), ctypes.byref(h))
    if not pixels:
        sys.exit(f"{path}: not a WebP picture")
    out = bytearray(ctypes.string_at(pixels, w.value * h.value * 4))
    webp.WebPFree(pixels)
    return w.value, h.value, out


def encode(path, w, h, rgba):
    out = ctypes.POINTER(ctypes.c_uint8)()
    size = webp.WebPEncodeLosslessRGBA(bytes(rgba), w, h, w * 4, ctypes.byref(out))
    if not size:
        sys.exit("the picture could not be encoded")
    with open(path, "wb") as f:
        f.write(ctypes.string_at(out, size))
    webp.WebPFree(out)


def is_red(r, g, b):
    return r > g + 60 and r > b + 60


def is_green(r, g, b):
    return g > r + 30 and g > b + 10


def is_white(r, g, b):
    return min(r, g, b) > 170 and max(r, g, b) - min(r, g, b) < 30


def star_contains(px, py, cx, cy, radius):
    """Whether the point lies in a five-pointed star pointing up (inner radius 0.382 of the outer)."""
    dx, dy = px - cx, cy - py
    d = math.hypot(dx, dy)
    if d > radius:
        return False
    if d < 1e-6:
        return True
    angle = (math.atan2(dx, dy)) % (2 * math.pi / 5)  # 0 at a point
    half = math.pi / 5
    a = abs(angle - half) if angle > half else half - angle
    # The star's edge along this direction: the line from a point to the next inner corner.
    inner = radius * 0.382
    # Outer point at angle 0, inner corner at angle `half`.
    ox, oy = 0.0, radius
    ix, iy = inner * math.sin(half), inner * math.cos(half)
    theta = half - a  # 0 at the inner corner, half at the point
    ux, uy = math.sin(half - theta), math.cos(half - theta)
    # Ray from the centre along (ux, uy) meets the edge from (ox, oy) to (ix, iy) at t.
    ex, ey = ix - ox, iy - oy
    den = ux * ey - uy * ex
    t = (ox * ey - oy * ex) / den if abs(den) > 1e-9 else radius
    return d <= t


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    w, h, px = decode(sys.argv[1])
    at = lambda x, y: 4 * (y * w + x)

    reds = [px[at(x, y)] for y in range(h) for x in range(w) if px[at(x, y) + 3] > 200 and is_red(*px[at(x, y):at(x, y) + 3])]
    base_red = sorted(reds)[len(reds) // 2]

    # The white band, column by column: its rows, and its shade away from the stars.
    band = {}
    for x in range(w):
        rows = [y for y in range(h) if px[at(x, y) + 3] > 200 and is_white(*px[at(x, y):at(x, y) + 3])]
        if len(rows) > 8:
            band[x] = rows

    # The red band turns green, shade for shade.
    for y in range(h):
        for x in range(w):
            i = at(x, y)
            r, g, b = px[i:i + 3]
            if is_red(r, g, b):
                s = r / base_red
                px[i:i + 3] = bytes(min(255, int(c * s)) for c in GREEN)

    # The old green stars are painted out with the white of their column (a little wider than they are).
    stars = [(x, y) for y in range(h) for x in range(w) if is_green(*px[at(x, y):at(x, y) + 3])]
    for x0, y0 in stars:
        for x in range(max(0, x0 - 2), min(w, x0 + 3)):
            rows = band.get(x)
            if not rows:
                continue
            shade = max(px[at(x, r)] for r in rows)
            for y in range(max(0, y0 - 2), min(h, y0 + 3)):
                if rows[0] <= y <= rows[-1]:
                    px[at(x, y):at(x, y) + 3] = bytes((shade, shade, shade))

    # Three red stars across the white band, on its middle line and as tall as most of it.
    xs = sorted(band)
    left, right = xs[0], xs[-1]
    for k in range(3):
        cx = left + (right - left) * (k + 1) / 4
        rows = band[min(xs, key=lambda x: abs(x - cx))]
        cy = (rows[0] + rows[-1]) / 2 + 1
        radius = (rows[-1] - rows[0]) * 0.40
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                # Four by four samples a pixel, for smooth edges.
                cover = sum(star_contains(x + (i + 0.5) / 4, y + (j + 0.5) / 4, cx, cy, radius)
                            for i in range(4) for j in range(4)) / 16
                if cover == 0:
                    continue
                i = at(x, y)
                shade = px[i] / 255
                for c in range(3):
                    px[i + c] = int(px[i + c] * (1 - cover) + RED[c] * min(1.0, shade * 1.02) * cover)

    encode(OUT, w, h, px)
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
