"""Reader for the source tables under resources/data/src.

In the reference-data generator (tools/datagen); every builder module
reads its tables through `read_table`. A source table is UTF-8 text: lines
starting with '#' are comments (each table names its sources there), blank
lines are ignored, the first other line holds the column names and every
further line one row, cells separated by ';' and trimmed. A cell written in
double quotes ("ZS 100 flanged ") keeps its text between them as it is,
blanks included. Several tables may share one file when a line '[name]'
opens each of them.
"""

import os


class SourceError(Exception):
    """A source table is missing, malformed or inconsistent."""


def _rows(path):
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            yield number, stripped


def _cell_text(raw):
    """A cell trimmed; a quoted cell is the text between its quotes."""
    text = raw.strip()
    if len(text) >= 2 and text.startswith('"') and text.endswith('"'):
        return text[1:-1]
    return text


def read_sections(path):
    """All tables of a file: {section name: [row dict, ...]} in file order.

    A file without '[name]' lines holds one table under the name ''.
    """
    sections = {}
    name, header = "", None
    for number, line in _rows(path):
        if line.startswith("[") and line.endswith("]"):
            name, header = line[1:-1].strip(), None
            if name in sections:
                raise SourceError("%s:%d: section [%s] twice" % (path, number, name))
            sections[name] = []
            continue
        cells = [_cell_text(c) for c in line.split(";")]
        if header is None:
            header = cells
            sections.setdefault(name, [])
            continue
        if len(cells) != len(header):
            raise SourceError("%s:%d: %d cells, header has %d"
                              % (path, number, len(cells), len(header)))
        row = dict(zip(header, cells))
        row["_line"] = "%s:%d" % (os.path.basename(path), number)
        sections[name].append(row)
    return sections


def read_table(path, section=""):
    """The rows of one table of a file (see `read_sections`)."""
    sections = read_sections(path)
    if section not in sections:
        raise SourceError("%s: no section [%s]" % (path, section))
    return sections[section]


def _cell(row, column, convert, kind):
    try:
        return convert(row[column])
    except (KeyError, ValueError):
        raise SourceError("%s: column %s is not %s: %r"
                          % (row.get("_line", "?"), column, kind, row.get(column)))


def number(row, column):
    """A cell as float, with the row's location in the error."""
    return _cell(row, column, float, "a number")


def integer(row, column):
    """A cell as int, with the row's location in the error."""
    return _cell(row, column, int, "an integer")
