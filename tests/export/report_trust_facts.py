#!/usr/bin/python3
"""Prints what openpyxl, an independent reader, finds in a workbook: one
line per chart anchor and per non-empty cell of the sheets named.

    report_trust_facts.py <file.xlsx> <sheet> [<sheet> ...]

    chart <sheet> <first col> <first row> <last col> <last row>
    axis <sheet> <x|y> <number format of its labels, or (linked)>
    cell <sheet> <row> <col> <kind> <number format>\t<value>

Rows and columns count from 1; a chart's last cell is the one its
bottom-right corner falls in (one it only touches is not counted). kind is
"number" for int and float values, "text" for strings, "formula" for a
formula (its text as value)."""
import sys

import openpyxl


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    for name in sys.argv[2:]:
        sheet = book[name]
        for chart in sheet._charts:
            anchor = chart.anchor
            last_col, last_row = anchor.to.col, anchor.to.row
            if anchor.to.colOff == 0:
                last_col -= 1
            if anchor.to.rowOff == 0:
                last_row -= 1
            print("chart", name, anchor._from.col + 1, anchor._from.row + 1, last_col + 1, last_row + 1)
            for letter, axis in (("x", chart.x_axis), ("y", chart.y_axis)):
                fmt = axis.numFmt
                if fmt is not None and not fmt.sourceLinked:
                    print("axis", name, letter, fmt.formatCode)
                else:
                    print("axis", name, letter, "(linked)")
        for row in sheet.iter_rows():
            for cell in row:
                value = cell.value
                if value is None or value == "":
                    continue
                if isinstance(value, bool):
                    kind = "text"
                elif isinstance(value, (int, float)):
                    kind = "number"
                elif isinstance(value, str) and value.startswith("="):
                    kind = "formula"
                else:
                    kind = "text"
                print("cell", name, cell.row, cell.column, kind, cell.number_format + "\t" + str(value))


if __name__ == "__main__":
    main()
