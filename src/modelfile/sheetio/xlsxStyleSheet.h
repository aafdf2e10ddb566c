#pragma once

#include <string>
#include <vector>

#include "modelfile/sheetio/workbook.h"

namespace sheetio {

// The styles part of an xlsx: the default format, then one cell format for
// each of `used` in that order (cell format n is used[n - 1]), the fonts,
// fills, borders and number formats they name shared between them.
void AppendStyleSheet(std::string& out, const Workbook& workbook, const std::vector<StyleId>& used);

}  // namespace sheetio
