/*
 * Wraps a sheetio workbook for the sheet writers and settles fitted column widths and chart sizes
 * only when the file is written. AddWorksheet and NewStyle hand out handles counted from 1;
 * ApplyStyle chooses the style that later cell writes and merges use until it is called again. Fit
 * requests and chart areas are only noted while sheets are filled, since both depend on content
 * still to come. Close checks the extension, runs Finalize, which fits columns and then scales
 * charts, and writes the .xlsx with or without cached formula results.
 */
#include "export/ReportWorkbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "export/CellNumberFormat.h"
#include "modelfile/sheetio/textCodec.h"

namespace exporting {

namespace {
// Named after the file: the target's other sources share one unity batch.
namespace report_workbook {

// Excel's default column width in characters, which fitted columns never go
// below, and its largest.
constexpr double kDefaultColumnWidth = 8.43;
constexpr double kMaxColumnWidth = 255.0;
constexpr double kDefaultRowPoints = 15.0;
// libxlsxwriter's chart size before scaling.
constexpr double kChartDefaultWidthPx = 480.0;
constexpr double kChartDefaultHeightPx = 288.0;

// Pixels of a column of `chars` width and of a row of `points` height, by
// the rules the writing library positions objects with (7 px per digit plus
// 5 px padding; 96 dpi rows).
std::uint32_t reportColumnPixels(double chars)
{
    if (chars <= 0)
        return 0;
    // Widths below 1 scale by 12 pixels, which meets the other branch at 1, where 7 + 5 = 12. Half
    // a character gives 6.
    if (chars < 1)
        return static_cast<std::uint32_t>(chars * 12 + 0.5);
    // For the default 8.43: 59.01 + 0.5 truncates to 59, and 5 more makes 64 pixels.
    return static_cast<std::uint32_t>(chars * 7 + 0.5) + 5;
}

std::uint32_t reportRowPixels(double points)
{
    // Truncates instead of rounding: 15 points give 20 pixels, 14 points give 18.
    return static_cast<std::uint32_t>(4.0 * points / 3.0);
}

bool inMerge(const sheetio::Sheet& sheet, std::uint32_t row, std::uint32_t col)
{
    for (const sheetio::MergeRange& m : sheet.merges()) {
        const sheetio::CellRange& r = m.range;
        if (row >= r.firstRow && row <= r.lastRow && col >= r.firstCol && col <= r.lastCol)
            return true;
    }
    return false;
}

std::size_t longestLine(std::string_view text)
{
    std::size_t longest = 0;
    while (true) {
        // On the last line end is npos and substr takes all that remains. "ab\r\nabcd" gives 4,
        // the \r being dropped before counting. Code points are counted, not bytes, so an accented
        // letter does not count double.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        longest = std::max(longest, sheetio::codec::codePointCount(line));
        if (end == std::string_view::npos)
            return longest;
        text.remove_prefix(end + 1);
    }
}

std::size_t longestWord(std::string_view text)
{
    // Adjacent separators produce empty words, which count 0. "Área total" gives 5, the length of
    // its second word.
    std::size_t longest = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of(" \t\r\n");
        longest = std::max(longest, sheetio::codec::codePointCount(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return longest;
}

}  // namespace report_workbook
}  // namespace

ReportWorkbook::SheetRef ReportWorkbook::AddWorksheet(std::string_view name)
{
    m_book.addSheet(name);
    // The count after adding is the new sheet's number, so the first is 1 and the 0 in a fresh
    // ReportSheets names no sheet.
    return m_book.sheetCount();
}

ReportWorkbook::StyleRef ReportWorkbook::NewStyle(const sheetio::Style& style)
{
    // m_styles keeps the workbook's own style index; the handle is its position there plus 1,
    // undone by the style - 1 lookups.
    m_styles.push_back(m_book.addStyle(style));
    return m_styles.size();
}

void ReportWorkbook::ApplyStyle(StyleRef style)
{
    // Handle 0, the default in ReportStyles, is refused here, so a style that was never made
    // raises an error instead of reading before the start of m_styles.
    if (style < 1 || style > m_styles.size()) {
        throw sheetio::Error(sheetio::Error::Kind::InvalidArgument,
                             "Estilo inexistente (" + std::to_string(style) + ") no relatório.");
    }
    m_current = m_styles[style - 1];
}

sheetio::Sheet& ReportWorkbook::SheetAt(SheetRef sheet)
{
    return m_book.sheet(sheet);
}

void ReportWorkbook::SetCellText(SheetRef sheet, std::uint32_t row, std::uint32_t col,
                                 std::string_view utf8)
{
    SheetAt(sheet).setText(row, col, utf8, Current());
}

void ReportWorkbook::SetCellInteger(SheetRef sheet, std::uint32_t row, std::uint32_t col,
                                    std::int32_t value)
{
    SheetAt(sheet).setInt(row, col, value, Current());
}

void ReportWorkbook::SetCellNumber(SheetRef sheet, std::uint32_t row, std::uint32_t col,
                                   double value)
{
    // A cell cannot hold NaN or infinity as a number, so such a value becomes the formula =NA(),
    // which shows #N/A once calculated.
    if (std::isfinite(value)) {
        SheetAt(sheet).setReal(row, col, value, Current());
    } else {
        SheetAt(sheet).setFormula(row, col, "=NA()", std::nullopt, Current());
    }
}

void ReportWorkbook::SetCellSignificant(SheetRef sheet, std::uint32_t row, std::uint32_t col,
                                        double value)
{
    if (!std::isfinite(value)) {
        SetCellNumber(sheet, row, col, value);
        return;
    }
    // Copies the current look and changes only its number format, so borders and fill stay and the
    // style in force is untouched for the next cell.
    sheetio::Style look = m_book.style(Current());
    look.numberFormat = SignificantFormat(value);
    SheetAt(sheet).setReal(row, col, value, m_book.addStyle(look));
}

void ReportWorkbook::SetCellWhole(SheetRef sheet, std::uint32_t row, std::uint32_t col,
                                  std::int32_t value)
{
    sheetio::Style look = m_book.style(Current());
    look.numberFormat = DecimalFormat(0);
    SheetAt(sheet).setInt(row, col, value, m_book.addStyle(look));
}

void ReportWorkbook::SetCellFormula(SheetRef sheet, std::uint32_t row, std::uint32_t col,
                                    std::string_view a1, std::optional<double> cached)
{
    SheetAt(sheet).setFormula(row, col, a1, cached, Current());
}

void ReportWorkbook::MergeCells(SheetRef sheet, std::uint32_t r1, std::uint32_t c1,
                                std::uint32_t r2, std::uint32_t c2)
{
    SheetAt(sheet).merge(r1, c1, r2, c2, Current());
}

void ReportWorkbook::SetColumnWidth(SheetRef sheet, std::uint32_t c1, std::uint32_t c2,
                                    double chars)
{
    SheetAt(sheet).setColumnWidth(c1, c2, chars);
    // Noted so that FitColumns leaves these columns alone unless GrowColumnsToFit also names them;
    // the order of those calls does not matter.
    for (std::uint32_t c = c1; c <= c2; ++c)
        m_explicitWidth.insert({sheet, c});
}

void ReportWorkbook::SetColumnsHidden(SheetRef sheet, std::uint32_t c1, std::uint32_t c2)
{
    SheetAt(sheet).setColumnsHidden(c1, c2);
}

void ReportWorkbook::SetColumnStyle(SheetRef sheet, std::uint32_t c1, std::uint32_t c2,
                                    StyleRef style)
{
    if (style < 1 || style > m_styles.size()) {
        throw sheetio::Error(sheetio::Error::Kind::InvalidArgument,
                             "Estilo inexistente (" + std::to_string(style) + ") no relatório.");
    }
    SheetAt(sheet).setColumnStyle(c1, c2, m_styles[style - 1]);
}

void ReportWorkbook::AutoFitColumns(SheetRef sheet, std::uint32_t c1, std::uint32_t c2)
{
    // The range is checked by the sheet, which keeps nothing for it yet.
    const sheetio::Sheet& target = SheetAt(sheet);
    if (c1 < 1 || c2 > sheetio::codec::kMaxCol || c1 > c2) {
        throw sheetio::Error(
            sheetio::Error::Kind::InvalidArgument,
            "Intervalo de colunas inválido para o ajuste de largura na planilha \"" +
                target.name() + "\".");
    }
    // Only a request: widths are computed in FitColumns, so cells written after this call count
    // too.
    for (std::uint32_t c = c1; c <= c2; ++c)
        m_fitted.insert({sheet, c});
}

void ReportWorkbook::GrowColumnsToFit(SheetRef sheet, std::uint32_t c1, std::uint32_t c2)
{
    AutoFitColumns(sheet, c1, c2);
    // Being in both sets makes a width given through SetColumnWidth the lower limit instead of the
    // final word.
    for (std::uint32_t c = c1; c <= c2; ++c)
        m_grown.insert({sheet, c});
}

void ReportWorkbook::SetRowHeight(SheetRef sheet, std::uint32_t row, double points)
{
    SheetAt(sheet).setRowHeight(row, points);
}

void ReportWorkbook::SetDefaultRowHeight(SheetRef sheet, double points)
{
    SheetAt(sheet).setDefaultRowHeight(points);
}

void ReportWorkbook::AddScatterChart(SheetRef sheet, std::uint32_t r1, std::uint32_t c1,
                                     std::uint32_t r2, std::uint32_t c2,
                                     sheetio::ScatterChart chart)
{
    sheetio::Sheet& target = SheetAt(sheet);
    if (r2 < r1 || c2 < c1 || r2 > sheetio::codec::kMaxRow || c2 > sheetio::codec::kMaxCol) {
        throw sheetio::Error(sheetio::Error::Kind::InvalidArgument,
                             "Área inválida para o gráfico na planilha \"" + target.name() + "\".");
    }
    chart.row = r1;
    chart.col = c1;
    chart.xScale = 1.0;
    chart.yScale = 1.0;
    target.addChart(chart);
    // The chart itself keeps only its top-left cell; the bottom-right one is noted here with the
    // chart's index, for SizeCharts to scale it once the column widths are final.
    m_charts.push_back({sheet, target.charts().size() - 1, r2, c2});
}

std::size_t ReportWorkbook::DisplayLength(const sheetio::Cell& cell,
                                          const std::string& numberFormat)
{
    using Type = sheetio::Cell::Type;
    switch (cell.type) {
    case Type::Empty:
        return 0;
    case Type::Int:
    case Type::Real:
        return ShownLength(cell.number, numberFormat);
    case Type::Text:
        return report_workbook::longestLine(cell.text);
    case Type::Formula:
        if (cell.cached == Type::Real)
            return ShownLength(cell.number, numberFormat);
        if (cell.cached == Type::Text)
            return report_workbook::longestLine(cell.text);
        // A formula without a cached result, such as the =NA() cells, adds nothing to the width.
        return 0;
    }
    return 0;
}

void ReportWorkbook::FitColumns()
{
    std::map<std::pair<SheetRef, std::uint32_t>, std::size_t> longest;
    for (const auto& key : m_fitted) {
        // A column with an explicit width is fitted only if it may grow. The zero entry also keeps
        // an empty column in the map, so it still gets a width.
        if (!m_explicitWidth.count(key) || m_grown.count(key))
            longest[key] = 0;
    }
    if (longest.empty())
        return;
    for (SheetRef s = 1; s <= m_book.sheetCount(); ++s) {
        const sheetio::Sheet& sheet = m_book.sheet(s);
        for (const sheetio::Cell* cell : sheet.cells()) {
            const auto it = longest.find({s, cell->col});
            // Text in a merged range can spread over several columns, so it must not widen the one
            // it starts in.
            if (it == longest.end() || report_workbook::inMerge(sheet, cell->row, cell->col))
                continue;
            const sheetio::Style& look = m_book.style(cell->style);
            std::size_t chars = DisplayLength(*cell, look.numberFormat);
            // In a column laid out with a width of its own, a text that wraps
            // was meant to: it needs room for its longest word only.
            if (look.wrap && cell->type == sheetio::Cell::Type::Text && m_grown.count(it->first))
                chars = report_workbook::longestWord(cell->text);
            it->second = std::max(it->second, chars);
        }
    }
    for (const auto& [key, chars] : longest) {
        sheetio::Sheet& sheet = m_book.sheet(key.first);
        double least = report_workbook::kDefaultColumnWidth;
        if (m_grown.count(key)) {
            const auto given = sheet.columns().find(key.second);
            if (given != sheet.columns().end() && given->second.width)
                least = *given->second.width;
        }
        // One character of margin, then the limits: 20 characters give 21, an empty column gives
        // 8.43, a growing column given 30 stays at 30 for those 20 characters, and 400 characters
        // stop at 255.
        const double width = std::min(std::max(static_cast<double>(chars) + 1.0, least),
                                      report_workbook::kMaxColumnWidth);
        sheet.setColumnWidth(key.second, key.second, width);
    }
}

void ReportWorkbook::SizeCharts()
{
    for (const PendingChart& pending : m_charts) {
        sheetio::Sheet& sheet = m_book.sheet(pending.sheet);
        sheetio::ScatterChart& chart = sheet.chart(pending.index);
        double widthPx = 0;
        for (std::uint32_t c = chart.col; c <= pending.lastCol; ++c) {
            const auto it = sheet.columns().find(c);
            // A hidden column takes no room under the chart.
            if (it != sheet.columns().end() && it->second.hidden)
                continue;
            const double chars = it != sheet.columns().end() && it->second.width
                                     ? *it->second.width
                                     : report_workbook::kDefaultColumnWidth;
            widthPx += report_workbook::reportColumnPixels(chars);
        }
        // Rows without a height of their own take the sheet's default, or 15 points, 20 pixels, if
        // it has none.
        const double defaultRow =
            sheet.defaultRowHeight().value_or(report_workbook::kDefaultRowPoints);
        double heightPx = 0;
        for (std::uint32_t r = chart.row; r <= pending.lastRow; ++r) {
            const auto it = sheet.rowHeights().find(r);
            heightPx += report_workbook::reportRowPixels(
                it != sheet.rowHeights().end() ? it->second : defaultRow);
        }
        // Ten default columns make 640 pixels, so xScale is 640 / 480, about 1.33. The floor of 1
        // pixel keeps the scale above zero when every column under the chart is hidden.
        chart.xScale = std::max(widthPx, 1.0) / report_workbook::kChartDefaultWidthPx;
        chart.yScale = std::max(heightPx, 1.0) / report_workbook::kChartDefaultHeightPx;
    }
}

void ReportWorkbook::Finalize()
{
    // Widths first: SizeCharts adds up the column widths that FitColumns has just set.
    FitColumns();
    SizeCharts();
}

void ReportWorkbook::Close(const std::filesystem::path& path, const ReportWriteOptions& options)
{
    // Lower-cased so that .XLSX passes too, and checked before Finalize, so a refused path leaves
    // the workbook as it was.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (extension != ".xlsx") {
        throw sheetio::Error(
            sheetio::Error::Kind::InvalidArgument,
            "Os relatórios são gravados somente no formato .xlsx: " + path.string() + ".");
    }
    Finalize();
    if (options.cacheFormulaResults) {
        sheetio::WriteXlsx(m_book, path, options.write);
        return;
    }
    // Works on a copy so that m_book keeps its cached results, and so that the loop replaces cells
    // in one workbook while walking the cells of the other.
    sheetio::Workbook uncached = m_book;
    for (std::size_t s = 1; s <= uncached.sheetCount(); ++s) {
        sheetio::Sheet& sheet = uncached.sheet(s);
        for (const sheetio::Cell* cell : m_book.sheet(s).cells()) {
            if (cell->type == sheetio::Cell::Type::Formula) {
                // Same formula and style but no result, so the value has to be calculated by the
                // program that opens the file.
                sheet.setFormula(cell->row, cell->col, cell->formula, std::nullopt, cell->style);
            }
        }
    }
    sheetio::WriteXlsx(uncached, path, options.write);
}

}  // namespace exporting
