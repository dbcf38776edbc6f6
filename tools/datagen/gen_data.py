#!/usr/bin/env python3
"""Generator of the program's built-in reference data.

Writes, from the source tables in resources/data/src, the SQL data script
(resources/data/MidData.sql, resource 105), the chemical-resistance table
(ChemicalResistance.csv, resource 107) and the conductivity table
(Conductivity.csv, resource 109). Deterministic: the same sources give
byte-identical files. Run with --check to compare the committed files with a
fresh run instead of writing them (exit code 1 and the differing files when
they differ).
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import devices  # noqa: E402
import fluids  # noqa: E402
import sqlscript  # noqa: E402
import tables_csv  # noqa: E402
import units  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "resources", "data")
SRC = os.path.join(DATA, "src")

OUTPUTS = ("MidData.sql", "ChemicalResistance.csv", "Conductivity.csv")


def generate(src):
    """{file name: bytes} of the three resources."""
    tables = devices.build(src) + units.build(src) + fluids.build(src)
    return {
        "MidData.sql": sqlscript.render(tables),
        "ChemicalResistance.csv": tables_csv.chemical_resistance(src),
        "Conductivity.csv": tables_csv.conductivity(src),
    }


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=SRC, help="folder of the source tables")
    parser.add_argument("--out", default=DATA, help="folder to write the resources to")
    parser.add_argument("--check", action="store_true",
                        help="compare with the files in --out instead of writing")
    args = parser.parse_args(argv)
    files = generate(args.src)
    if args.check:
        stale = []
        for name in OUTPUTS:
            path = os.path.join(args.out, name)
            try:
                with open(path, "rb") as f:
                    committed = f.read()
            except OSError:
                committed = None
            if committed != files[name]:
                stale.append(name)
        if stale:
            print("data check FAILED: %s differ from the generator's output; run "
                  "tools/datagen/gen_data.py and commit the result" % ", ".join(stale))
            return 1
        print("data check: %s match the sources" % ", ".join(OUTPUTS))
        return 0
    os.makedirs(args.out, exist_ok=True)
    for name in OUTPUTS:
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(files[name])
        print("wrote %s (%d bytes)" % (os.path.join(args.out, name), len(files[name])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
