#include "modelfile/sheetio/sheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modelfile/sheetio/error.h"
#include "modelfile/sheetio/textCodec.h"

namespace sheetio {

namespace {

// Longest text a cell may hold (Excel's limit, also the writing library's).
constexpr std::size_t kMaxTextBytes = 32767;

bool fitsInt32(double value)
{
    return value >= static_cast<double>(std::numeric_limits<std::int32_t>::min())
        && value <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

// A number's kind by its value: whole numbers within int32 are whole.
int numberKind(double value)
{
    return std::trunc(value) == value && fitsInt32(value) ? 1 : 2;
}

std::string sheetCell(const std::string& sheet, std::uint32_t row, std::uint32_t col)
{
    if (row >= 1 && row <= codec::kMaxRow && col >= 1 && col <= codec::kMaxCol) {
        return "célula " + codec::cellName(row, col) + " da planilha \"" + sheet + "\"";
    }
    return "linha " + std::to_string(row) + ", coluna " + std::to_string(col) + " da planilha \"" + sheet
        + "\"";
}

} // namespace

Sheet::Sheet(std::string name)
    : m_name(std::move(name))
{
}

void Sheet::checkAddress(std::uint32_t row, std::uint32_t col) const
{
    if (row < 1 || row > codec::kMaxRow || col < 1 || col > codec::kMaxCol) {
        throw Error(Error::Kind::InvalidArgument,
            "Endereço de célula fora dos limites (1 a 1.048.576 linhas, 1 a 16.384 colunas): "
                + sheetCell(m_name, row, col) + ".");
    }
}

void Sheet::checkColumns(std::uint32_t c1, std::uint32_t c2) const
{
    checkAddress(1, c1);
    checkAddress(1, c2);
    if (c1 > c2) {
        throw Error(Error::Kind::InvalidArgument,
            "Intervalo de colunas invertido (" + codec::columnName(c1) + ":" + codec::columnName(c2)
                + ") na planilha \"" + m_name + "\".");
    }
}

Cell& Sheet::slot(std::uint32_t row, std::uint32_t col, StyleId style)
{
    Cell& cell = m_cells[key(row, col)];
    cell = Cell{};
    cell.row = row;
    cell.col = col;
    cell.style = style;
    return cell;
}

void Sheet::setInt(std::uint32_t row, std::uint32_t col, std::int32_t value, StyleId style)
{
    checkAddress(row, col);
    Cell& cell = slot(row, col, style);
    cell.type = Cell::Type::Int;
    cell.number = value;
}

void Sheet::setReal(std::uint32_t row, std::uint32_t col, double value, StyleId style)
{
    checkAddress(row, col);
    if (std::isnan(value)) {
        setText(row, col, "NaN", style);
    } else if (std::isinf(value)) {
        setText(row, col, value > 0 ? "Inf" : "-Inf", style);
    } else {
        Cell& cell = slot(row, col, style);
        cell.type = Cell::Type::Real;
        cell.number = value;
    }
}

void Sheet::setText(std::uint32_t row, std::uint32_t col, std::string_view utf8, StyleId style)
{
    checkAddress(row, col);
    std::string text = codec::sanitizeUtf8(utf8);
    if (text.size() > kMaxTextBytes) {
        throw Error(Error::Kind::InvalidArgument,
            "O texto da " + sheetCell(m_name, row, col) + " tem " + std::to_string(text.size())
                + " bytes; o limite é 32.767.");
    }
    Cell& cell = slot(row, col, style);
    if (!text.empty()) {
        cell.type = Cell::Type::Text;
        cell.text = std::move(text);
    }
}

void Sheet::setFormula(std::uint32_t row, std::uint32_t col, std::string_view a1Text,
    std::optional<double> cached, StyleId style)
{
    checkAddress(row, col);
    std::string formula = codec::sanitizeUtf8(a1Text);
    if (formula.empty()) {
        throw Error(Error::Kind::InvalidArgument, "Fórmula vazia na " + sheetCell(m_name, row, col) + ".");
    }
    Cell& cell = slot(row, col, style);
    cell.type = Cell::Type::Formula;
    cell.formula = std::move(formula);
    if (cached && std::isfinite(*cached)) {
        cell.cached = Cell::Type::Real;
        cell.number = *cached;
    }
}

void Sheet::setFormula(std::uint32_t row, std::uint32_t col, std::string_view a1Text,
    std::string_view cachedText, StyleId style)
{
    setFormula(row, col, a1Text, std::nullopt, style);
    std::string text = codec::sanitizeUtf8(cachedText);
    if (text.size() > kMaxTextBytes) {
        clear(row, col);
        throw Error(Error::Kind::InvalidArgument,
            "O resultado da fórmula da " + sheetCell(m_name, row, col) + " passa de 32.767 bytes.");
    }
    Cell& cell = m_cells[key(row, col)];
    if (!text.empty()) {
        cell.cached = Cell::Type::Text;
        cell.text = std::move(text);
    }
}

void Sheet::setStyle(std::uint32_t row, std::uint32_t col, StyleId style)
{
    checkAddress(row, col);
    const auto it = m_cells.find(key(row, col));
    if (it != m_cells.end()) {
        it->second.style = style;
    } else {
        slot(row, col, style);
    }
}

void Sheet::clear(std::uint32_t row, std::uint32_t col)
{
    checkAddress(row, col);
    m_cells.erase(key(row, col));
}

void Sheet::putRead(Cell cell)
{
    m_cells[key(cell.row, cell.col)] = std::move(cell);
}

const Cell* Sheet::find(std::uint32_t row, std::uint32_t col) const
{
    checkAddress(row, col);
    const auto it = m_cells.find(key(row, col));
    return it == m_cells.end() ? nullptr : &it->second;
}

int Sheet::kindCode(std::uint32_t row, std::uint32_t col) const
{
    const Cell* cell = find(row, col);
    if (!cell) return 0;
    Cell::Type type = cell->type;
    if (type == Cell::Type::Formula) {
        if (cell->cached == Cell::Type::Real) return numberKind(cell->number);
        type = cell->cached;
    }
    switch (type) {
    case Cell::Type::Int: return 1;
    case Cell::Type::Real: return 2;
    case Cell::Type::Text: return 7;
    default: return 0;
    }
}

// Empty: 0. Number: truncated toward zero when it fits in int32; beyond that
// the file or the model is damaged. Text: wholly a number (C locale, blanks
// around allowed) that fits, truncated; anything else 0.
std::int32_t Sheet::readInt(std::uint32_t row, std::uint32_t col) const
{
    const Cell* cell = find(row, col);
    if (!cell) return 0;
    const bool isNumber = cell->type == Cell::Type::Int || cell->type == Cell::Type::Real
        || (cell->type == Cell::Type::Formula && cell->cached == Cell::Type::Real);
    const bool isText = cell->type == Cell::Type::Text
        || (cell->type == Cell::Type::Formula && cell->cached == Cell::Type::Text);
    if (isNumber) {
        const double truncated = std::trunc(cell->number);
        if (!fitsInt32(truncated)) {
            throw Error(Error::Kind::Damaged,
                "O valor " + codec::shortestText(cell->number) + " da " + sheetCell(m_name, row, col)
                    + " não cabe em um número inteiro.");
        }
        return static_cast<std::int32_t>(truncated);
    }
    if (isText) {
        const auto value = codec::parseNumber(cell->text);
        if (value && fitsInt32(std::trunc(*value))) return static_cast<std::int32_t>(std::trunc(*value));
    }
    return 0;
}

// Empty: 0.0. Number: as is. The texts "NaN", "Inf" and "-Inf" give the
// non-finite values that setReal stored as them; another text that is wholly
// a number (C locale) gives it; anything else 0.0.
double Sheet::readReal(std::uint32_t row, std::uint32_t col) const
{
    const Cell* cell = find(row, col);
    if (!cell) return 0.0;
    const Cell::Type type = cell->type == Cell::Type::Formula ? cell->cached : cell->type;
    if (type == Cell::Type::Int || type == Cell::Type::Real) return cell->number;
    if (type != Cell::Type::Text) return 0.0;
    if (cell->text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (cell->text == "Inf") return std::numeric_limits<double>::infinity();
    if (cell->text == "-Inf") return -std::numeric_limits<double>::infinity();
    return codec::parseNumber(cell->text).value_or(0.0);
}

// Empty: "". Text: as is. Number: its shortest round-trip text, C locale.
std::string Sheet::readText(std::uint32_t row, std::uint32_t col) const
{
    const Cell* cell = find(row, col);
    if (!cell) return {};
    const Cell::Type type = cell->type == Cell::Type::Formula ? cell->cached : cell->type;
    if (type == Cell::Type::Int || type == Cell::Type::Real) return codec::shortestText(cell->number);
    if (type == Cell::Type::Text) return cell->text;
    return {};
}

std::optional<CellRange> Sheet::usedRange() const
{
    if (m_cells.empty()) return std::nullopt;
    CellRange range;
    range.firstRow = m_cells.begin()->second.row;
    range.lastRow = m_cells.rbegin()->second.row;
    range.firstCol = codec::kMaxCol;
    range.lastCol = 1;
    for (const auto& [k, cell] : m_cells) {
        range.firstCol = std::min(range.firstCol, cell.col);
        range.lastCol = std::max(range.lastCol, cell.col);
    }
    return range;
}

std::vector<const Cell*> Sheet::cells() const
{
    std::vector<const Cell*> out;
    out.reserve(m_cells.size());
    for (const auto& [k, cell] : m_cells) out.push_back(&cell);
    return out;
}

void Sheet::merge(std::uint32_t r1, std::uint32_t c1, std::uint32_t r2, std::uint32_t c2, StyleId style)
{
    checkAddress(r1, c1);
    checkAddress(r2, c2);
    CellRange range{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    const std::string name = codec::cellName(range.firstRow, range.firstCol) + ":"
        + codec::cellName(range.lastRow, range.lastCol);
    if (range.firstRow == range.lastRow && range.firstCol == range.lastCol) {
        throw Error(Error::Kind::InvalidArgument,
            "Não é possível mesclar uma única célula (" + name + ") na planilha \"" + m_name + "\".");
    }
    for (const MergeRange& other : m_merges) {
        const CellRange& o = other.range;
        const bool overlaps = range.firstRow <= o.lastRow && o.firstRow <= range.lastRow
            && range.firstCol <= o.lastCol && o.firstCol <= range.lastCol;
        if (overlaps) {
            throw Error(Error::Kind::InvalidArgument,
                "O intervalo mesclado " + name + " sobrepõe o intervalo "
                    + codec::cellName(o.firstRow, o.firstCol) + ":" + codec::cellName(o.lastRow, o.lastCol)
                    + " na planilha \"" + m_name + "\".");
        }
    }
    m_merges.push_back({range, style});
}

void Sheet::setColumnWidth(std::uint32_t c1, std::uint32_t c2, double width)
{
    checkColumns(c1, c2);
    if (!std::isfinite(width) || width < 0 || width > 255) {
        throw Error(Error::Kind::InvalidArgument,
            "Largura de coluna inválida na planilha \"" + m_name + "\" (0 a 255 caracteres).");
    }
    for (std::uint32_t c = c1; c <= c2; ++c) m_columns[c].width = width;
}

void Sheet::setColumnStyle(std::uint32_t c1, std::uint32_t c2, StyleId style)
{
    checkColumns(c1, c2);
    for (std::uint32_t c = c1; c <= c2; ++c) m_columns[c].style = style;
}

void Sheet::setColumnsHidden(std::uint32_t c1, std::uint32_t c2)
{
    checkColumns(c1, c2);
    for (std::uint32_t c = c1; c <= c2; ++c) m_columns[c].hidden = true;
}

void Sheet::setRowHeight(std::uint32_t row, double points)
{
    checkAddress(row, 1);
    if (!std::isfinite(points) || points < 0 || points > 409) {
        throw Error(Error::Kind::InvalidArgument,
            "Altura inválida da linha " + std::to_string(row) + " na planilha \"" + m_name
                + "\" (0 a 409 pontos).");
    }
    m_rowHeights[row] = points;
}

void Sheet::setDefaultRowHeight(double points)
{
    if (!std::isfinite(points) || points <= 0 || points > 409) {
        throw Error(Error::Kind::InvalidArgument,
            "Altura padrão de linha inválida na planilha \"" + m_name + "\" (0 a 409 pontos).");
    }
    m_defaultRowHeight = points;
}

void Sheet::addChart(const ScatterChart& chart)
{
    checkAddress(chart.row, chart.col);
    const auto badChart = [this](const std::string& why) {
        return Error(Error::Kind::InvalidArgument, "Gráfico inválido na planilha \"" + m_name + "\": " + why + ".");
    };
    if (chart.series.empty()) throw badChart("nenhuma série");
    const auto validScale = [](double scale) { return std::isfinite(scale) && scale > 0 && scale <= 1000; };
    if (!validScale(chart.xScale) || !validScale(chart.yScale)) throw badChart("escala fora dos limites");
    for (const ChartSeries& series : chart.series) {
        for (const ChartRange* range : {&series.x, &series.y}) {
            checkAddress(range->firstRow, range->firstCol);
            checkAddress(range->lastRow, range->lastCol);
            if (range->sheet.empty()) throw badChart("intervalo de dados sem planilha");
            if (range->firstRow > range->lastRow || range->firstCol > range->lastCol) {
                throw badChart("intervalo de dados invertido");
            }
        }
    }
    m_charts.push_back(chart);
}

} // namespace sheetio
