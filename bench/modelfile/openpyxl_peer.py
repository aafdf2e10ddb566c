"""The peer of the model file benchmark: openpyxl on the same file.

  openpyxl_peer.py read FILE REPORT   streaming read of every cell
  openpyxl_peer.py write FILE REPORT  the same cells written again, in
                                      openpyxl's fastest (write-only) mode

REPORT receives "seconds peak_MiB baseline_MiB cells". The timer starts after
the import, as the program's own figure starts after its start-up; the
baseline is the resident size once openpyxl is imported.
"""
import os
import sys
import tempfile
import time

import openpyxl


def peak_mib():
    # VmHWM, not getrusage's ru_maxrss, which keeps the high-water mark of
    # the benchmark this process was started from.
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return -1.0


def read_rows(path, keep):
    # A file object: openpyxl refuses a name not ending in .xlsx.
    book = openpyxl.load_workbook(open(path, "rb"), read_only=True, data_only=True)
    sheets = []
    cells = 0
    for sheet in book.worksheets:
        rows = []
        for row in sheet.iter_rows(values_only=True):
            if keep:
                rows.append(row)
            cells += sum(1 for value in row if value is not None)
        sheets.append((sheet.title, rows))
    book.close()
    return sheets, cells


def main():
    mode, path, report = sys.argv[1:4]
    baseline = peak_mib()
    if mode == "read":
        start = time.perf_counter()
        sheets, cells = read_rows(path, keep=False)
        seconds = time.perf_counter() - start
    else:
        sheets, cells = read_rows(path, keep=True)
        start = time.perf_counter()
        book = openpyxl.Workbook(write_only=True)
        for title, rows in sheets:
            sheet = book.create_sheet(title)
            for row in rows:
                sheet.append(row)
        with tempfile.TemporaryDirectory(dir=os.path.dirname(report)) as folder:
            book.save(os.path.join(folder, "peer.xlsx"))
            seconds = time.perf_counter() - start
    with open(report, "w") as out:
        out.write(f"{seconds} {peak_mib()} {baseline} {cells}\n")


main()
