#pragma once

#include <vector>

#include "export/ReportContext.h"
#include "modelfile/sheetio/style.h"

namespace exporting {

// Handles of the grading sheet's own palette.
struct GradingStyles {
    using StyleRef = ReportWorkbook::StyleRef;
    StyleRef gradeHeader = 0;
    StyleRef gradeItemNumber = 0;
    StyleRef gradeFirstPoints = 0;
    StyleRef gradeItemText = 0;
    StyleRef gradeIIText = 0;
    StyleRef gradeText = 0;
    StyleRef gradePoints = 0;
    StyleRef gradeBlank = 0;
    StyleRef gradeLabelLeft = 0;
    StyleRef gradeLabelRight = 0;
    StyleRef gradeIIIPercent = 0;
    StyleRef gradeMinimumPoints = 0;
    StyleRef gradeSum = 0;
    StyleRef gradeIIIText = 0;
    StyleRef gradeResultLabel = 0;
    StyleRef gradeIPercent = 0;
    StyleRef gradeIIPercent = 0;
};

struct GradingStyleEntry {
    const char* name;
    ReportWorkbook::StyleRef GradingStyles::*handle;
    sheetio::Style look;
};

// The 17 styles of the grading sheet in the order they are made: Calibri
// at the default 11 points, an explicit font colour, vertically centred and
// wrapped; edges thin and black. Two pairs look alike and stay apart
// (gradeHeader/gradeItemNumber, gradeMinimumPoints/gradeResultLabel).
const std::vector<GradingStyleEntry>& GradingPalette();

// Makes the grading palette in the workbook and sets the grading sheet's
// column widths (A 9, B 9, C 22, D to F 20, G 9).
GradingStyles MakeGradingPalette(ReportContext& ctx);

}  // namespace exporting
