#!/usr/bin/python3
"""Checks an xlsx file with openpyxl, an independent reader, against the
expectations written in a JSON file. Prints every mismatch; exit status 0
when everything matches, 1 otherwise, 2 on a usage or load error.

    verify_xlsx.py <file.xlsx> <expected.json>

The JSON holds "sheets" (names in order) and, per sheet name, "cells"
(ref -> value as openpyxl reads it, formulas as "=..."), "cached" (ref ->
cached result, read with data_only; null also accepts ""), "attrs" (ref ->
{dotted attribute path of the openpyxl cell -> value}), "merges", "widths",
"heights" and "defaultRowHeight".
"""
import json
import sys

import openpyxl


def dotted(obj, path):
    for part in path.split("."):
        if obj is None:
            return None
        obj = getattr(obj, part)
    return obj


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    book = openpyxl.load_workbook(sys.argv[1])
    cached_book = openpyxl.load_workbook(sys.argv[1], data_only=True)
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
        if "merges" in spec:
            check(f"{name} merges", sorted(str(r) for r in ws.merged_cells.ranges), sorted(spec["merges"]))
        for col, want in spec.get("widths", {}).items():
            check(f"{name} width {col}", ws.column_dimensions[col].width, want)
        for row, want in spec.get("heights", {}).items():
            check(f"{name} height {row}", ws.row_dimensions[int(row)].height, want)
        if "defaultRowHeight" in spec:
            check(f"{name} default row height", ws.sheet_format.defaultRowHeight, spec["defaultRowHeight"])

    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
