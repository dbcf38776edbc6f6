#!/usr/bin/env python3
"""Loads the SQL data script into the sqlite3 command-line shell and runs
the program's own queries there (unit loading, fluid catalogue, sizing
join, revisions), so the script is judged by SQLite's own tool and not only
by Python's binding.

Usage: check_sqlite_shell.py SQLITE3 DATA_DIR. The markers are replaced by
';' as the program's single-run path does. Prints each mismatch with its
reason and exits with 1 when any occurred.
"""

import os
import subprocess
import sys
import tempfile

# (label, query, expected output lines)
QUERIES = [
    ("tables", "SELECT COUNT(*) FROM sqlite_master WHERE type='table';", ["140"]),
    ("combinations", "SELECT COUNT(*) FROM mid_device_combinations;", ["520"]),
    ("sizes", "SELECT COUNT(*), COUNT(DISTINCT diameter) FROM mid_sizes;", ["76|38"]),
    ("density units", "SELECT COUNT(*) FROM Key_MDB_Factor_UDensity WHERE ZelPrima!=0 AND "
     "(Aggregate='L' OR Aggregate='LG' ) ORDER BY ORDER_ID;", ["19"]),
    ("temperature units", "SELECT Id, a, b, Dimension FROM Key_MDB_Factor_UTemperature WHERE "
     "ZelPrima!=0 ORDER BY Order_ID;",
     ["1|273.0|1.0|\xb0C", "2|0.0|1.0|K", "3|255.222222|0.555556|\xb0F"]),
    ("pressure units", "SELECT COUNT(*) FROM Key_MDB_Factor_UPressure WHERE ZelPrima!=0;", ["14"]),
    ("viscosity units", "SELECT COUNT(*), SUM(Factor_UViscosity=0) FROM Key_MDB_Factor_UViscosity "
     "WHERE ZelPrima!=0 AND MultiDensity=0;", ["11|3"]),
    ("volume flow units", "SELECT COUNT(*) FROM Key_MDB_Factor_UFlowRate WHERE ZelPrima!=0 AND "
     "(Aggregate='L' OR Aggregate='LG' ) AND FlowType='V';", ["24"]),
    ("mass flow units", "SELECT COUNT(*) FROM Key_MDB_Factor_UFlowRate WHERE ZelPrima!=0 AND "
     "(Aggregate='L' OR Aggregate='LG' ) AND FlowType='M';", ["12"]),
    ("fixed flow units", "SELECT ID, Factor_UFlowRate, FlowType FROM Key_MDB_Factor_UFlowRate "
     "WHERE ID IN (2, 7, 74) ORDER BY ID;", ["2|1.0|V", "7|1000.0|V", "74|1.0|M"]),
    ("mid_units", "SELECT id, unit_name FROM mid_units ORDER BY type_id, sort_order;",
     ["92|m/s", "93|ft/s", "100|mm", "99|cm", "98|m", "101|in", "102|ft", "103|\xb0"]),
] + [
    ("catalogue %s" % lang,
     "SELECT COUNT(*) FROM (SELECT Key_MDB_Master.ID AS Id, Mas_MDB_Medium.Description AS "
     "FluidName, Key_MDB_Master.Chem_Formel AS FluidFormula FROM Key_MDB_Master, Mas_Language, "
     "Mas_MDB_Medium WHERE Mas_Language.ID=Key_MDB_Master.FK_Language AND "
     "Mas_Language.Description=\"%s\" AND (Key_MDB_Master.FK_Conductivity=1 OR "
     "Key_MDB_Master.FK_Conductivity=3) AND Key_MDB_Master.FK_Medium=Mas_MDB_Medium.ID AND "
     "(Key_MDB_Master.FK_Aggregate=3 OR Key_MDB_Master.FK_Aggregate=6 OR "
     "Key_MDB_Master.FK_Aggregate=7) ORDER BY Mas_MDB_Medium.Description);" % lang, ["27"])
    for lang in ("DE", "EN", "FR")
] + [
    ("offered combinations",
     "SELECT COUNT(*) FROM mid_device_combinations, mid_devices, mid_converters, mid_sensors, "
     "mid_sizes WHERE mid_device_combinations.device_id=mid_devices.id AND "
     "mid_device_combinations.converter_id=mid_converters.id AND "
     "mid_device_combinations.sensor_id=mid_sensors.id AND "
     "mid_device_combinations.size_id=mid_sizes.id AND mid_sensors.zelmar<>'N.A.' "
     "ORDER BY mid_devices.sort_order, mid_converters.sort_order, mid_sensors.sort_order, "
     "mid_sizes.sort_order;", ["512"]),
    ("device version", "SELECT major || '.' || medium || '.' || minor || '.' || build FROM "
     "mid_revisions ORDER BY major DESC, medium DESC, minor DESC, build DESC, revision_date DESC "
     "LIMIT 1;", ["1.0.1.3"]),
    ("fluid revision", "SELECT Revision FROM MDB_REVISIONS ORDER BY RevisionDate DESC LIMIT 1;",
     ["0.0.3.5"]),
    ("water 20 degC", "SELECT printf('%.1f|%.3f', dichte, viscos) FROM MDB_WATER WHERE "
     "(gew_vol=100.0) AND (temp=20.0);", ["998.2|1.002"]),
    ("limits", "SELECT k.MinCon, k.MaxCon, k.MinTemp, k.MaxTemp, k.Table_Name FROM "
     "Key_MDB_MinMaxValues k, Mas_MDB_Medium m WHERE k.FK_Medium=m.ID AND "
     "m.Description='Sulphuric acid';", ["0.0|98.0|0.0|100.0|MDB_H2SO4"]),
    ("Windows-1252 name", "SELECT hex(Description) FROM Mas_MDB_Medium WHERE "
     "Description LIKE 'Schwefels%';", ["536368776566656C73E4757265"]),
    ("materials", "SELECT id, epsilon FROM mid_pressure_loss_materials WHERE id=11;",
     ["11|0.0002"]),
    ("no NULL in combinations", "SELECT COUNT(*) FROM mid_device_combinations WHERE "
     "error_base IS NULL OR length IS NULL OR pressure_loss_factor IS NULL;", ["0"]),
]


def main(argv):
    if len(argv) != 3:
        print("usage: check_sqlite_shell.py SQLITE3 DATA_DIR")
        return 2
    shell, data_dir = argv[1], argv[2]
    with open(os.path.join(data_dir, "MidData.sql"), "rb") as f:
        script = f.read().replace(b"|COMMAND-END|", b";")
    marker = "@@@"
    queries = "".join(".print %s%s\n%s\n" % (marker, label, sql) for label, sql, _ in QUERIES)
    with tempfile.NamedTemporaryFile("wb", suffix=".sql", delete=False) as tmp:
        tmp.write(script)
        tmp.write(b"\n.mode list\n.separator |\n")
        tmp.write(queries.encode("cp1252"))
        path = tmp.name
    try:
        with open(path, "rb") as stdin:
            proc = subprocess.run([shell, "-batch", "-bail", ":memory:"], stdin=stdin,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    except OSError as e:
        print("FAIL: cannot run the sqlite3 shell %r: %s" % (shell, e))
        return 1
    finally:
        os.unlink(path)
    failures = []
    if proc.returncode != 0:
        failures.append("sqlite3 exited with %d: %s" % (proc.returncode,
                                                        proc.stderr.decode("cp1252")[:500]))
    results, current = {}, None
    for line in proc.stdout.decode("cp1252").splitlines():
        if line.startswith(marker):
            current = line[len(marker):]
            results[current] = []
        elif current is not None:
            results[current].append(line)
    for label, sql, expected in QUERIES:
        got = results.get(label)
        if got != expected:
            failures.append("%s: sqlite3 gave %r, expected %r" % (label, got, expected))
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("sqlite3 shell: script loads, %d queries give the expected rows" % len(QUERIES))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
