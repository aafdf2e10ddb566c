#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modelfile/sheetio/cell.h"
#include "modelfile/sheetio/chart.h"
#include "modelfile/sheetio/style.h"

namespace sheetio {

// First and last row and column over the cells present (1-based).
struct CellRange {
    std::uint32_t firstRow = 0;
    std::uint32_t firstCol = 0;
    std::uint32_t lastRow = 0;
    std::uint32_t lastCol = 0;

    bool operator==(const CellRange&) const = default;
};

struct MergeRange {
    CellRange range;
    StyleId style = 0;
};

struct ColumnSetting {
    std::optional<double> width; // characters; absent: the default width
    StyleId style = 0;
    bool hidden = false;

    bool operator==(const ColumnSetting&) const = default;
};

// One worksheet: sparse cells addressed by 1-based row and column, plus the
// layout settings that only the writer uses. Every setter validates its
// address (1..1048576 x 1..16384) and throws Error(InvalidArgument) naming
// the sheet and cell before anything is stored.
class Sheet {
public:
    explicit Sheet(std::string name);

    const std::string& name() const { return m_name; }

    void setInt(std::uint32_t row, std::uint32_t col, std::int32_t value, StyleId style = 0);
    // NaN, +inf and -inf are stored as the texts "NaN", "Inf" and "-Inf":
    // a spreadsheet file cannot hold them as numbers.
    void setReal(std::uint32_t row, std::uint32_t col, double value, StyleId style = 0);
    // Invalid UTF-8 is replaced by U+FFFD; an empty text clears the value.
    void setText(std::uint32_t row, std::uint32_t col, std::string_view utf8, StyleId style = 0);
    // `cached` is the result shown until the formula is recalculated; a
    // non-finite number counts as no result.
    void setFormula(std::uint32_t row, std::uint32_t col, std::string_view a1Text,
        std::optional<double> cached, StyleId style = 0);
    void setFormula(std::uint32_t row, std::uint32_t col, std::string_view a1Text,
        std::string_view cachedText, StyleId style = 0);
    void setStyle(std::uint32_t row, std::uint32_t col, StyleId style);
    void clear(std::uint32_t row, std::uint32_t col);

    // 1 whole number, 2 real, 7 text, 0 empty; a formula reports the kind of
    // its cached value.
    int kindCode(std::uint32_t row, std::uint32_t col) const;
    std::int32_t readInt(std::uint32_t row, std::uint32_t col) const;
    double readReal(std::uint32_t row, std::uint32_t col) const;
    std::string readText(std::uint32_t row, std::uint32_t col) const;

    // Whether a cell is stored at the address (a blank with a style counts).
    bool contains(std::uint32_t row, std::uint32_t col) const;

    // Pointers stay valid until the sheet is next changed.
    const Cell* find(std::uint32_t row, std::uint32_t col) const;
    std::optional<CellRange> usedRange() const;
    std::vector<const Cell*> cells() const; // row-major order
    std::size_t cellCount() const;
    // Removes, in one pass, every cell for which `remove` is true.
    void removeCells(const std::function<bool(const Cell&)>& remove);

    // Writer-only settings.
    void merge(std::uint32_t r1, std::uint32_t c1, std::uint32_t r2, std::uint32_t c2, StyleId style = 0);
    void setColumnWidth(std::uint32_t c1, std::uint32_t c2, double width);
    void setColumnStyle(std::uint32_t c1, std::uint32_t c2, StyleId style);
    // Hidden columns keep their cells, which formulas and charts still read.
    void setColumnsHidden(std::uint32_t c1, std::uint32_t c2);
    void setRowHeight(std::uint32_t row, double points);
    void setDefaultRowHeight(double points);
    // Checks that the placement and every range address cells of a sheet;
    // the ranges' sheets are resolved when the workbook is written.
    void addChart(const ScatterChart& chart);

    const std::vector<MergeRange>& merges() const { return m_merges; }
    const std::map<std::uint32_t, ColumnSetting>& columns() const { return m_columns; }
    const std::map<std::uint32_t, double>& rowHeights() const { return m_rowHeights; }
    std::optional<double> defaultRowHeight() const { return m_defaultRowHeight; }
    const std::vector<ScatterChart>& charts() const { return m_charts; }
    // Lets a writer size a chart once the columns and rows are final.
    ScatterChart& chart(std::size_t index) { return m_charts.at(index); }

    // Stores a value read from a file without the setters' conversions.
    void putRead(Cell cell);
    // Room for `count` more values read / cells set, so that a reader or a
    // writer that knows how many it will store never copies them all to grow.
    void reserveRead(std::size_t count);
    void reserveCells(std::size_t count);

private:
    // A value read from a file, as kept until someone asks for its Cell: a
    // number, or a text kept in m_readTexts. A quarter of a Cell's size.
    struct ReadValue {
        std::uint32_t row = 0;
        std::uint32_t col = 0;
        double number = 0.0;
        std::uint32_t text = 0; // index into m_readTexts
        Cell::Type type = Cell::Type::Empty;
    };
    // What the value accessors need of a cell, in either form.
    struct Value {
        Cell::Type type = Cell::Type::Empty; // a formula's cached type
        double number = 0.0;
        const std::string* text = nullptr;
        Cell::Type stored = Cell::Type::Empty;
    };

    void checkAddress(std::uint32_t row, std::uint32_t col) const;
    void checkColumns(std::uint32_t c1, std::uint32_t c2) const;
    Cell& slot(std::uint32_t row, std::uint32_t col, StyleId style);
    Cell& place(Cell cell);
    Cell* lookup(std::uint32_t row, std::uint32_t col) const;
    std::optional<Value> value(std::uint32_t row, std::uint32_t col) const;
    // Every read value becomes a Cell, once, before anything hands out a
    // Cell or changes the sheet.
    void makeCells() const;

    std::string m_name;
    // Cells in row-major order, one per address: a sorted vector rather than
    // a tree, since a model's sheets hold hundreds of thousands of numbers
    // and readers and writers go through them in order. Cells placed out of
    // order wait in the unsorted tail (a later one for the same address
    // replacing an earlier one) until the next lookup sorts them in.
    mutable std::vector<Cell> m_cells;
    mutable std::size_t m_sorted = 0; // leading cells in order, no address twice
    // Values read from a file and not yet made Cells, kept the same way: a
    // model opened is only read through the value accessors, which never
    // need the Cells.
    mutable std::vector<ReadValue> m_read;
    mutable std::size_t m_readSorted = 0;
    mutable std::vector<std::string> m_readTexts;
    std::vector<MergeRange> m_merges;
    std::map<std::uint32_t, ColumnSetting> m_columns;
    std::map<std::uint32_t, double> m_rowHeights;
    std::optional<double> m_defaultRowHeight;
    std::vector<ScatterChart> m_charts;
};

} // namespace sheetio
