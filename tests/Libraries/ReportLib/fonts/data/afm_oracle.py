#!/usr/bin/python3
"""Reads AFM files with fontTools' AFM parser and prints what the AFM font
class must find in them: the header values and every character's width by
name and by code. One block per file of "key value..." lines.
Usage: afm_oracle.py FONT.afm..."""
import sys

from fontTools import afmLib


def main(paths):
    for path in paths:
        afm = afmLib.AFM(path)
        print("font", path)
        print("fontname", afm.FontName)
        print("weight", afm.Weight)
        print("italic", int(float(afm.ItalicAngle)))
        print("fixed", 1 if str(afm.IsFixedPitch).lower() == "true" else 0)
        print("encoding", afm.EncodingScheme)
        print("box", *afm.FontBBox)
        print("capheight", afm.CapHeight)
        print("ascent", afm.Ascender)
        print("descent", afm.Descender)
        for name, (code, width, _box) in sorted(afm._chars.items()):
            print("name", name, width)
            if code >= 0:
                print("code", code, width)
        for (left, right), amount in sorted(afm._kerning.items()):
            print("kern", left, right, amount)
        print("end")


if __name__ == "__main__":
    main(sys.argv[1:])
