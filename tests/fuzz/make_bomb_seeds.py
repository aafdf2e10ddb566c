#!/usr/bin/env python3
"""Writes the smallest input of each class of xlsx bomb into the xlsx reader's
seed folder, where fuzz_replay.xlsx_reader replays them (each must end in a
refusal within the read budgets, quickly and in little memory):
  bomb_shared_string_fan_out.xlsx  one 20 MB shared string shown by 1,000 cells
  bomb_element_flood.xlsx          16 MiB + 4 bytes of empty elements before <sheetData>
  bomb_part_named_by_sheets.xlsx   4,000 sheets naming one part
Run from the repository's root."""
import os
import zipfile

MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG = 'http://schemas.openxmlformats.org/package/2006/relationships'
OUT = 'tests/fuzz/corpus/xlsx_reader'


def package(targets, shared):
    sheets = ''.join(f'<sheet name="Plan{k + 1}" sheetId="{k + 1}" r:id="rId{k + 1}"/>' for k in range(len(targets)))
    rels = ''.join(f'<Relationship Id="rId{k + 1}" Type="{REL}/worksheet" Target="{t}"/>' for k, t in enumerate(targets))
    if shared:
        rels += f'<Relationship Id="rIdS" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>'
    return {
        '[Content_Types].xml': '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                               '<Default Extension="xml" ContentType="application/xml"/></Types>',
        '_rels/.rels': f'<?xml version="1.0"?><Relationships xmlns="{PKG}"><Relationship Id="rId1" '
                       f'Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        'xl/workbook.xml': f'<?xml version="1.0"?><workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>{sheets}</sheets></workbook>',
        'xl/_rels/workbook.xml.rels': f'<?xml version="1.0"?><Relationships xmlns="{PKG}">{rels}</Relationships>',
    }


def sheet(before, rows):
    return f'<?xml version="1.0"?><worksheet xmlns="{MAIN}">{before}<sheetData>{rows}</sheetData></worksheet>'


def write(name, parts):
    with zipfile.ZipFile(os.path.join(OUT, name), 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for part, text in parts.items():
            z.writestr(part, text)


parts = package(['worksheets/sheet1.xml'], True)
parts['xl/sharedStrings.xml'] = f'<?xml version="1.0"?><sst xmlns="{MAIN}"><si><t>{"a" * (20 << 20)}</t></si></sst>'
parts['xl/worksheets/sheet1.xml'] = sheet('', ''.join(f'<row r="{r}"><c r="A{r}" t="s"><v>0</v></c></row>' for r in range(1, 1001)))
write('bomb_shared_string_fan_out.xlsx', parts)

parts = package(['worksheets/sheet1.xml'], False)
parts['xl/worksheets/sheet1.xml'] = sheet('<a/>' * ((16 << 20) // 4 + 1), '<row r="1"><c r="A1"><v>1</v></c></row>')
write('bomb_element_flood.xlsx', parts)

parts = package(['worksheets/sheet1.xml'] * 4000, False)
parts['xl/worksheets/sheet1.xml'] = sheet('', '<row r="1"><c r="A1"><v>1</v></c></row>')
write('bomb_part_named_by_sheets.xlsx', parts)
