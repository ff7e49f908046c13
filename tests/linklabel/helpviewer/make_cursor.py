#!/usr/bin/python3
"""Writes helpviewer_hand.cur beside this script: the cursor that the tests' stand-in help viewer
carries as its cursor 106. A 32 by 32 monochrome arrowhead with its hotspot at (11, 5), which
is not where the system's own hand has it, so a test can tell the two apart.

Standard library only: run it with /usr/bin/python3 make_cursor.py and commit the .cur it writes.
"""

import os
import struct

SIZE = 32
HOTSPOT = (11, 5)


def inked(x, y):
    """The arrowhead: a wedge widening downwards from the hotspot."""
    dy = y - HOTSPOT[1]
    return 0 <= dy < 20 and abs(x - HOTSPOT[0]) <= dy // 2


def mask_rows(bit_of):
    """Bottom-up rows of one-bit pixels, each row a whole number of 32-bit words."""
    rows = []
    for y in reversed(range(SIZE)):
        row = 0
        for x in range(SIZE):
            row = (row << 1) | bit_of(x, y)
        rows.append(row.to_bytes(SIZE // 8, "big"))
    return b"".join(rows)


def main():
    # Inked pixels are black (colour bit 0, AND bit 0); the rest is transparent (0 over 1).
    colours = mask_rows(lambda x, y: 0)
    transparency = mask_rows(lambda x, y: 0 if inked(x, y) else 1)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<4B4B", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + colours + transparency
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, HOTSPOT[0], HOTSPOT[1], len(image), 6 + 16)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "helpviewer_hand.cur")
    with open(path, "wb") as out:
        out.write(directory + entry + image)


if __name__ == "__main__":
    main()
