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
