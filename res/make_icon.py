#!/usr/bin/python3
"""Draws Quillet's program icon and writes it as Quillet.ico beside this script.

The picture is a page of text with a folded corner and, in front of it, a large straight double
quote: text turned into a quoted C++ literal. Nine images, 48, 32 and 16 pixels square,
each at 4, 8 and 24 bits per pixel, in that order. Standard library only: run it with
/usr/bin/python3 make_icon.py and commit the .ico it writes.
"""

import os
import struct

SIZES = (48, 32, 16)
DEPTHS = (4, 8, 24)
SUBSAMPLES = 4  # per pixel and axis; the 24- and 8-bit images are smoothed inside the page

# The 16 colours of the standard palette, in their usual order; the 4-bit images use only these.
STANDARD_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# Each ink: its true colour, and its stand-in among the 16 (chosen by eye, not by distance:
# the nearest of the 16 to a mid blue is teal).
INKS = {
    "outline": ((72, 76, 88), 8),
    "paper": ((255, 255, 255), 15),
    "fold": ((204, 212, 226), 7),
    "text": ((150, 156, 168), 7),
    "quote": ((24, 84, 196), 12),
}


def page_geometry(size):
    """The page and what is on it, in pixels of an image of the given size."""
    u = size / 16.0
    return {
        "left": 1 * u, "right": 12 * u, "top": 0.0, "bottom": 16 * u, "fold": 4 * u,
        "line": 1.0 if size < 48 else 2.0,
        "text_rows": [(4 * u, 10 * u), (7 * u, 9 * u), (10 * u, 7 * u)],
        "text_left": 3 * u, "text_height": 1 * u,
        # One typed straight double quote, in front of the page's lower right: two strokes that
        # narrow downwards, set off from the page by a rim of paper.
        "strokes": [(7.5 * u, 10.5 * u), (11.5 * u, 14.5 * u)],
        "stroke_top": 8 * u, "stroke_bottom": 13.5 * u, "stroke_narrowing": 0.5,
        "rim": 1.0 if size < 48 else 2.0,
    }


def in_stroke(g, x, y, grow):
    """Whether (x, y) lies in one of the quote's strokes, each grown by `grow` pixels on every side.
    A stroke narrows from its top to half its width and ends in a round cap."""
    top, bottom, narrowing = g["stroke_top"], g["stroke_bottom"], g["stroke_narrowing"]
    for stroke_left, stroke_right in g["strokes"]:
        width = stroke_right - stroke_left
        cap_radius = width * (1 - narrowing) / 2
        centre_x = (stroke_left + stroke_right) / 2
        if top - grow <= y < bottom:
            half = width / 2 - (width * narrowing / 2) * (y - top) / (bottom - top)
            if abs(x - centre_x) < half + grow:
                return True
        if (x - centre_x) ** 2 + (y - bottom) ** 2 < (cap_radius + grow) ** 2:
            return True
    return False


def ink_at(g, x, y):
    """The ink at point (x, y) of the image, or None where the icon is transparent."""
    if in_stroke(g, x, y, 0):
        return "quote"
    if in_stroke(g, x, y, g["rim"]):
        return "paper"
    left, right, top, bottom, fold, t = g["left"], g["right"], g["top"], g["bottom"], g["fold"], g["line"]
    if not (left <= x < right and top <= y < bottom):
        return None
    corner_x = right - fold  # the fold runs from (corner_x, top) to (right, top + fold)
    beyond_fold = (x - corner_x) - (y - top)
    if beyond_fold > 0:
        return None
    if x < left + t or x >= right - t or y < top + t or y >= bottom - t or beyond_fold > -t * 1.414:
        return "outline"
    if x >= corner_x - t and y < top + fold + t:
        # The folded flap: its own two edges, then its shaded face.
        if x < corner_x or y >= top + fold:
            return "outline"
        return "fold"
    for row_y, row_end in g["text_rows"]:
        if row_y <= y < row_y + g["text_height"] and g["text_left"] <= x < row_end:
            return "text"
    return "paper"


def render(size):
    """Returns (true-colour rows, 16-colour index rows); None marks a transparent pixel."""
    g = page_geometry(size)
    colour_rows, index_rows = [], []
    n = SUBSAMPLES
    for py in range(size):
        colour_row, index_row = [], []
        for px in range(size):
            samples = [ink_at(g, px + (i + 0.5) / n, py + (j + 0.5) / n) for j in range(n) for i in range(n)]
            inked = [s for s in samples if s is not None]
            if len(inked) * 2 < len(samples):
                colour_row.append(None)
                index_row.append(None)
                continue
            rgb = tuple(round(sum(INKS[s][0][c] for s in inked) / len(inked)) for c in range(3))
            colour_row.append(rgb)
            # The 4-bit image takes the pixel's main ink: smoothing needs more than 16 colours.
            main = max(sorted(set(inked)), key=inked.count)
            index_row.append(INKS[main][1])
        colour_rows.append(colour_row)
        index_rows.append(index_row)
    return colour_rows, index_rows


def palette_of(colour_rows):
    """The 8-bit image's palette: its own colours, which are few, as the smoothing only mixes inks."""
    colours = sorted({rgb for row in colour_rows for rgb in row if rgb})
    if len(colours) > 256:
        raise SystemExit("the 8-bit image needs %d colours, more than a palette holds" % len(colours))
    return colours


def row_bytes(bits):
    """Pads one bitmap row, given as a bit string, to whole 32-bit words."""
    bits += "0" * (-len(bits) % 32)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def bitmap(size, depth):
    """One icon image: BITMAPINFOHEADER (height doubled for the mask), palette, XOR bitmap, AND mask."""
    colour_rows, index_rows = render(size)
    if depth == 4:
        palette = STANDARD_16
        pixels = [[0 if i is None else i for i in row] for row in index_rows]
    elif depth == 8:
        colours = palette_of(colour_rows)
        palette = colours + [(0, 0, 0)] * (256 - len(colours))
        where = {rgb: i for i, rgb in enumerate(colours)}
        pixels = [[0 if rgb is None else where[rgb] for rgb in row] for row in colour_rows]
    else:
        palette = []
        pixels = colour_rows

    xor = b""
    for y in reversed(range(size)):  # bottom-up
        if depth == 24:
            raw = b"".join(bytes((0, 0, 0)) if rgb is None else bytes((rgb[2], rgb[1], rgb[0]))
                           for rgb in pixels[y])
            xor += raw + b"\0" * (-len(raw) % 4)
        else:
            xor += row_bytes("".join(format(i, "0%db" % depth) for i in pixels[y]))
    and_mask = b"".join(row_bytes("".join("1" if rgb is None else "0" for rgb in colour_rows[y]))
                        for y in reversed(range(size)))

    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, depth, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    quads = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + quads + xor + and_mask


def icon_file():
    images = [(size, depth, bitmap(size, depth)) for size in SIZES for depth in DEPTHS]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, depth, image in images:
        colour_count = 1 << depth if depth < 8 else 0
        entries += struct.pack("<BBBBHHII", size, size, colour_count, 0, 1, depth, len(image), offset)
        offset += len(image)
        data += image
    return directory + entries + data


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Quillet.ico")
    with open(out, "wb") as f:
        f.write(icon_file())
