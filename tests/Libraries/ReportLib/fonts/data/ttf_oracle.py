#!/usr/bin/python3
"""Reads TrueType files with fontTools and prints the PDF font fields the
font metric class must give for them: one block per file, "key value..."
lines. Codes 32-255 are taken as Windows-1252 and looked up in the Windows
Unicode cmap; widths and metrics are scaled to 1000 units per em, truncated
toward zero.
Usage: ttf_oracle.py FONT.ttf..."""
import math
import sys

from fontTools.ttLib import TTFont


def scale(v, upem):
    q = abs(v) * 1000 // upem
    return q if v >= 0 else -q


def cp1252(code):
    try:
        return ord(bytes([code]).decode("cp1252"))
    except UnicodeDecodeError:
        return code  # the five undefined bytes map to U+0081 ... as on Windows


def main(paths):
    for path in paths:
        f = TTFont(path, lazy=True)
        head, hhea, os2, hmtx = f["head"], f["hhea"], f["OS/2"], f["hmtx"]
        upem = head.unitsPerEm
        symbol = any(t.platformID == 3 and t.platEncID == 0 for t in f["cmap"].tables)
        unicode_map = f["cmap"].getcmap(3, 1)
        if symbol or unicode_map is None:
            sys.exit("%s: only fonts with a Windows Unicode cmap and no symbol cmap" % path)
        descender = -abs(os2.sTypoDescender) if os2.sTypoDescender > 0 else os2.sTypoDescender
        cap = os2.sCapHeight if os2.version >= 2 else int(0.7 * upem)
        if "post" in f:
            italic = math.trunc(f["post"].italicAngle)
            fixed = f["post"].isFixedPitch != 0
        else:
            italic = math.trunc(-math.atan2(hhea.caretSlopeRun, hhea.caretSlopeRise) * 180 / 3.14159265359)
            fixed = False
        flags = (1 if fixed else 0) | (4 if symbol else 32)
        flags |= 64 if head.macStyle & 2 else 0
        flags |= 0x40000 if head.macStyle & 1 else 0
        widths = []
        for code in range(32, 256):
            name = unicode_map.cmap.get(cp1252(code))
            widths.append(scale(hmtx[name][0], upem) if name else 0)
        print("font", path)
        print("missing", scale(os2.xAvgCharWidth, upem))
        print("ascent", scale(os2.sTypoAscender, upem))
        print("descent", scale(descender, upem))
        print("capheight", scale(cap, upem))
        print("box", *(scale(v, upem) for v in (head.xMin, head.yMin, head.xMax, head.yMax)))
        print("italic", italic)
        print("flags", flags)
        print("widths", *widths)
        print("end")


if __name__ == "__main__":
    main(sys.argv[1:])
