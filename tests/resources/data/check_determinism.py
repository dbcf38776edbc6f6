#!/usr/bin/env python3
"""Runs the data generator twice, in two processes, into two fresh folders
and fails when the outputs differ in any byte (the generator must be
deterministic so that the committed resources can be checked against it).

Usage: check_determinism.py GENERATOR
"""

import filecmp
import subprocess
import sys
import tempfile


def main(argv):
    generator = argv[1]
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        for out in (a, b):
            proc = subprocess.run([sys.executable, generator, "--out", out],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if proc.returncode != 0:
                print("FAIL: the generator failed:\n" + proc.stdout.decode(errors="replace"))
                return 1
        names = ["MidData.sql", "ChemicalResistance.csv", "Conductivity.csv"]
        _, mismatch, errors = filecmp.cmpfiles(a, b, names, shallow=False)
        if mismatch or errors:
            print("FAIL: two runs of the generator differ in %s" % ", ".join(mismatch + errors))
            return 1
    print("generator is deterministic: two runs gave identical files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
