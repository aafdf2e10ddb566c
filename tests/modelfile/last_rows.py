#!/usr/bin/python3
"""Prints, for each sheet of an xlsx file as openpyxl (an independent reader)
reads it, the sheet's name and the last row that holds a value, one sheet a
line separated by a tab (0 for a sheet without values).

    last_rows.py <file.xlsx>
"""
import sys

import openpyxl


def main():
    # A file object: openpyxl refuses a name not ending in ".xlsx" (".ald").
    with open(sys.argv[1], "rb") as stream:
        book = openpyxl.load_workbook(stream)
    for sheet in book.worksheets:
        last = 0
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None and cell.value != "":
                    last = max(last, cell.row)
        print(f"{sheet.title}\t{last}")


if __name__ == "__main__":
    main()
