"""Reads the PNG files the tests compare (8-bit RGB or RGBA, not interlaced: what Chromium and the game's
headless screenshots write) into rows of RGB bytes, and compares two of them."""
import struct
import zlib


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG file")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA PNG files are read here" % path)
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        rows.append(bytes(line[c] for x in range(width) for c in (x * channels, x * channels + 1, x * channels + 2)))
    return width, height, rows


def difference(a, b):
    """The mean absolute difference per channel (0-255) and the share of pixels off by more than 48 in some
    channel, of two pictures of the same size."""
    wa, ha, ra = a
    wb, hb, rb = b
    if (wa, ha) != (wb, hb):
        raise ValueError("the pictures differ in size: %dx%d and %dx%d" % (wa, ha, wb, hb))
    total, off = 0, 0
    for row_a, row_b in zip(ra, rb):
        for x in range(0, len(row_a), 3):
            d = [abs(row_a[x + c] - row_b[x + c]) for c in range(3)]
            total += sum(d)
            off += max(d) > 48
    return total / (wa * ha * 3), off / (wa * ha)
