#pragma once

#include <vector>

#include "export/ReportContext.h"
#include "modelfile/sheetio/style.h"

namespace exporting {

// One style of the main palette: its name, where its handle is kept and its
// look. The font is Calibri on every style; the spreadsheet engine's font
// code has no counterpart in xlsx and is not kept.
struct ReportStyleEntry {
    const char* name;
    ReportWorkbook::StyleRef ReportStyles::*handle;
    sheetio::Style look;
};

// The 23 styles of the main palette in the order they are made. Edge 1 is
// the top line, 2 the bottom, 3 the left and 4 the right one; a style that
// sets no size keeps the default 11 points.
const std::vector<ReportStyleEntry>& MainPalette();

// Makes every style of the main palette in the workbook, in table order,
// and keeps their handles in ctx.styles.
void MakeMainPalette(ReportContext& ctx);

}  // namespace exporting
