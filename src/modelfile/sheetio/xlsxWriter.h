#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "modelfile/sheetio/sheetio.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace sheetio {

// Emits a Workbook as xlsx through libxlsxwriter in one go, in an order that
// avoids the library's traps (merges before the cells, one <col> per run of
// equal columns, explicit black, escaped texts), into a temporary file that
// replaces the target only once complete.
//
// There are two writers behind WriteXlsx. Workbooks without charts (every
// model file, most exports) go through XlsxEmitter, which streams the cells
// into the deflate stream and is several times faster on a large model: the
// library keeps a tree node per cell, prints numbers through the locale and
// writes every part to a temporary file before zipping. Workbooks with
// charts (the report workbook) still come here, since the library writes the
// chart and drawing parts; both say the same about cells, styles and layout.
class XlsxWriter {
public:
    XlsxWriter(const Workbook& workbook, const WriteOptions& options);

    void write(const std::filesystem::path& target);

private:
    void emit(const std::string& file);
    void emitSheet(lxw_workbook* book, const Sheet& sheet, const std::vector<lxw_format*>& formats);
    lxw_format* makeFormat(lxw_workbook* book, const Style& style) const;
    void emitChart(lxw_workbook* book, lxw_worksheet* ws, const ScatterChart& chart, const std::string& where) const;
    void checkChartSheets() const;

    const Workbook& m_workbook;
    const WriteOptions& m_options;
};

} // namespace sheetio
