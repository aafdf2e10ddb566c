#!/usr/bin/python3
"""Checks an xlsx file with openpyxl, an independent reader, against the
expectations written in a JSON file. Prints every mismatch; exit status 0
when everything matches, 1 otherwise, 2 on a usage or load error.

    verify_xlsx.py <file.xlsx> <expected.json>

The JSON holds "sheets" (names in order) and, per sheet name, "cells"
(ref -> value as openpyxl reads it, formulas as "=..."), "cached" (ref ->
cached result, read with data_only; null also accepts ""), "attrs" (ref ->
{dotted attribute path of the openpyxl cell -> value}), "merges", "widths",
"heights", "defaultRowHeight" and "columnAttrs" (column letter -> {dotted
attribute path of the column's openpyxl dimension -> value}).
"storedAttrs" is "attrs" read from the cells as the file stores them: inside
a merged range openpyxl otherwise shows placeholders without a style and
redraws the range's outer edges from its first cell.

"charts" maps a sheet name to its charts in order, each read from the
drawing and chart parts with zipfile and ElementTree; an expectation names
only the facts it checks: "kind" (the plot element, e.g. "scatterChart"),
"series" (per series "name" (its text, or the reference it is read from), "x" and "y" references, "noLine" true when the series
line is a:noFill, "trendline" with "type", "dispEq", "dispRSqr", "forward",
"backward"), "xAxis"/"yAxis" ("min", "max", "numFont", "numColour"),
"legend" (present or not), "titleDeleted", "plotAreaLine", "plotAreaFill",
"chartAreaFill", and "from"/"to" (the anchor: "from" a cell whose top-left
corner it must be exactly, "to" a cell whose bottom-right corner it must be
within one pixel, 9525 EMU).
"""
import json
import posixpath
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

import openpyxl
import openpyxl.utils
import openpyxl.utils.cell


def dotted(obj, path):
    for part in path.split("."):
        if obj is None:
            return None
        obj = getattr(obj, part)
    return obj


NS = {
    "c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
    "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
}
EMU_PER_PIXEL = 9525


def rels_of(archive, part):
    folder, name = posixpath.split(part)
    rels = posixpath.join(folder, "_rels", name + ".rels")
    if rels not in archive.namelist():
        return {}
    root = ET.fromstring(archive.read(rels))
    return {r.get("Id"): posixpath.normpath(posixpath.join(folder, r.get("Target")))
            for r in root.findall("rel:Relationship", NS)}


def sheet_parts(archive):
    book = ET.fromstring(archive.read("xl/workbook.xml"))
    rels = rels_of(archive, "xl/workbook.xml")
    return {s.get("name"): rels[s.get("{%s}id" % NS["r"])] for s in book.find("m:sheets", NS)}


def colour_of(element, path):
    found = element.find(path, NS) if element is not None else None
    return found.get("val") if found is not None else None


def axis_facts(axis):
    facts = {}
    for key in ("min", "max"):
        found = axis.find("c:scaling/c:" + key, NS)
        facts[key] = float(found.get("val")) if found is not None else None
    latin = axis.find("c:txPr/a:p/a:pPr/a:defRPr/a:latin", NS)
    facts["numFont"] = latin.get("typeface") if latin is not None else None
    facts["numColour"] = colour_of(axis, "c:txPr/a:p/a:pPr/a:defRPr/a:solidFill/a:srgbClr")
    return facts


def chart_facts(archive, part):
    root = ET.fromstring(archive.read(part))
    chart = root.find("c:chart", NS)
    plot = chart.find("c:plotArea", NS)
    kinds = [child.tag.split("}")[1] for child in plot if child.tag.endswith("Chart")]
    series = []
    for ser in plot.iter("{%s}ser" % NS["c"]):
        line = ser.find("c:spPr/a:ln", NS)
        trend = ser.find("c:trendline", NS)
        trend_facts = None
        if trend is not None:
            trend_facts = {key: (trend.find("c:" + key, NS).get("val") if trend.find("c:" + key, NS) is not None else None)
                           for key in ("trendlineType", "dispEq", "dispRSqr", "forward", "backward")}
            trend_facts["type"] = trend_facts.pop("trendlineType")
        name = ser.findtext("c:tx/c:v", namespaces=NS)
        if name is None:
            name = ser.findtext("c:tx/c:strRef/c:f", namespaces=NS)
        series.append({
            "name": name,
            "x": ser.findtext("c:xVal/c:numRef/c:f", namespaces=NS),
            "y": ser.findtext("c:yVal/c:numRef/c:f", namespaces=NS),
            "noLine": line is not None and line.find("a:noFill", NS) is not None,
            "trendline": trend_facts,
        })
    axes = plot.findall("c:valAx", NS)
    title = chart.find("c:autoTitleDeleted", NS)
    return {
        "kind": kinds[0] if kinds else None,
        "series": series,
        "xAxis": axis_facts(axes[0]) if axes else None,
        "yAxis": axis_facts(axes[1]) if len(axes) > 1 else None,
        "legend": chart.find("c:legend", NS) is not None,
        "titleDeleted": title is not None and title.get("val") == "1",
        "plotAreaLine": colour_of(plot, "c:spPr/a:ln/a:solidFill/a:srgbClr"),
        "plotAreaFill": colour_of(plot, "c:spPr/a:solidFill/a:srgbClr"),
        "chartAreaFill": colour_of(root, "c:spPr/a:solidFill/a:srgbClr"),
    }


def column_dimension(ws, index):
    # openpyxl keeps a run of equal columns under its first letter, with
    # min and max.
    for dim in ws.column_dimensions.values():
        if dim.min is not None and dim.max is not None and dim.min <= index + 1 <= dim.max:
            return dim
    return None


def column_pixels(ws, index):
    # The writer states the width of every column it lists; 8.43 otherwise.
    dim = column_dimension(ws, index)
    return int(dim.width * 7 + 0.5) if dim is not None and dim.width else 64


def row_pixels(ws, index):
    dim = ws.row_dimensions.get(index + 1)
    height = dim.height if dim is not None and dim.height is not None else ws.sheet_format.defaultRowHeight
    return int(height * 4 / 3)


def check_charts(archive, book, name, expected_charts, check):
    part = sheet_parts(archive)[name]
    drawings = [t for t in rels_of(archive, part).values() if "/drawings/" in t]
    anchors = []
    for drawing in drawings:
        droot = ET.fromstring(archive.read(drawing))
        drels = rels_of(archive, drawing)
        for anchor in droot.findall("xdr:twoCellAnchor", NS):
            chart_ref = anchor.find(".//c:chart", NS)
            if chart_ref is None:
                continue
            corner = lambda tag: [int(anchor.findtext("xdr:%s/xdr:%s" % (tag, k), namespaces=NS))
                                  for k in ("col", "colOff", "row", "rowOff")]
            anchors.append((corner("from"), corner("to"), drels[chart_ref.get("{%s}id" % NS["r"])]))
    check(f"{name} chart count", len(anchors), len(expected_charts))
    ws = book[name]
    for n, (want, (start, end, chart_part)) in enumerate(zip(expected_charts, anchors), 1):
        facts = chart_facts(archive, chart_part)
        for key, value in want.items():
            if key in ("from", "to"):
                continue
            if key == "series":
                check(f"{name} chart {n} series count", len(facts["series"]), len(value))
                for i, (got_s, want_s) in enumerate(zip(facts["series"], value), 1):
                    for k, v in want_s.items():
                        check(f"{name} chart {n} series {i} {k}", got_s[k], v)
            elif key in ("xAxis", "yAxis"):
                for k, v in value.items():
                    check(f"{name} chart {n} {key} {k}", (facts[key] or {}).get(k), v)
            else:
                check(f"{name} chart {n} {key}", facts[key], value)
        if "from" in want:
            col, row = openpyxl.utils.cell.coordinate_from_string(want["from"])
            check(f"{name} chart {n} from", start, [openpyxl.utils.column_index_from_string(col) - 1, 0, row - 1, 0])
        if "to" in want:
            col, row = openpyxl.utils.cell.coordinate_from_string(want["to"])
            col_end = sum(column_pixels(ws, c) for c in range(openpyxl.utils.column_index_from_string(col)))
            row_end = sum(row_pixels(ws, r) for r in range(row))
            got_x = sum(column_pixels(ws, c) for c in range(end[0])) * EMU_PER_PIXEL + end[1]
            got_y = sum(row_pixels(ws, r) for r in range(end[2])) * EMU_PER_PIXEL + end[3]
            if abs(got_x - col_end * EMU_PER_PIXEL) > EMU_PER_PIXEL or abs(got_y - row_end * EMU_PER_PIXEL) > EMU_PER_PIXEL:
                check(f"{name} chart {n} bottom-right corner (EMU)", (got_x, got_y),
                      (col_end * EMU_PER_PIXEL, row_end * EMU_PER_PIXEL))


def load_as_stored(path):
    from openpyxl.worksheet import _reader
    original = _reader.WorksheetReader.bind_merged_cells
    _reader.WorksheetReader.bind_merged_cells = lambda self: None
    try:
        return openpyxl.load_workbook(path)
    finally:
        _reader.WorksheetReader.bind_merged_cells = original


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    book = openpyxl.load_workbook(sys.argv[1])
    cached_book = openpyxl.load_workbook(sys.argv[1], data_only=True)
    stored_book = None
    errors = []

    def check(what, got, want):
        if got != want:
            errors.append(f"{what}: got {got!r}, expected {want!r}")

    check("sheet names", book.sheetnames, expected["sheets"])
    for name, spec in expected.get("per_sheet", {}).items():
        ws = book[name]
        for ref, want in spec.get("cells", {}).items():
            check(f"{name}!{ref} value", ws[ref].value, want)
        for ref, want in spec.get("cached", {}).items():
            got = cached_book[name][ref].value
            if want is None and got == "":
                got = None
            check(f"{name}!{ref} cached", got, want)
        for ref, attrs in spec.get("attrs", {}).items():
            for path, want in attrs.items():
                check(f"{name}!{ref} {path}", dotted(ws[ref], path), want)
        if "storedAttrs" in spec and stored_book is None:
            stored_book = load_as_stored(sys.argv[1])
        for ref, attrs in spec.get("storedAttrs", {}).items():
            for path, want in attrs.items():
                check(f"{name}!{ref} stored {path}", dotted(stored_book[name][ref], path), want)
        if "merges" in spec:
            check(f"{name} merges", sorted(str(r) for r in ws.merged_cells.ranges), sorted(spec["merges"]))
        for col, want in spec.get("widths", {}).items():
            check(f"{name} width {col}", ws.column_dimensions[col].width, want)
        for letter, attrs in spec.get("columnAttrs", {}).items():
            dim = column_dimension(ws, openpyxl.utils.column_index_from_string(letter) - 1)
            for path, want in attrs.items():
                check(f"{name} column {letter} {path}", dotted(dim, path), want)
        for row, want in spec.get("heights", {}).items():
            check(f"{name} height {row}", ws.row_dimensions[int(row)].height, want)
        if "defaultRowHeight" in spec:
            check(f"{name} default row height", ws.sheet_format.defaultRowHeight, spec["defaultRowHeight"])

    if "charts" in expected:
        with zipfile.ZipFile(sys.argv[1]) as archive:
            for name, charts in expected["charts"].items():
                check_charts(archive, book, name, charts, check)

    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
