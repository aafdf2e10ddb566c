#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modelfile/sheetio/sheetio.h"

namespace exporting {

struct ReportWriteOptions {
    // Off: no formula carries a result, so whatever a spreadsheet program
    // shows was computed by it.
    bool cacheFormulaResults = true;
    sheetio::WriteOptions write;
};

// The workbook the report and projection exports build, cell by cell, in
// the order of their sheet descriptions: a style is made current and every
// cell written afterwards, on any sheet, takes it. Rows and columns count
// from 1. The workbook stays in memory until Close, so a test reads back
// what a writer built without a file.
class ReportWorkbook {
public:
    using SheetRef = std::size_t;  // 1-based position of the sheet
    using StyleRef = std::size_t;  // handle given by NewStyle

    SheetRef AddWorksheet(std::string_view name);

    // Every call gives its own handle, also for a look made before; equal
    // looks share one style in the file.
    StyleRef NewStyle(const sheetio::Style& style);
    // Makes the style current for every cell written afterwards; before the
    // first call the current style is the default one.
    void ApplyStyle(StyleRef style);

    // An empty text keeps a blank cell with the current style.
    void SetCellText(SheetRef sheet, std::uint32_t row, std::uint32_t col, std::string_view utf8);
    void SetCellInteger(SheetRef sheet, std::uint32_t row, std::uint32_t col, std::int32_t value);
    // NaN and the infinities, which a degenerate fit gives, are written as
    // the formula "=NA()": shown as #N/A and left out of charts.
    void SetCellNumber(SheetRef sheet, std::uint32_t row, std::uint32_t col, double value);
    // A number in the current style with the number format of
    // SignificantFormat, so that a small coefficient shows its digits.
    void SetCellSignificant(SheetRef sheet, std::uint32_t row, std::uint32_t col, double value);
    // A whole number in the current style with the whole-number format.
    void SetCellWhole(SheetRef sheet, std::uint32_t row, std::uint32_t col, std::int32_t value);
    // `a1` is the formula in A1 references with English function names
    // ("=SUM(G5:G10)"); `cached` is the result shown before recalculation.
    void SetCellFormula(SheetRef sheet, std::uint32_t row, std::uint32_t col, std::string_view a1,
                        std::optional<double> cached = {});

    // The block's cells never written take the current style; cells written
    // before or after keep their value and style. The top-left cell is the
    // one shown.
    void MergeCells(SheetRef sheet, std::uint32_t r1, std::uint32_t c1, std::uint32_t r2,
                    std::uint32_t c2);

    void SetColumnWidth(SheetRef sheet, std::uint32_t c1, std::uint32_t c2, double chars);
    void SetColumnStyle(SheetRef sheet, std::uint32_t c1, std::uint32_t c2, StyleRef style);
    // Hidden columns still feed formulas and charts that show hidden data.
    void SetColumnsHidden(SheetRef sheet, std::uint32_t c1, std::uint32_t c2);
    // The columns get, at Finalize, the width of their longest content over
    // all their cells, written before or after this call; an explicit width
    // wins.
    void AutoFitColumns(SheetRef sheet, std::uint32_t c1, std::uint32_t c2);
    // The columns keep their width as the least one and grow, at Finalize,
    // to their longest content, so that no value or caption is cut; a text
    // whose style wraps asks room for its longest word.
    void GrowColumnsToFit(SheetRef sheet, std::uint32_t c1, std::uint32_t c2);
    void SetRowHeight(SheetRef sheet, std::uint32_t row, double points);
    void SetDefaultRowHeight(SheetRef sheet, double points);

    // The chart covers the cells from (r1, c1) to (r2, c2), both included;
    // its own placement and scale are replaced.
    void AddScatterChart(SheetRef sheet, std::uint32_t r1, std::uint32_t c1, std::uint32_t r2,
                         std::uint32_t c2, sheetio::ScatterChart chart);

    // Computes fitted widths and chart sizes; may be called again.
    void Finalize();
    // Finalizes and writes the workbook as xlsx, atomically. Any extension
    // but ".xlsx" is refused before anything is written.
    void Close(const std::filesystem::path& path, const ReportWriteOptions& options = {});

    const sheetio::Workbook& Workbook() const { return m_book; }

    // What a column shows of a cell, in characters, under the number format
    // of the cell's style (empty: General).
    static std::size_t DisplayLength(const sheetio::Cell& cell,
                                     const std::string& numberFormat = {});

private:
    struct PendingChart {
        SheetRef sheet;
        std::size_t index;
        std::uint32_t lastRow;
        std::uint32_t lastCol;
    };

    sheetio::Sheet& SheetAt(SheetRef sheet);
    sheetio::StyleId Current() const { return m_current; }
    void FitColumns();
    void SizeCharts();

    sheetio::Workbook m_book;
    std::vector<sheetio::StyleId> m_styles;  // handle - 1 -> style id
    sheetio::StyleId m_current = 0;
    std::set<std::pair<SheetRef, std::uint32_t>> m_fitted;
    std::set<std::pair<SheetRef, std::uint32_t>> m_explicitWidth;
    std::set<std::pair<SheetRef, std::uint32_t>> m_grown;
    std::vector<PendingChart> m_charts;
};

}  // namespace exporting
