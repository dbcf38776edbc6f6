#!/usr/bin/env python3
"""Checks of the built-in reference data (resources/data) against the rules
the program relies on: the script's format, the unit, device and fluid
tables the code queries, and the two CSV tables.

Usage: check_data.py DATA_DIR GROUP...  (groups: format units devices fluids
chemical conductivity). Prints one line per failed check with its reason and
exits with 1 when any failed. The script is loaded the way the program's
fallback path runs it: CR removed, double line feeds collapsed, split at the
markers, each statement run on its own.
"""

import math
import os
import re
import sqlite3
import sys

MARKER = "|COMMAND-END|"
FAILURES = []


def check(cond, message, *args):
    if not cond:
        FAILURES.append(message % args if args else message)
    return cond


def read(data_dir, name):
    with open(os.path.join(data_dir, name), "rb") as f:
        return f.read()


def split_statements(raw_text):
    """The program's statement-by-statement path over the script text."""
    text = raw_text.replace("\r", "").replace("\n\n", "\n")
    out = []
    while text:
        pos = text.find(MARKER)
        if pos < 0:
            out.append(text)
            break
        out.append(text[:pos])
        text = text[pos + len(MARKER) + 1:]
    return out


def load_db(data_dir):
    text = read(data_dir, "MidData.sql").decode("cp1252")
    db = sqlite3.connect(":memory:")
    for stmt in split_statements(text):
        try:
            db.execute(stmt)
        except sqlite3.Error as e:
            FAILURES.append("statement fails on its own (%s): %.200s" % (e, stmt))
            break
    return db


def q(db, sql, *params):
    return db.execute(sql, params).fetchall()


# ---------------------------------------------------------------- format

def values_of(insert):
    """The value tokens of an INSERT statement (texts kept with quotes)."""
    body = insert[insert.index("VALUES (") + 8:insert.rindex(")")]
    tokens, cur, in_text, i = [], "", False, 0
    while i < len(body):
        c = body[i]
        if in_text:
            cur += c
            if c == "'":
                if i + 1 < len(body) and body[i + 1] == "'":
                    cur += "'"
                    i += 1
                else:
                    in_text = False
        elif c == "'":
            in_text, cur = True, cur + c
        elif c == ",":
            tokens.append(cur.strip())
            cur = ""
        else:
            cur += c
        i += 1
    tokens.append(cur.strip())
    return tokens


def check_format(data_dir):
    raw = read(data_dir, "MidData.sql")
    check(b"\0" not in raw, "the script holds a zero byte")
    try:
        text = raw.decode("cp1252")
    except UnicodeDecodeError as e:
        check(False, "the script is not Windows-1252: %s", e)
        return
    check(not re.search(rb"[\xc2-\xc3][\x80-\xbf]", raw),
          "the script holds UTF-8 sequences (text not converted to Windows-1252)")
    check(not re.search(rb"(?<!\r)\n", raw), "the script has a line feed without CR")
    check(not re.search(rb"\r(?!\n)", raw), "the script has a CR without line feed")
    check(raw.count(MARKER.encode()) == raw.count((MARKER + "\r\n").encode()),
          "a marker is not followed by CR LF")
    check(text.endswith(MARKER + "\r\n"), "the text after the last marker is not a lone CR LF")
    for word, cp in (("Schwefelsäure", b"Schwefels\xe4ure"), ("°C", b"\xb0C"),
                     ("m³/h", b"m\xb3/h"), ("µbar", b"\xb5bar"), ("Acétone", b"Ac\xe9tone")):
        check(cp in raw, "the script lacks %s as Windows-1252 bytes", word)

    stmts = [s for s in text.split(MARKER + "\r\n")]
    stmts = [s.strip("\r\n") for s in stmts if s.strip("\r\n")]
    kinds = {}
    created = []
    for s in stmts:
        head = s.split(" (")[0].split(" VALUES")[0]
        kind = " ".join(head.split()[:2])
        if kind == "CREATE UNIQUE":
            kind = "CREATE UNIQUE INDEX"
        kinds[kind] = kinds.get(kind, 0) + 1
        check(sqlite3.complete_statement(s + ";"), "incomplete statement: %.120s", s)
        if s.startswith("DROP"):
            check(" IF EXISTS " in s, "DROP without IF EXISTS: %.120s", s)
        if s.startswith("CREATE TABLE"):
            created.append(s.split('"')[1])
        if s.startswith("INSERT"):
            for tok in values_of(s):
                if tok.startswith("'"):
                    continue
                check(tok.upper() != "NULL", "NULL value in %.120s", s)
                if "." in tok:
                    check(re.fullmatch(r"-?\d+\.\d{6}", tok) is not None,
                          "real not written with six decimals: %s in %.80s", tok, s)
    check(kinds.get("DROP TABLE", 0) == kinds.get("CREATE TABLE", 0) == 140,
          "expected 140 DROP/CREATE TABLE, got %s/%s",
          kinds.get("DROP TABLE"), kinds.get("CREATE TABLE"))
    drops = kinds.get("DROP INDEX", 0)
    creates = kinds.get("CREATE INDEX", 0) + kinds.get("CREATE UNIQUE INDEX", 0)
    check(drops == creates, "%d DROP INDEX for %d CREATE INDEX", drops, creates)

    def group(name):
        n = name.lower()
        if n == "combinations" or n.startswith("mid_"):
            return 0
        return {"key_mdb_": 1, "mas_": 2, "mdb_": 3}.get(n.split("_")[0] + "_", None) \
            if not n.startswith("key_mdb_") else 1
    keys = [(group(n), n.lower()) for n in created]
    check(None not in [k[0] for k in keys], "a table outside the four groups")
    check(keys == sorted(keys), "tables are not in group and alphabetical order")

    db = load_db(data_dir)
    fixed = {"mid_devices": ["brantwick", "id", "zelmar", "max_velocity", "min_velocity",
                             "sort_order"],
             "mid_converters": ["brantwick", "id", "zelmar", "sort_order"],
             "mid_sensors": ["brantwick", "id", "zelmar", "sort_order"]}
    for (name,) in q(db, "SELECT name FROM sqlite_master WHERE type='table'"):
        cols = [r[1] for r in q(db, 'PRAGMA table_info("%s")' % name)]
        want = fixed.get(name, sorted(cols, key=str.lower))
        check(cols == want, "columns of %s not in the expected order: %s", name, cols)
        for col in cols:
            n = q(db, 'SELECT COUNT(*) FROM "%s" WHERE "%s" IS NULL' % (name, col))[0][0]
            check(n == 0, "%s.%s holds NULL", name, col)
    # the script runs a second time over its own tables
    for stmt in split_statements(text):
        try:
            db.execute(stmt)
        except sqlite3.Error as e:
            check(False, "second run over the loaded tables fails (%s): %.120s", e, stmt)
            break
    rev = q(db, "SELECT major, medium, minor, build FROM mid_revisions ORDER BY major DESC, "
                "medium DESC, minor DESC, build DESC, revision_date DESC")
    check(len(rev) == 15, "mid_revisions has %d rows, expected 15", len(rev))
    check(rev and rev[0] == (1, 0, 1, 3), "newest mid_revisions row is %s, expected 1.0.1.3",
          rev[0] if rev else None)
    mdb = q(db, "SELECT Revision FROM MDB_REVISIONS ORDER BY RevisionDate DESC")
    check(len(mdb) == 26, "MDB_REVISIONS has %d rows, expected 26", len(mdb))
    check(mdb and mdb[0][0] == "0.0.3.5", "newest MDB_REVISIONS revision is %s, expected 0.0.3.5",
          mdb[0][0] if mdb else None)


# ---------------------------------------------------------------- units

UNIT_QUERIES = [
    ("density", 5, "SELECT ID as 'id', a AS offset, Factor_UDensity AS 'factor', Dimension AS "
     "'name', %d AS 'type', %d AS 'system', %d AS 'flags' FROM Key_MDB_Factor_UDensity WHERE "
     "ZelPrima!=0 AND (Aggregate='L' OR Aggregate='LG' ) ORDER BY ORDER_ID;", None, 19),
    ("temperature", 3, "SELECT Id as 'id', a AS 'offset', b AS 'factor', Dimension AS 'name', "
     "%d AS 'type', %d AS 'system', %d AS 'flags' FROM Key_MDB_Factor_UTemperature WHERE "
     "ZelPrima!=0 ORDER BY Order_ID;", None, 3),
    ("pressure", 4, "SELECT ID as 'id', a AS 'offset', Factor_UPress AS 'factor', Dimension AS "
     "'name', %d AS 'type', %d AS 'system', %d AS 'flags' FROM Key_MDB_Factor_UPressure WHERE "
     "ZelPrima!=0 ORDER BY Order_ID;", None, 14),
    ("viscosity", 6, "SELECT ID as 'id', a AS 'offset', Factor_UViscosity AS 'factor', Dimension "
     "AS 'name', %d AS 'type', %d AS 'system', %d AS 'flags' FROM Key_MDB_Factor_UViscosity WHERE "
     "ZelPrima!=0 AND MultiDensity=0 ORDER BY Order_ID;", None, 8),
    ("volume flow", 1, "SELECT ID as 'id', a AS offset, Factor_UFlowRate AS 'factor', Dimension "
     "AS 'name', %d AS 'type', %d AS 'system', %d AS 'flags' FROM Key_MDB_Factor_UFlowRate WHERE "
     "ZelPrima!=0 AND (Aggregate='L' OR Aggregate='LG' ) AND FlowType='%s' ORDER BY ORDER_ID;",
     "V", 24),
    ("mass flow", 2, None, "M", 12),
]
MID_UNITS = ("SELECT id, conversion_offset AS offset, conversion_factor AS 'factor', unit_name AS "
             "'name', type_id AS 'type', %d AS 'system', conversion_flags AS 'flags' FROM "
             "mid_units ORDER BY type_id, sort_order;")


def load_units(db):
    """The unit list as the unit manager builds it: (rows read, valid units)."""
    rows_read, units = 0, []
    last_query = None
    for label, utype, query, flow, expected in UNIT_QUERIES:
        query = query or last_query
        last_query = query
        sql = query % ((utype, 0, 0, flow) if flow else (utype, 0, 0))
        rows = q(db, sql)
        rows_read += len(rows)
        valid = [r for r in rows if r[2] != 0 and r[3] != "" and r[0] >= 1]
        check(len(valid) == expected, "%s: %d units offered, expected %d", label, len(valid),
              expected)
        units += [(r[4], r[0], r[3], r[2], r[1], r[6]) for r in valid]
    rows = q(db, MID_UNITS % 0)
    rows_read += len(rows)
    units += [(r[4], r[0], r[3], r[2], r[1], r[6]) for r in rows if r[2] != 0 and r[3]]
    return rows_read, units


def check_units(data_dir):
    db = load_db(data_dir)
    for table, n in (("Key_MDB_Factor_UDensity", 39), ("Key_MDB_Factor_UTemperature", 3),
                     ("Key_MDB_Factor_UPressure", 42), ("Key_MDB_Factor_UViscosity", 31),
                     ("Key_MDB_Factor_UFlowRate", 97), ("mid_units", 8)):
        got = q(db, 'SELECT COUNT(*) FROM "%s"' % table)[0][0]
        check(got == n, "%s has %d rows, expected %d", table, got, n)
    rows_read, units = load_units(db)
    check(len(units) == 88, "%d units offered, expected 88", len(units))
    check(rows_read == 91, "%d unit rows read (run-time ids), expected 91", rows_read)
    by_key = {}
    for u in units:
        check((u[0], u[1]) not in by_key, "unit type %d index %d twice", u[0], u[1])
        by_key[(u[0], u[1])] = u
    check(all(u[5] == 0 for u in units), "a unit has conversion flags")
    # fixed database indexes with their factors and offsets
    for utype, index, name, factor, offset in (
            (3, 1, "°C", 1.0, 273.0), (4, 2, "bar", 1.0, 0.0), (4, 3, "mbar", 0.001, 0.0),
            (5, 27, "kg/l", 1.0, 0.0), (5, 29, "kg/m³", 0.001, 0.0),
            (6, 1, "mPa.s", 1.0, 0.0), (1, 2, "l/h", 1.0, 0.0), (1, 7, "m³/h", 1000.0, 0.0),
            (2, 74, "kg/h", 1.0, 0.0), (7, 92, "m/s", 1.0, 0.0), (8, 98, "m", 1.0, 0.0),
            (8, 100, "mm", 0.001, 0.0), (9, 103, "°", 1.0, 0.0)):
        u = by_key.get((utype, index))
        if check(u is not None, "fixed unit type %d index %d (%s) is not offered", utype,
                 index, name):
            check(u[2] == name and u[3] == factor and u[4] == offset,
                  "fixed unit %d/%d is %r factor %r offset %r, expected %s %r %r",
                  utype, index, u[2], u[3], u[4], name, factor, offset)
    # settings defaults: temperature 1, pressure 2, density 27, viscosity 1,
    # flow 7, velocity 92 (and the mass flow the flow type may switch to)
    for utype, index in ((3, 1), (4, 2), (5, 27), (6, 1), (1, 7), (7, 92), (2, 74)):
        check((utype, index) in by_key, "settings default unit %d/%d missing", utype, index)
    # one base unit per type: factor 1, offset 0
    for utype in range(1, 10):
        check(any(u[0] == utype and u[3] == 1.0 and u[4] == 0.0 for u in units),
              "type %d has no base unit", utype)
    lengths = [u[2] for u in units if u[0] == 8]
    check(lengths == ["mm", "cm", "m", "in", "ft"], "length units in order %s", lengths)
    # conversions against their definitions (NIST SP 811)
    for utype, name, per_base in ((4, "psi", 0.0689476), (4, "atm", 1.01325),
                                  (1, "USgal/min", 3.785411784 * 60), (1, "ft³/h", 28.316846592),
                                  (2, "lb/h", 0.45359237), (5, "lb/ft³", 0.016018463),
                                  (6, "Pa.s", 1000.0), (7, "ft/s", 0.3048), (8, "in", 0.0254)):
        u = [x for x in units if x[0] == utype and x[2] == name]
        if check(len(u) == 1, "unit %s missing", name):
            # six decimals are all the script keeps
            check(abs(u[0][3] - per_base) <= 5e-7 + 1e-9 * per_base, "%s factor %r, expected %r",
                  name, u[0][3], per_base)
    f = [u for u in units if u[0] == 3 and u[2] == "°F"][0]
    check(abs(212 * f[3] + f[4] - 373.0) < 1e-3 and abs(32 * f[3] + f[4] - 273.0) < 1e-3,
          "°F does not map 32/212 °F to 273/373 K")


# ---------------------------------------------------------------- devices

def check_devices(data_dir):
    db = load_db(data_dir)
    for table, n in (("mid_devices", 2), ("mid_converters", 4), ("mid_sensors", 6),
                     ("mid_sizes", 76), ("mid_designs", 2), ("mid_device_combinations", 520),
                     ("mid_pressure_loss_materials", 14), ("combinations", 0)):
        got = q(db, 'SELECT COUNT(*) FROM "%s"' % table)[0][0]
        check(got == n, "%s has %d rows, expected %d", table, got, n)
    for row in q(db, "SELECT id, min_velocity, max_velocity FROM mid_devices"):
        check(row[1:] == (0.001, 12.0), "device %d velocities %s, expected 0.001/12", row[0],
              row[1:])
    check(q(db, "SELECT COUNT(*) FROM mid_sensors WHERE zelmar='N.A.'")[0][0] >= 1,
          "no sensor named N.A.")
    # The program writes a sensor's name and its converter's name one after
    # the other, so an offered sensor's name brings the blank between them.
    for (name,) in q(db, "SELECT zelmar FROM mid_sensors WHERE zelmar<>'N.A.'"):
        check(name.endswith(" ") and not name.endswith("  "),
              "sensor name %r does not end with one blank", name)
    sizes = q(db, "SELECT id, size, diameter FROM mid_sizes ORDER BY sort_order")
    metric = [s for s in sizes if s[1].startswith("DN")]
    inch = [s for s in sizes if not s[1].startswith("DN")]
    check(len(metric) == len(inch) == 38, "%d metric and %d inch sizes, expected 38 each",
          len(metric), len(inch))
    check(metric and metric[0][1] == "DN 2,5" and metric[-1][1] == "DN 3000",
          "metric sizes do not run from DN 2,5 to DN 3000")
    check(inch and inch[0][1] == '1/10"' and inch[-1][1] == '120"',
          "inch sizes do not run from 1/10\" to 120\"")
    check(all(s[1].endswith('"') for s in inch), "an inch size without a double quote")
    for m, i in zip(metric, inch):
        check(m[2] == i[2], "%s and %s differ in diameter", m[1], i[1])
        dn = float(m[1][3:].replace(",", "."))
        check(0.8 * dn <= m[2] <= 1.1 * dn if dn >= 10 else m[2] == dn,
              "%s has an implausible inside diameter %g", m[1], m[2])
    check([m[2] for m in metric] == sorted(m[2] for m in metric), "diameters not ascending")
    ids = {t: {r[0] for r in q(db, "SELECT id FROM %s" % t)}
           for t in ("mid_devices", "mid_converters", "mid_sensors", "mid_sizes", "mid_designs")}
    combos = q(db, "SELECT device_id, converter_id, sensor_id, size_id, design_id, error_base, "
                   "error_tolerance, length, pressure_loss_algo, pressure_loss_factor "
                   "FROM mid_device_combinations")
    seen = set()
    diameter = {s[0]: s[2] for s in sizes}
    for c in combos:
        for table, value in zip(("mid_devices", "mid_converters", "mid_sensors", "mid_sizes"), c):
            check(value in ids[table], "combination %s: id %d not in %s", c[:5], value, table)
        check(c[4] == 0 or c[4] in ids["mid_designs"], "combination %s: unknown design", c[:5])
        check(c[:5] not in seen, "combination %s twice", c[:5])
        seen.add(c[:5])
        check(0.1 <= c[5] <= 0.6 and 0.5 <= c[6] <= 3.0,
              "combination %s: accuracy %g %% + %g mm/s outside 0.1-0.6 %% / 0.5-3 mm/s",
              c[:5], c[5], c[6])
        check(c[7] > 0, "combination %s: length %g", c[:5], c[7])
        check(c[8] in (1, 2) and (c[8] == 1) == (c[9] == 0),
              "combination %s: algorithm %d with factor %g", c[:5], c[8], c[9])
        # water at 3 m/s: loss of a full-bore meter is that of a short pipe,
        # a reduced bore costs less than 0.1 bar
        if c[3] not in diameter:
            continue
        d = diameter[c[3]]
        v = 3.0
        re_ = 1.0 * v * d / 0.001
        lam = 64 / re_ if re_ <= 2320 else (0.3164 * re_ ** -0.25 if re_ <= 1e5
                                            else 0.0032 + 0.221 * re_ ** -0.237)
        dp = 1000 / 2 * lam * v * v * c[7] / d / 100 if c[8] == 1 else c[9] * v * v
        check(0 < dp < 100, "combination %s: %g mbar at 3 m/s", c[:5], dp)
        check(c[6] / v * 0.1 + c[5] < 0.7, "combination %s: error at 3 m/s too large", c[:5])
    designs = q(db, "SELECT COUNT(*) FROM mid_device_combinations WHERE design_id=0")[0][0]
    check(0 < designs < 520, "no combination without design or none with")
    offered = q(db, "SELECT COUNT(*) FROM mid_device_combinations c JOIN mid_devices d ON "
                    "c.device_id=d.id JOIN mid_converters v ON c.converter_id=v.id JOIN "
                    "mid_sensors s ON c.sensor_id=s.id JOIN mid_sizes z ON c.size_id=z.id "
                    "WHERE d.zelmar<>'N.A.' AND v.zelmar<>'N.A.' AND s.zelmar<>'N.A.'")[0][0]
    check(0 < offered < 520, "%d combinations offered: N.A. skips none or all", offered)
    mat = dict(q(db, "SELECT id, epsilon FROM mid_pressure_loss_materials"))
    check(mat.get(11) == 0.0002, "material 11 (commercial steel) epsilon %r, expected 0.0002 ft",
          mat.get(11))
    check(all(0 < e < 0.05 for e in mat.values()), "a roughness outside 0-0.05 ft")
    names = q(db, "SELECT material_de, material_en FROM mid_pressure_loss_materials")
    check(all(de and en for de, en in names), "a material without a name")


# ---------------------------------------------------------------- fluids

FLUID_QUERY = ("SELECT Key_MDB_Master.ID AS Id, Mas_MDB_Medium.Description AS FluidName, "
               "Key_MDB_Master.Chem_Formel AS FluidFormula FROM Key_MDB_Master, Mas_Language, "
               "Mas_MDB_Medium WHERE Mas_Language.ID=Key_MDB_Master.FK_Language AND "
               "Mas_Language.Description=\"%s\" AND (Key_MDB_Master.FK_Conductivity=%d OR "
               "Key_MDB_Master.FK_Conductivity=%d) AND Key_MDB_Master.FK_Medium=Mas_MDB_Medium.ID "
               "AND (Key_MDB_Master.FK_Aggregate=%d OR Key_MDB_Master.FK_Aggregate=%d OR "
               "Key_MDB_Master.FK_Aggregate=%d) ORDER BY %s")

# Reference values at 20 degC, typed here from the sources independently of
# the source tables: (table, mass %, temp, density kg/m3, viscosity mPa.s,
# relative tolerance of density, of viscosity)
SPOT = [
    ("MDB_WATER", 100, 20, 998.2, 1.002, 0.0001, 0.001),      # IAPWS-95 / IAPWS 2008
    ("MDB_WATER", 100, 80, 971.8, 0.3544, 0.0005, 0.005),      # IAPWS-95 / IAPWS 2008
    ("MDB_WATER", 100, 0, 999.8, 1.792, 0.0005, 0.005),        # IAPWS-95 / IAPWS 2008
    ("MDB_H2SO4", 98, 20, 1836.1, 26.7, 0.001, 0.05),          # CRC
    ("MDB_NACL", 10, 20, 1070.7, 1.193, 0.001, 0.01),          # CRC
    ("MDB_NAOH", 20, 20, 1219.1, 4.0, 0.001, 0.15),            # CRC
    ("MDB_GLYCEROL", 50, 20, 1126.3, 6.0, 0.003, 0.05),        # Cheng 2008, CRC
    ("MDB_GLYCEROL", 100, 20, 1261.0, 1412.0, 0.003, 0.03),    # pure glycerol, CRC
    ("MDB_SUCROSE", 60, 20, 1286.5, 58.5, 0.001, 0.05),        # CRC / ICUMSA
    ("MDB_ETHANOL", 100, 20, 789.3, 1.19, 0.002, 0.05),        # CRC
    ("MDB_MEG", 100, 20, 1113.5, 19.9, 0.002, 0.05),           # CRC
    ("MDB_AIR", 100, 20, 1.204, 0.0181, 0.005, 0.02),          # ideal gas / White
]


# Mixtures over temperature, typed here from the published tables
# independently of the source tables and looked up as the select-fluid
# dialog does: (table, mass %, temp, density kg/m3 or None, viscosity
# mPa.s, relative tolerance). Ethanol/water: Bingham & Jackson, Bull.
# Bur. Standards 14 (1918) (viscosity), Osborne, McKelvey & Bearce, Bull.
# Bur. Standards 9 (1913) (density); ethylene glycol: CRC (25 degC) and the
# Engineering ToolBox table of glycol solutions (2 digits, degF converted);
# acetic acid: Lange's Handbook; formic acid: CRC.
MIXTURES_OVER_T = [
    ("MDB_CH3COOH", 100, 50, None, 0.7956, 0.01),
    ("MDB_HCOOH", 100, 40, None, 1.2190, 0.01),
    ("MDB_MEG", 100, 25, None, 16.1, 0.03),
    ("MDB_MEG", 100, 4.4, None, 48.0, 0.07),
    ("MDB_MEG", 100, 48.9, None, 7.0, 0.07),
    ("MDB_MEG", 100, 71.1, None, 3.8, 0.07),
    ("MDB_MEG", 100, 93.3, None, 2.4, 0.07),
    ("MDB_ETOH_AQ", 20, 0, None, 5.319, 0.01),
    ("MDB_ETOH_AQ", 20, 40, None, 1.160, 0.01),
    ("MDB_ETOH_AQ", 20, 60, None, 0.736, 0.01),
    ("MDB_ETOH_AQ", 50, 0, None, 6.58, 0.01),
    ("MDB_ETOH_AQ", 50, 40, 897.50, 1.499, 0.01),
    ("MDB_ETOH_AQ", 50, 60, None, 0.913, 0.01),
    ("MDB_ETOH_AQ", 80, 10, 851.97, 2.710, 0.01),
    ("MDB_ETOH_AQ", 100, 0, None, 1.773, 0.01),
    ("MDB_ETOH_AQ", 100, 40, None, 0.834, 0.01),
    ("MDB_ETOH_AQ", 100, 60, None, 0.592, 0.01),
]

# Where the catalogue keeps its own 20 degC values, the ratio of the
# viscosity at a temperature to that at 20 degC follows the published data:
# (table, mass %, temp, published viscosity there, published at 20 degC,
# relative tolerance). Glycols: Melinder, Properties of secondary working
# fluids, IIR (2010), polynomial fits.
RATIOS_OVER_T = [
    ("MDB_MEG", 20, 0, 3.195, 1.667, 0.01),
    ("MDB_MEG", 20, 80, 0.5144, 1.667, 0.01),
    ("MDB_MEG", 50, 0, 8.072, 3.725, 0.01),
    ("MDB_MEG", 50, 60, 1.336, 3.725, 0.01),
    ("MDB_MPG", 20, 0, 4.312, 2.03, 0.01),
    ("MDB_MPG", 20, 80, 0.5638, 2.03, 0.01),
    ("MDB_MPG", 50, 0, 19.11, 6.394, 0.01),
    ("MDB_MPG", 50, 60, 1.661, 6.394, 0.01),
]

# A mixture's table and a pure liquid's table agree where they meet: the 0 %
# row of every mixture with water, and the 100 % row of a mixture with the
# catalogue's liquid of the same formula (relative tolerance).
PAIR_TOLERANCE = 0.03


def interpolate(db, table, c, t):
    """The select-fluid dialog's bilinear look-up; None when a corner is missing."""
    def below(col, v):
        r = q(db, 'SELECT "%s" FROM "%s" WHERE ("%s"<=?) ORDER BY "%s" DESC' % (col, table, col,
                                                                               col), v)
        return r[0][0] if r else 0.0

    def above(col, v):
        r = q(db, 'SELECT "%s" FROM "%s" WHERE ("%s">=?) ORDER BY "%s" ASC' % (col, table, col,
                                                                              col), v)
        return r[0][0] if r else 0.0

    c0, t0, c1, t1 = below("gew_vol", c), below("temp", t), above("gew_vol", c), above("temp", t)
    corners = {}
    for cc in (c0, c1):
        for tt in (t0, t1):
            r = q(db, 'SELECT dichte, viscos FROM "%s" WHERE (gew_vol=?) AND (temp=?)' % table,
                  cc, tt)
            if not r:
                return None
            corners[(cc, tt)] = r[0]

    def at(tt):
        if c1 == c0:
            return corners[(c1, tt)]
        return tuple(corners[(c0, tt)][i] + (c - c0) * (corners[(c1, tt)][i] - corners[(c0, tt)][i])
                     / (c1 - c0) for i in (0, 1))
    lo, hi = at(t0), at(t1)
    if t1 == t0:
        return hi
    return tuple(lo[i] + (t - t0) * (hi[i] - lo[i]) / (t1 - t0) for i in (0, 1))


def mixture_pairs(db, grids):
    """[(mixture table, its concentration, pure table)]: the 0 % row of every
    mixture with the water table, the 100 % row with every pure liquid table
    of the mixture's formula (liquid catalogue rows only)."""
    formulas = {}
    for table, formula in q(db, "SELECT DISTINCT Table_Name, Chem_Formel FROM Key_MDB_Master "
                                "WHERE FK_AgreegateFluid=1"):
        formulas.setdefault(formula, set()).add(table)
    pure = {t for t, g in grids.items() if g[0] == [100.0]}
    water = formulas.get("H2O", set()) & pure
    pairs = []
    for formula, tables in sorted(formulas.items()):
        for mixture in sorted(t for t in tables if t in grids and len(grids[t][0]) > 1):
            concs = grids[mixture][0]
            if concs[0] == 0.0:
                pairs += [(mixture, 0.0, w) for w in sorted(water)]
            if concs[-1] == 100.0:
                pairs += [(mixture, 100.0, p) for p in sorted(tables & pure)]
    return pairs


def check_mixture_pairs(db, grids):
    pairs = mixture_pairs(db, grids)
    for need in (("MDB_ETOH_AQ", 100.0, "MDB_ETHANOL"), ("MDB_MEOH_AQ", 100.0, "MDB_METHANOL"),
                 ("MDB_MEG", 0.0, "MDB_WATER")):
        check(need in pairs, "the mixture/pure liquid pair %s is not found", need)
    for mixture, c, pure in pairs:
        lo, hi = grids[pure][1][0], grids[pure][1][-1]
        for t in grids[mixture][1]:
            if not lo <= t <= hi:
                continue
            mix = q(db, 'SELECT dichte, viscos FROM "%s" WHERE gew_vol=? AND temp=?' % mixture,
                    c, t)[0]
            ref = interpolate(db, pure, 100.0, t)
            for i, what in ((0, "density"), (1, "viscosity")):
                check(abs(mix[i] / ref[i] - 1) <= PAIR_TOLERANCE,
                      "%s %g %% at %g degC: %s %g, %s has %g", mixture, c, t, what, mix[i],
                      pure, ref[i])


def check_fluids(data_dir):
    db = load_db(data_dir)
    tables = [r[0] for r in q(db, "SELECT name FROM sqlite_master WHERE type='table' AND "
                                  "name LIKE 'MDB\\_%' ESCAPE '\\' AND name<>'MDB_REVISIONS'")]
    check(len(tables) == 90, "%d property tables, expected 90", len(tables))
    for table, n in (("Key_MDB_Master", 273), ("Mas_Language", 3), ("Mas_MDB_Medium", 269)):
        got = q(db, 'SELECT COUNT(*) FROM "%s"' % table)[0][0]
        check(got == n, "%s has %d rows, expected %d", table, got, n)
    grids = {}
    for table in tables:
        rows = q(db, 'SELECT gew_vol, temp, dichte, viscos, ID FROM "%s"' % table)
        concs = sorted({r[0] for r in rows})
        temps = sorted({r[1] for r in rows})
        pairs = {(r[0], r[1]) for r in rows}
        check(len(rows) == len(pairs) == len(concs) * len(temps),
              "%s is not a complete rectangular grid (%d rows, %d x %d)", table, len(rows),
              len(concs), len(temps))
        check(8 <= len(rows) <= 161, "%s has %d rows, expected 8 to 161", table, len(rows))
        check(all(r[2] > 0 and r[3] > 0 for r in rows), "%s has a zero or negative density "
              "or viscosity", table)
        check(len({r[4] for r in rows}) == len(rows), "%s: ID not unique", table)
        check(0 <= concs[0] and concs[-1] <= 100, "%s: concentrations outside 0-100 %%", table)
        # density and viscosity change smoothly over the grid (no typing slips)
        for c in concs:
            line = sorted((r[1], r[2], r[3]) for r in rows if r[0] == c)
            for a, b in zip(line, line[1:]):
                # glycerol and syrups lose two thirds of their viscosity per 10 K
                check(abs(b[1] / a[1] - 1) < 0.08 and 0.25 < b[2] / a[2] <= 1.25,
                      "%s: jump between %g and %g degC at %g %%", table, a[0], b[0], c)
        grids[table] = (concs, temps)
    check(max(len(g[0]) * len(g[1]) for g in grids.values()) == 161,
          "no property table reaches 161 rows")
    check(grids.get("MDB_WATER", ([],))[0] == [100.0], "the water table has no single 100 % row")

    for table, c, t, rho, eta, tol_rho, tol_eta in SPOT:
        r = q(db, 'SELECT dichte, viscos FROM "%s" WHERE gew_vol=? AND temp=?' % table, c, t)
        if check(len(r) == 1, "%s has no row at %g %% %g degC", table, c, t):
            check(abs(r[0][0] / rho - 1) <= tol_rho, "%s %g %% %g degC: density %g, source %g",
                  table, c, t, r[0][0], rho)
            check(abs(r[0][1] / eta - 1) <= tol_eta, "%s %g %% %g degC: viscosity %g, source %g",
                  table, c, t, r[0][1], eta)
    for table, c, t, rho, eta, tol in MIXTURES_OVER_T:
        r = interpolate(db, table, c, t)
        if check(r is not None, "%s: no look-up at %g %% %g degC", table, c, t):
            check(rho is None or abs(r[0] / rho - 1) <= tol,
                  "%s %g %% %g degC: density %g, published %g", table, c, t, r[0], rho)
            check(abs(r[1] / eta - 1) <= tol, "%s %g %% %g degC: viscosity %g, published %g",
                  table, c, t, r[1], eta)
    for table, c, t, eta, eta20, tol in RATIOS_OVER_T:
        r, r20 = interpolate(db, table, c, t), interpolate(db, table, c, 20.0)
        if check(r is not None and r20 is not None, "%s: no look-up at %g %%", table, c):
            check(abs(r[1] / r20[1] / (eta / eta20) - 1) <= tol,
                  "%s %g %%: viscosity %g degC / 20 degC is %g, published %g", table, c, t,
                  r[1] / r20[1], eta / eta20)
    check_mixture_pairs(db, grids)

    r = q(db, "SELECT dichte, viscos FROM MDB_WATER WHERE temp=20")
    check(r and round(r[0][0], 1) == 998.2 and round(r[0][1], 3) == 1.002,
          "water at 20 degC reads %s, expected 998.2 kg/m3 and 1.002 mPa.s", r)

    # every catalogue and limits row names an existing table; limits inside the grid
    for (name,) in q(db, "SELECT DISTINCT Table_Name FROM Key_MDB_Master UNION "
                         "SELECT DISTINCT Table_Name FROM Key_MDB_MinMaxValues"):
        check(name in grids, "table %s named by the catalogue does not exist", name)
    for row in q(db, "SELECT FK_Medium, MinCon, MaxCon, MinTemp, MaxTemp, Table_Name "
                     "FROM Key_MDB_MinMaxValues"):
        if row[5] not in grids:
            continue
        concs, temps = grids[row[5]]
        check(concs[0] <= row[1] <= row[2] <= concs[-1],
              "medium %d: concentration limits %g-%g outside %s %g-%g", row[0], row[1], row[2],
              row[5], concs[0], concs[-1])
        check(temps[0] <= row[3] <= row[4] <= temps[-1],
              "medium %d: temperature limits %g-%g outside %s %g-%g", row[0], row[3], row[4],
              row[5], temps[0], temps[-1])
    check(q(db, "SELECT COUNT(*) FROM Key_MDB_Master m LEFT JOIN Mas_MDB_Medium d ON "
                "m.FK_Medium=d.ID WHERE d.ID IS NULL")[0][0] == 0,
          "a catalogue row names a missing medium")

    # the catalogue the program offers, per language, and a look-up for each
    for lang in ("DE", "EN", "FR"):
        names = []
        for order in ("Mas_MDB_Medium.Description", "Key_MDB_Master.Chem_Formel"):
            rows = q(db, FLUID_QUERY % (lang, 1, 3, 3, 6, 7, order))
            check(len(rows) == 27, "%s catalogue by %s: %d fluids, expected 27", lang, order,
                  len(rows))
            names = [r[1] for r in rows]
        check(len(set(names)) == len(names), "%s catalogue has a name twice", lang)
        for name in names:
            lim = q(db, "SELECT k.MinCon, k.MaxCon, k.MinTemp, k.MaxTemp, k.Table_Name FROM "
                        "Key_MDB_MinMaxValues k, Mas_MDB_Medium m WHERE k.FK_Medium=m.ID AND "
                        "m.Description=?", name)
            if not check(lim, "%s: no limits row for %s", lang, name):
                continue
            mincon, maxcon, mintemp, maxtemp, table = lim[0]
            for c in (mincon, (mincon + maxcon) / 2, maxcon):
                for t in (mintemp, (mintemp + maxtemp) / 2.0 + 0.37, maxtemp):
                    res = interpolate(db, table, c, t)
                    check(res is not None and res[0] > 0 and res[1] > 0,
                          "%s: look-up of %s at %g %% %g degC finds %s", lang, name, c, t, res)
    # the texts of the fluid names are Windows-1252 with the language's letters
    de = [r[0] for r in q(db, "SELECT d.Description FROM Key_MDB_Master m, Mas_MDB_Medium d "
                              "WHERE m.FK_Medium=d.ID AND m.FK_Language=1")]
    check("Schwefelsäure" in de and "Salzsäure" in de, "German names lack their umlauts")


# ---------------------------------------------------------------- CSV tables

CHEM_HEADER = ("Fluid;Conc. %;Temp. \u00baC;Stainless steel;Titanium;Tantalum;Hastelloy;Platinum;"
               "Ceramic(AL2O3);Ceramic (ZrO2);PTFE;Hard rubber;PFA;PP;ETFE;FKM;EPDM;FFKM")
RATINGS = {"A", "A(M)", "B", "B(M)", "B/C", "C", "C(M)", "X", ""}


def csv_lines(data_dir, name):
    raw = read(data_dir, name)
    check(b"\0" not in raw, "%s holds a zero byte", name)
    check(not re.search(rb"(?<!\r)\n", raw) and not re.search(rb"\r(?!\n)", raw),
          "%s has line ends other than CR LF", name)
    check(raw.endswith(b"\r\n"), "%s does not end with CR LF", name)
    check(not re.search(rb"[\xc2-\xc3][\x80-\xbf]", raw),
          "%s holds UTF-8 sequences (text not converted to Windows-1252)", name)
    try:
        text = raw.decode("cp1252")
    except UnicodeDecodeError as e:
        check(False, "%s is not Windows-1252: %s", name, e)
        return raw, []
    return raw, text.split("\r\n")[:-1]


def check_chemical(data_dir):
    raw, lines = csv_lines(data_dir, "ChemicalResistance.csv")
    check(raw.startswith(CHEM_HEADER.encode("cp1252") + b"\r\n"),
          "ChemicalResistance.csv header differs from %r", CHEM_HEADER)
    fluids, current = [], None
    for n, line in enumerate(lines[1:], 2):
        cells = [c.strip() for c in line.split(";")]
        if not check(len(cells) == 18, "line %d has %d cells, expected 18: %s", n, len(cells),
                     line):
            continue
        check(cells[0] != "", "line %d has no fluid name", n)
        check(cells[1] != "" and cells[2] != "", "line %d lacks concentration or temperature", n)
        for col, cell in enumerate(cells[3:], 3):
            check(cell in RATINGS, "line %d cell %d: invalid rating %r", n, col, cell)
        check(any(cells[3:]), "line %d rates no material", n)
        if cells[0] != current:
            check(cells[0] not in fluids, "fluid %s appears in two blocks", cells[0])
            fluids.append(cells[0])
            current = cells[0]
    check(len(lines) - 1 == 441, "%d data lines, expected 441", len(lines) - 1)
    check(len(fluids) == 128, "%d fluids, expected 128", len(fluids))
    pairs = [tuple(c.strip() for c in l.split(";")[:3]) for l in lines[1:]]
    check(len(set(pairs)) == len(pairs), "a fluid lists one concentration/temperature twice")


def check_conductivity(data_dir):
    raw, lines = csv_lines(data_dir, "Conductivity.csv")
    check(raw.startswith(b"Material;Concentration;Temperature;Conductivity;EMF\r\n"),
          "Conductivity.csv header differs")
    check(len(lines) - 1 == 226, "%d data lines, expected 226", len(lines) - 1)
    number = re.compile(r"^-?\d+(,\d+)?$")
    for n, line in enumerate(lines[1:], 2):
        cells = line.split(";")
        if not check(len(cells) == 5, "line %d has %d cells, expected 5: %s", n, len(cells), line):
            continue
        name, conc, temp, cond, emf = [c.rstrip() for c in cells]
        check(name.rstrip("\xa0 ") != "", "line %d has no name", n)
        for label, cell in (("concentration", conc), ("temperature", temp),
                            ("conductivity", cond)):
            check(cell == "" or number.match(cell), "line %d: %s %r is not a decimal-comma "
                  "number", n, label, cell)
        check("." not in conc + temp + cond, "line %d uses a decimal point", n)
        check(emf in ("YES", "NO", "Consult helpdesk"), "line %d: usability %r", n, emf)
        if number.match(cond):
            k = float(cond.replace(",", "."))
            want = "YES" if k >= 5 else ("NO" if k < 1 else "Consult helpdesk")
            check(emf == want, "line %d: %g uS/cm rated %s, expected %s", n, k, emf, want)
        if conc:
            check(0 <= float(conc.replace(",", ".")) <= 100, "line %d: concentration %s", n, conc)
        if temp:
            check(-100 <= float(temp.replace(",", ".")) <= 250, "line %d: temperature %s", n, temp)


GROUPS = {"format": check_format, "units": check_units, "devices": check_devices,
          "fluids": check_fluids, "chemical": check_chemical, "conductivity": check_conductivity}


def main(argv):
    if len(argv) < 3 or any(g not in GROUPS for g in argv[2:]):
        print("usage: check_data.py DATA_DIR %s..." % "|".join(GROUPS))
        return 2
    for group in argv[2:]:
        GROUPS[group](argv[1])
    for f in FAILURES:
        print("FAIL: " + f)
    if FAILURES:
        print("%d data check(s) failed" % len(FAILURES))
        return 1
    print("data checks passed: %s" % ", ".join(argv[2:]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
