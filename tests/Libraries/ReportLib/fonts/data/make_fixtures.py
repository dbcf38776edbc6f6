#!/usr/bin/python3
"""Makes the font fixtures of the PDF font metric tests.

TrueType fixtures are built with fontTools; each shows one edge case of the
TrueType reader. PFM fixtures are made by fontforge from Type 1 fonts of
fonts-urw-base35, whose own AFM files are the reference the tests compare
with. Run from anywhere: ./make_fixtures.py (needs python3-fonttools,
fontforge, fonts-urw-base35). The outputs are kept in the tree beside this
script; rerun it only to change them.
"""
import os
import subprocess
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

HERE = os.path.dirname(os.path.abspath(__file__))
URW = "/usr/share/fonts/type1/urw-base35"


def glyph(box=None):
    pen = TTGlyphPen(None)
    if box:
        x0, y0, x1, y1 = box
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    return pen.glyph()


def subtable(fmt, platform, encoding, mapping):
    t = CmapSubtable.newSubtable(fmt)
    t.platformID, t.platEncID, t.language = platform, encoding, 0
    t.cmap = dict(mapping)
    return t


def build(name, upem, glyphs, cmaps, *, os2_version=4, post=True, italic_angle=0.0, fixed=0,
          mac_style=0, caret=(1, 0), ascender=None, descender=None, cap_height=None, avg=None):
    """glyphs: list of (name, advance, box or None); cmaps: list of subtables."""
    order = [g[0] for g in glyphs]
    fb = FontBuilder(upem, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({})
    fb.font["cmap"].tables = cmaps
    fb.setupGlyf({g[0]: glyph(g[2]) for g in glyphs})
    fb.setupHorizontalMetrics({g[0]: (g[1], 0) for g in glyphs})
    fb.setupHorizontalHeader(ascent=ascender or upem * 8 // 10, descent=-(upem // 5),
                             caretSlopeRise=caret[0], caretSlopeRun=caret[1])
    os2 = dict(version=os2_version, sTypoAscender=ascender or upem * 8 // 10,
               sTypoDescender=descender if descender is not None else -(upem // 5),
               xAvgCharWidth=avg or upem // 2, usWinAscent=upem, usWinDescent=upem // 4)
    if os2_version >= 2:
        os2.update(sCapHeight=cap_height or upem * 7 // 10, sxHeight=upem // 2)
    fb.setupOS2(**os2)
    fb.setupNameTable({"familyName": name, "styleName": "Regular"})
    if post:
        fb.setupPost(italicAngle=italic_angle, isFixedPitch=fixed)
    fb.setupHead(unitsPerEm=upem, macStyle=mac_style)
    if not post and "post" in fb.font:
        del fb.font["post"]
    path = os.path.join(HERE, name + ".ttf")
    fb.save(path)
    print("wrote", path)


def ttf_fixtures():
    # 2048 units per em; the last three glyphs share one advance, so hmtx
    # keeps fewer metrics than there are glyphs.
    g2048 = [(".notdef", 1024, None), ("space", 569, None), ("A", 1139, (-50, -200, 1100, 1800)),
             ("B", 1366, None), ("C", 1479, None), ("D", 1479, None), ("E", 1479, None)]
    cm = {0x20: "space", 0x41: "A", 0x42: "B", 0x43: "C", 0x44: "D", 0x45: "E", 0x20AC: "B"}
    build("units2048", 2048, g2048, [subtable(4, 3, 1, cm), subtable(6, 1, 0, {0x20: "space", 0x41: "C"})],
          ascender=1854, descender=-434, cap_height=1409, avg=1176)

    # A Windows symbol font: (3,0) in format 4 at F020..F0FF, bold.
    gsym = [(".notdef", 500, None), ("space", 250, None), ("alpha", 631, None), ("beta", 549, None),
            ("omega", 686, None)]
    cms = {0xF020: "space", 0xF061: "alpha", 0xF062: "beta", 0xF0FF: "omega"}
    build("symbol", 1000, gsym, [subtable(4, 3, 0, cms)], mac_style=1, descender=250)

    # Macintosh only: (1,0) in format 6; italic -12 in post, fixed pitch.
    gmac = [(".notdef", 600, None), ("space", 600, None), ("A", 600, None), ("Adieresis", 600, None)]
    cmm = {0x20: "space", 0x41: "A", 0x80: "Adieresis"}
    mac6 = subtable(6, 1, 0, {c: cmm.get(c, ".notdef") for c in range(0x20, 0x81)})
    build("maconly6", 1000, gmac, [mac6], italic_angle=-12.0, fixed=1, mac_style=2)

    # No post table, upright; OS/2 version 1 (no sCapHeight); Mac format 0.
    gnp = [(".notdef", 500, None), ("space", 300, None), ("A", 700, None)]
    mac0 = subtable(0, 1, 0, {c: ("space" if c == 0x20 else "A" if c == 0x41 else ".notdef") for c in range(256)})
    build("nopost", 1000, gnp, [mac0], post=False, os2_version=1)

    # Format 4 whose codes A-D map to glyphs out of order, so that their
    # segment reads them from the glyph index array (idRangeOffset).
    gro = [(".notdef", 500, None), ("space", 250, None), ("A", 600, None), ("B", 610, None), ("C", 620, None),
           ("D", 630, None)]
    build("rangeoffset", 1000, gro, [subtable(4, 3, 1, {0x20: "space", 0x41: "D", 0x42: "B", 0x43: "A", 0x44: "C"})])

    # No post table, slanted caret (rise 1000, run 213: about 12 degrees).
    build("nopostslanted", 1000, gnp, [subtable(4, 3, 1, {0x20: "space", 0x41: "A"})], post=False,
          caret=(1000, 213))


def pfm_fixtures():
    script = (
        "import fontforge, sys\n"
        "for src, dst in zip(sys.argv[1::2], sys.argv[2::2]):\n"
        "    f = fontforge.open(src)\n"
        "    f.generate(dst, flags=('pfm',))\n"
    )
    fonts = ["NimbusSans-Regular", "NimbusSans-Bold", "NimbusMonoPS-Regular", "NimbusRoman-Italic",
             "StandardSymbolsPS"]
    tmp = os.path.join(HERE, "_pfm_tmp")
    os.makedirs(tmp, exist_ok=True)
    args = []
    for name in fonts:
        args += [os.path.join(URW, name + ".t1"), os.path.join(tmp, name + ".pfb")]
    subprocess.run(["fontforge", "-quiet", "-lang=py", "-c", script] + args, check=True,
                   stderr=subprocess.DEVNULL)
    for name in fonts:
        os.replace(os.path.join(tmp, name + ".pfm"), os.path.join(HERE, name + ".pfm"))
        print("wrote", os.path.join(HERE, name + ".pfm"))
    for f in os.listdir(tmp):
        os.remove(os.path.join(tmp, f))
    os.rmdir(tmp)


if __name__ == "__main__":
    ttf_fixtures()
    pfm_fixtures()
