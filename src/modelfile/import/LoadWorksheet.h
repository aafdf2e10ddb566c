#pragma once

#include "modelfile/import/SheetCells.h"
#include "modelfile/import/TypeCounts.h"
#include "modelfile/import/infoPlanilha.h"

namespace sheetio {
class Sheet;
}

// One worksheet turned into the grid's cells, its record and its counts.
struct LoadedSheet {
    SheetCells cells;
    infoPlanilha info;
    TypeCounts counts;
    // 1 when rows were loaded; 0 for fewer than two used rows (columns only,
    // counts left empty).
    int result = 0;
};

// The grid always starts at worksheet row 1 and column 1. Whole numbers
// become int32_t, other numbers double, texts wstring; a formula gives its
// cached value. Throws std::length_error for a used range beyond the grid's
// limit (SheetCells::kMaxCells).
LoadedSheet LoadWorksheet(const sheetio::Sheet& sheet, int sheetCount);
