#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "export/ReportWorkbook.h"

namespace exporting::test {

// One workbook with every cell feature the report uses: fonts, fills, each
// edge combination, alignments, the four number formats, row heights,
// merges and formulas across sheets. Sheet "Avaliação" holds the data rows
// (C4 3.5, D4 3, C5 0, D5 0, G6:G10 2, 0, 0, 3, 3) and their formulas
// (E, F, G of rows 4 and 5, G11 the sum of G5:G10); sheet "Modelo" holds
// B23 0.5. Cached results are the values worked out by hand.
ReportWorkbook FeatureWorkbook();

sheetio::ChartRange Block(const std::string& sheet, std::uint32_t r1, std::uint32_t c1,
                          std::uint32_t r2, std::uint32_t c2);

// The report's residuals chart on "Residuos" (X D4:D7, Y G4:G7, placed over
// D13:I28, X axis from 2.94 to 9.18, no legend, grey plot-area border, white
// fills, explicit black Calibri axis numbers) and its goodness-of-fit chart
// on "Aderência" (X C4:C7, Y D4:D7, linear trend line, over E4:K19).
ReportWorkbook ChartWorkbook();

// Runs the independent checker (python3 with openpyxl) on a written file
// against expectations in JSON; nullopt when openpyxl is missing, otherwise
// the checker's exit status and output.
struct CheckerRun {
    int status = -1;
    std::string output;
};
std::optional<CheckerRun> RunXlsxChecker(const std::filesystem::path& xlsx,
                                         const std::string& expectedJson);

}  // namespace exporting::test
