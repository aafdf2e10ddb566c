#pragma once

#include "modelfile/import/TypeCounts.h"
#include "modelfile/import/infoPlanilha.h"

#include <string>

// The range of a worksheet that becomes a model (1-based worksheet numbers)
// and whether its first row holds the variable names.
struct Selection {
    int firstColumn = 0;
    int lastColumn = 0;
    int firstRow = 0;
    int lastRow = 0;
    bool namesRow = true;
};

// Whether a selection can be read into a model, with its counts: nv
// variables and nd data rows.
struct SelectionCheck {
    enum Result { Ok, TooSmall, OutsideSheet, NoTypeTable };
    Result result = TooSmall;
    int nv = 0;
    int nd = 0;
};

// Fewer than two variables or no data row: TooSmall; a worksheet loaded
// without rows (no type counts): NoTypeTable; a range not wholly inside the
// worksheet's rows and columns: OutsideSheet. Checked in that order.
SelectionCheck CheckSelection(const Selection& selection, const infoPlanilha& sheet, const TypeCounts& counts);

// The user's message for a refused selection; empty for Ok.
std::wstring SelectionMessage(const SelectionCheck& check, const Selection& selection, const infoPlanilha& sheet);
