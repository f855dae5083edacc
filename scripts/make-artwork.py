#!/usr/bin/env python3
"""Draws Vantrel's artwork and writes it into res/: the logo (logo.bmp), the
program icon (Vantrel.ico) and the icon's frames as PNG files (icons/N.png).

The files are committed; run this only to change the artwork. Plain Python,
no imaging library: shapes are tested per sample point, 4x4 samples a pixel.
"""
import os
import struct
import zlib

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")

BLUE = (31, 84, 191)
CYAN = (64, 200, 235)
DEEP = (16, 48, 120)
WHITE = (255, 255, 255)


def inside_round_rect(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def on_arrow(x, y):
    """Two arrow heads on the screen's diagonal: 'change the size'."""
    # Distance from the diagonal from (0.30,0.52) to (0.70,0.16) of the unit square.
    ax, ay, bx, by = 0.30, 0.52, 0.70, 0.16
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
    if t < 0 or t > 1:
        return False
    px, py = ax + t * dx, ay + t * dy
    dist = ((x - px) ** 2 + (y - py) ** 2) ** 0.5
    head = 0.22  # fraction of the shaft that makes each head
    spread = 0.09  # half-width of a head at its base
    width = 0.022
    tip = min(t, 1 - t)  # from the nearer end
    if tip < head:
        width = max(width, tip / head * spread)
    return dist <= width


def monitor(x, y):
    """The mark in unit coordinates (0..1 square); None where nothing is."""
    if inside_round_rect(x, y, 0.06, 0.04, 0.94, 0.68, 0.07):
        if inside_round_rect(x, y, 0.12, 0.10, 0.88, 0.62, 0.03):
            if on_arrow(x, y):
                return WHITE
            g = (y - 0.10) / 0.52
            return tuple(int(c0 + (c1 - c0) * g) for c0, c1 in zip(CYAN, BLUE))
        return DEEP
    if 0.42 <= x <= 0.58 and 0.68 <= y <= 0.82:
        return DEEP
    if inside_round_rect(x, y, 0.24, 0.82, 0.76, 0.92, 0.04):
        return DEEP
    return None


def render(width, height, shape, background, samples=4):
    """Rows of (r, g, b, a) from top to bottom; `shape` gets unit coordinates
    with the mark fitted to the width and placed at the top."""
    scale = float(width)
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / scale
                    y = (py + (sy + 0.5) / samples) / scale
                    c = shape(x, y)
                    if c is None:
                        c, a = background
                    else:
                        a = 1.0
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if alpha > 0:
                rgb = tuple(int(round(v / acc[3])) for v in acc[:3])
            else:
                rgb = (0, 0, 0)
            row.append((*rgb, int(round(alpha * 255))))
        rows.append(row)
    return rows


def logo_shape(x, y):
    """The logo: the mark on top, a bar in the maker's blue at the foot."""
    c = monitor(x, y)
    if c is not None:
        return c
    if 0.10 <= x <= 0.90 and 1.02 <= y <= 1.10:
        return BLUE
    return None


def write_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b, _ in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        pixels += line
    ppm = 3780  # 96 dpi
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), ppm, ppm, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def png_bytes(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def icon_bitmap(rows):
    """A 32-bit icon frame: BITMAPINFOHEADER (double height), BGRA bottom-up, AND mask."""
    size = len(rows)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return info + xor + bytes(mask)


def write_ico(path, frames):
    """frames: [(size, bytes)], each a bitmap frame or a PNG."""
    header = struct.pack("<HHH", 0, 1, len(frames))
    offset = 6 + 16 * len(frames)
    entries, data = b"", b""
    for size, blob in frames:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    with open(path, "wb") as f:
        f.write(header + entries + data)


def icon_shape(x, y):
    # The mark centred in the square: shift it down by its empty foot.
    return monitor(x, y - 0.02)


def main():
    transparent = ((0, 0, 0), 0.0)
    # The logo's portrait box: the mark fitted to the width at the top.
    logo = render(580, 689, logo_shape, (WHITE, 1.0), samples=2)
    write_bmp(os.path.join(RES, "logo.bmp"), logo)

    frames = []
    os.makedirs(os.path.join(RES, "icons"), exist_ok=True)
    for size in (16, 24, 32, 48, 256):
        rows = render(size, size, icon_shape, transparent, samples=8 if size < 64 else 3)
        png = png_bytes(rows)
        with open(os.path.join(RES, "icons", f"{size}.png"), "wb") as f:
            f.write(png)
        frames.append((size, png if size == 256 else icon_bitmap(rows)))
    write_ico(os.path.join(RES, "Vantrel.ico"), frames)


if __name__ == "__main__":
    main()
