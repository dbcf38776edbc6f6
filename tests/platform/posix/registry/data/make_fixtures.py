#!/usr/bin/python3
"""Makes the font fixtures of the registry tests: the kinds of font file the
installed-fonts key leaves out although fontconfig lists them, each with a
family name of its own. Needs python3-fonttools; the outputs are kept in the
tree beside this script (rerun it only to change them).

  cff.otf         an OpenType font with CFF outlines ("Fixture Cff")
  collection.ttc  a TrueType collection of two faces ("Fixture Collection"
                  and "Fixture Collection Second")
"""
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection

HERE = os.path.dirname(os.path.abspath(__file__))
GLYPHS = [".notdef", "space", "A"]
CMAP = {0x20: "space", 0x41: "A"}
METRICS = {".notdef": (500, 0), "space": (250, 0), "A": (600, 0)}


def draw_box(pen):
    pen.moveTo((50, 0))
    pen.lineTo((50, 700))
    pen.lineTo((550, 700))
    pen.lineTo((550, 0))
    pen.closePath()


def common(fb, family):
    fb.setupGlyphOrder(GLYPHS)
    fb.setupCharacterMap(CMAP)
    fb.setupHorizontalMetrics(METRICS)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=1000, usWinDescent=250)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupPost()


def truetype(family):
    fb = FontBuilder(1000, isTTF=True)
    common(fb, family)
    glyphs = {}
    for name in GLYPHS:
        pen = TTGlyphPen(None)
        if name == "A":
            draw_box(pen)
        glyphs[name] = pen.glyph()
    fb.setupGlyf(glyphs)
    fb.setupHead(unitsPerEm=1000, created=0, modified=0)
    return fb.font


def cff(family):
    fb = FontBuilder(1000, isTTF=False)
    common(fb, family)
    charstrings = {}
    for name in GLYPHS:
        pen = T2CharStringPen(METRICS[name][0], None)
        if name == "A":
            draw_box(pen)
        charstrings[name] = pen.getCharString()
    fb.setupCFF(family.replace(" ", ""), {"FullName": family}, charstrings, {})
    fb.setupHead(unitsPerEm=1000, created=0, modified=0)
    return fb.font


def main():
    cff("Fixture Cff").save(os.path.join(HERE, "cff.otf"))
    collection = TTCollection()
    collection.fonts = [truetype("Fixture Collection"), truetype("Fixture Collection Second")]
    collection.save(os.path.join(HERE, "collection.ttc"))
    print("wrote cff.otf, collection.ttc")


if __name__ == "__main__":
    main()
