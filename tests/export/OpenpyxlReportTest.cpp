// Every cell feature the report uses, written and read back by openpyxl.
#include <gtest/gtest.h>

#include "ReportLayerSupport.h"
#include "sheetioTestSupport.h"

namespace exporting {
namespace {

// Writes the feature workbook to disk and has openpyxl compare the file with a JSON description of
// what it must hold, so a mistake shared by this library's own writer and reader cannot hide. Cell
// contents, stored formula results, style attributes, merges and row heights are listed under the
// sheet they belong to.
TEST(OpenpyxlReport, EveryReportFeatureReadsBackIndependently)
{
    ReportWorkbook book = test::FeatureWorkbook();
    sheetio::test::TempDir dir;
    const auto file = dir / "recursos.xlsx";
    // Closing writes the file the checker opens, so it comes first. The default options keep the
    // formula results in the file, which the "cached" entries below depend on.
    book.Close(file);

    // Cached results follow from the cells: E4 is 3.5 - 3 = 0.5, and G4 divides that by the 0.5 in
    // Modelo!B23, giving 1. F5 divides by C5, which is 0, so null expects no stored result. In
    // attrs, null likewise expects an unset attribute, such as the missing top edge of C2. Colours
    // are written alpha first, and an automatic border colour (E2) is told apart from an explicit
    // black one (D2).
    const auto run = test::RunXlsxChecker(file, R"json({
      "sheets": ["Avaliação", "Modelo"],
      "per_sheet": {
        "Avaliação": {
          "cells": {
            "A1": "Relatório de avaliação",
            "B2": "Imóvel", "C2": "Observado", "D2": "Estimado", "E2": "Diferença",
            "C4": 3.5, "D4": 3,
            "E4": "=C4-D4", "F4": "=(C4-D4)/C4", "G4": "=(C4-D4)/(Modelo!B23)",
            "F5": "=(C5-D5)/C5",
            "G6": 2, "G10": 3,
            "G11": "=SUM(G5:G10)"
          },
          "cached": {"E4": 0.5, "G4": 1, "G11": 8, "F5": null},
          "attrs": {
            "A1": {"font.name": "Calibri", "font.sz": 14.0, "font.b": true, "font.color.rgb": "FFFFFFFF",
                   "fill.patternType": "solid", "fill.fgColor.rgb": "FF4F81BD",
                   "alignment.horizontal": "center", "alignment.vertical": "center"},
            "B2": {"font.sz": 11.0, "font.b": true, "font.color.rgb": "FF3F3F76", "fill.fgColor.rgb": "FFFFCC99",
                   "border.top.style": "thin", "border.top.color.rgb": "FF7F7F7F",
                   "border.bottom.style": "thin", "border.left.style": "thin",
                   "border.right.style": "thin", "border.right.color.rgb": "FF7F7F7F",
                   "alignment.wrap_text": true, "alignment.horizontal": "center"},
            "C2": {"font.i": true, "font.b": false, "font.color.rgb": "FF3F3F3F", "fill.fgColor.rgb": "FFF2F2F2",
                   "border.top.style": null,
                   "border.bottom.style": "thin", "border.bottom.color.rgb": "FF3F3F3F",
                   "border.left.style": "thin", "border.right.style": "thin",
                   "alignment.horizontal": "right"},
            "D2": {"font.color.rgb": "FF9C6500", "fill.fgColor.rgb": "FFFFEB9C",
                   "border.top.style": "thin", "border.top.color.rgb": "FF000000",
                   "border.bottom.style": "thin", "border.left.style": "thin", "border.right.style": null,
                   "alignment.horizontal": "justify"},
            "E2": {"font.color.rgb": "FF000000", "fill.fgColor.rgb": "FFA5A5A5",
                   "border.top.style": "thin", "border.top.color.auto": true,
                   "border.right.style": "thin", "border.right.color.auto": true,
                   "alignment.vertical": "top"},
            "F2": {"fill.fgColor.rgb": "FFB7B7B7", "border.top.color.rgb": "FF4F81BD",
                   "border.bottom.color.rgb": "FF4F81BD", "border.left.style": null},
            "G2": {"fill.fgColor.rgb": "FFDADADA"},
            "A4": {"fill.fgColor.rgb": "FFC2D59A"},
            "A5": {"fill.fgColor.rgb": "FFFFFF00"},
            "C4": {"number_format": "###,###,###0.00"},
            "F4": {"number_format": "###,###,###0.00%"},
            "G4": {"number_format": "###,###,###0"},
            "G6": {"number_format": "0%"},
            "B30": {"fill.fgColor.rgb": "FFC5D8F0", "alignment.horizontal": "justify",
                    "alignment.vertical": "top", "alignment.wrap_text": true}
          },
          "merges": ["A1:G1", "B30:G30"],
          "heights": {"1": 18, "2": 38, "30": 229},
          "defaultRowHeight": 15
        },
        "Modelo": {
          "cells": {"A23": "Escala", "B23": 0.5},
          "attrs": {"A23": {"fill.fgColor.rgb": "FFFFC000"}}
        }
      }})json");
    // An empty result means that openpyxl could not be used; the test is then skipped, and nothing
    // of the workbook has been checked.
    if (!run)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
    EXPECT_EQ(run->status, 0) << run->output;
}

}  // namespace
}  // namespace exporting
