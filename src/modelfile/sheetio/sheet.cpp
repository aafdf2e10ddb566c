/*
 * Holds one worksheet's cells and layout in memory; its setters refuse bad addresses and values.
 * Cells live in one of two vectors: compact read values while a file is being loaded, or full
 * Cells once something asks for a Cell or changes one, with makeCells moving everything from the
 * first to the second. Each vector is a sorted front and an unsorted tail, filled by
 * placeByAddress and put in order by sortByAddress before lookups, counts and listings. The value
 * accessors go through value(), which reads either form without converting. Const calls may thus
 * sort or convert the storage, so threads sharing a sheet need outside locking.
 */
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

// Both limits are exact as doubles. NaN fails the comparisons and so does not fit.
bool fitsInt32(double value)
{
    return value >= static_cast<double>(std::numeric_limits<std::int32_t>::min())
        && value <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

// A number's kind by its value: whole numbers within int32 are whole.
int numberKind(double value)
{
    // 3.0 gives 1 and 2.5 gives 2; 3000000000.0 is whole but beyond int32, so it gives 2 as well.
    return std::trunc(value) == value && fitsInt32(value) ? 1 : 2;
}

// Names a cell for error messages. An address outside the sheet is written as plain row and column
// numbers, because checkAddress calls this with the very addresses it refuses, for which there is
// no cell name.
std::string sheetCell(const std::string& sheet, std::uint32_t row, std::uint32_t col)
{
    if (row >= 1 && row <= codec::kMaxRow && col >= 1 && col <= codec::kMaxCol) {
        return "célula " + codec::cellName(row, col) + " da planilha \"" + sheet + "\"";
    }
    return "linha " + std::to_string(row) + ", coluna " + std::to_string(col) + " da planilha \"" + sheet
        + "\"";
}

// Packs an address so that comparing keys gives row-major order: row 1, column 16384 is 81920,
// below row 2, column 1 at 131073. The column must fit in the low 16 bits or it would spill into
// the row; the sheet's limit of 16384 does.
std::uint64_t addressKey(std::uint32_t row, std::uint32_t col) { return (static_cast<std::uint64_t>(row) << 16) | col; }

template <typename T>
std::uint64_t addressKey(const T& cell)
{
    return addressKey(cell.row, cell.col);
}

} // namespace

Sheet::Sheet(std::string name)
    : m_name(std::move(name))
{
}

// The setters call this before they store, so that a refused address leaves the sheet as it was.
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
    // Row 1 is merely a valid row, so that the address check can be reused for the columns alone.
    checkAddress(1, c1);
    checkAddress(1, c2);
    if (c1 > c2) {
        throw Error(Error::Kind::InvalidArgument,
            "Intervalo de colunas invertido (" + codec::columnName(c1) + ":" + codec::columnName(c2)
                + ") na planilha \"" + m_name + "\".");
    }
}

namespace {

// Writers and readers place cells row by row: the common case appends.
template <typename T>
T& placeByAddress(std::vector<T>& items, std::size_t& sorted, T item)
{
    // The key is taken before the item is moved from.
    const std::uint64_t k = addressKey(item);
    // The front can be searched or extended only while there is no tail. Once one item waits in
    // the tail, later ones join it, even if they are in order or repeat an address, until
    // sortByAddress runs. The returned reference lasts until the vector next grows, is sorted or
    // has items erased.
    if (sorted == items.size()) {
        // Strictly above the last key: an equal key must go on to the search and overwrite that
        // item.
        if (items.empty() || addressKey(items.back()) < k) {
            items.push_back(std::move(item));
            ++sorted;
            return items.back();
        }
        const auto it = std::lower_bound(items.begin(), items.end(), k,
            [](const T& c, std::uint64_t wanted) { return addressKey(c) < wanted; });
        if (it != items.end() && addressKey(*it) == k) {
            *it = std::move(item);
            return *it;
        }
    }
    // sorted is left alone, which is what marks this item as part of the tail.
    items.push_back(std::move(item));
    return items.back();
}

// The unsorted tail merged into the sorted items; of two at one address the
// one placed last stays, as an overwrite would have left it.
template <typename T>
void sortByAddress(std::vector<T>& items, std::size_t& sorted)
{
    // With no tail the front is already in order without duplicates, so repeated lookups cost no
    // sorting.
    if (sorted == items.size()) return;
    const auto byKey = [](const T& a, const T& b) { return addressKey(a) < addressKey(b); };
    const auto middle = items.begin() + static_cast<std::ptrdiff_t>(sorted);
    // Both steps must be stable: items of one address keep the order in which they were placed,
    // and the merge puts those of the front first. The newest is then the last of its group.
    std::stable_sort(middle, items.end(), byKey);
    std::inplace_merge(items.begin(), middle, items.end(), byKey);
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Skips an item when the next has the same address. With keys 1, 3 in front and 2, 3' in
        // the tail, the merge gives 1, 2, 3, 3' and the loop keeps 1, 2, 3'.
        if (i + 1 < items.size() && addressKey(items[i]) == addressKey(items[i + 1])) continue;
        // The test avoids moving an item onto itself, which could empty its strings.
        if (out != i) items[out] = std::move(items[i]);
        ++out;
    }
    items.resize(out);
    sorted = out;
}

// Sorts the tail in first, which may move items, so pointers from earlier calls cannot be kept
// across it. Mixing lookups with placements out of order sorts again each time.
template <typename T>
T* findByAddress(std::vector<T>& items, std::size_t& sorted, std::uint32_t row, std::uint32_t col)
{
    sortByAddress(items, sorted);
    const std::uint64_t k = addressKey(row, col);
    const auto it = std::lower_bound(items.begin(), items.end(), k,
        [](const T& c, std::uint64_t wanted) { return addressKey(c) < wanted; });
    return it != items.end() && addressKey(*it) == k ? &*it : nullptr;
}

} // namespace

Cell& Sheet::place(Cell cell)
{
    // Read values must become Cells first: the two forms may not hold items at once, as the
    // accessors look at m_cells only when m_read is empty.
    makeCells();
    return placeByAddress(m_cells, m_sorted, std::move(cell));
}

void Sheet::makeCells() const
{
    // Beyond cost, this guards the Cells already present: going on with no read values would swap
    // an empty vector over them.
    if (m_read.empty()) return;
    // Built aside and swapped in: memory running out half-way leaves the
    // values as they were. Read values only exist while there are no Cells.
    sortByAddress(m_read, m_readSorted);
    std::vector<Cell> cells;
    cells.reserve(m_read.size());
    for (const ReadValue& value : m_read) {
        Cell& cell = cells.emplace_back();
        cell.row = value.row;
        cell.col = value.col;
        cell.type = value.type;
        cell.number = value.number;
        // Copied, not moved, so that a failed allocation further on still finds the texts in
        // m_readTexts.
        if (value.type == Cell::Type::Text) cell.text = m_readTexts[value.text];
    }
    m_cells.swap(cells);
    // The read values were sorted and freed of duplicates above, so the new Cells form a front
    // with no tail.
    m_sorted = m_cells.size();
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<ReadValue>().swap(m_read);
    std::vector<std::string>().swap(m_readTexts);
    m_readSorted = 0;
}

Cell* Sheet::lookup(std::uint32_t row, std::uint32_t col) const
{
    makeCells();
    return findByAddress(m_cells, m_sorted, row, col);
}

// The common path of the value accessors, which spares a sheet that is only read the conversion to
// Cells. The text pointer refers into the sheet's own storage and must be used before the sheet
// changes or makeCells runs.
std::optional<Sheet::Value> Sheet::value(std::uint32_t row, std::uint32_t col) const
{
    checkAddress(row, col);
    if (!m_read.empty()) {
        const ReadValue* read = findByAddress(m_read, m_readSorted, row, col);
        if (!read) return std::nullopt;
        return Value{read->type, read->number, read->type == Cell::Type::Text ? &m_readTexts[read->text] : nullptr,
            read->type};
    }
    const Cell* cell = findByAddress(m_cells, m_sorted, row, col);
    if (!cell) return std::nullopt;
    // A formula answers with the type of its cached result, while stored still tells that it is a
    // formula; kindCode needs both.
    return Value{cell->type == Cell::Type::Formula ? cell->cached : cell->type, cell->number, &cell->text, cell->type};
}

// Starts from a new Cell, so setting a value drops the former text, formula, cached result and
// style together. The reference must be filled in before the next placement.
Cell& Sheet::slot(std::uint32_t row, std::uint32_t col, StyleId style)
{
    Cell cell;
    cell.row = row;
    cell.col = col;
    cell.style = style;
    return place(std::move(cell));
}

void Sheet::setInt(std::uint32_t row, std::uint32_t col, std::int32_t value, StyleId style)
{
    checkAddress(row, col);
    Cell& cell = slot(row, col, style);
    cell.type = Cell::Type::Int;
    // A double holds each int32 exactly, so nothing is lost in the shared number field.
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
    // The size is checked on the cleaned text, since that is what gets stored, and before slot, so
    // a text that is too long leaves the earlier cell in place.
    if (text.size() > kMaxTextBytes) {
        throw Error(Error::Kind::InvalidArgument,
            "O texto da " + sheetCell(m_name, row, col) + " tem " + std::to_string(text.size())
                + " bytes; o limite é 32.767.");
    }
    Cell& cell = slot(row, col, style);
    // An empty text still leaves a cell that carries the style, and contains() reports it.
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
    // Without a finite result the cell keeps the formula alone, and its number is not set.
    if (cached && std::isfinite(*cached)) {
        cell.cached = Cell::Type::Real;
        cell.number = *cached;
    }
}

void Sheet::setFormula(std::uint32_t row, std::uint32_t col, std::string_view a1Text,
    std::string_view cachedText, StyleId style)
{
    // The other overload checks the address and the formula and stores the cell without a result;
    // the text is added below.
    setFormula(row, col, a1Text, std::nullopt, style);
    std::string text = codec::sanitizeUtf8(cachedText);
    if (text.size() > kMaxTextBytes) {
        clear(row, col);
        throw Error(Error::Kind::InvalidArgument,
            "O resultado da fórmula da " + sheetCell(m_name, row, col) + " passa de 32.767 bytes.");
    }
    // Looked up again because the call above returns no reference. The cell was just placed, so
    // the pointer is not null.
    Cell& cell = *lookup(row, col);
    if (!text.empty()) {
        cell.cached = Cell::Type::Text;
        cell.text = std::move(text);
    }
}

void Sheet::setStyle(std::uint32_t row, std::uint32_t col, StyleId style)
{
    checkAddress(row, col);
    // An existing cell keeps its value and only changes style; slot would replace it whole. An
    // empty address gets a blank cell to hold the style.
    if (Cell* cell = lookup(row, col)) {
        cell->style = style;
    } else {
        slot(row, col, style);
    }
}

void Sheet::clear(std::uint32_t row, std::uint32_t col)
{
    checkAddress(row, col);
    if (const Cell* cell = lookup(row, col)) {
        // lookup has sorted the vector, so the pointer's distance from data() is the cell's index
        // and the front covers all items. Lowering m_sorted by one keeps it so.
        m_cells.erase(m_cells.begin() + (cell - m_cells.data()));
        --m_sorted;
    }
}

void Sheet::removeCells(const std::function<bool(const Cell&)>& remove)
{
    makeCells();
    // Merged first so that the callback does not see a cell that a later one has replaced.
    // remove_if keeps the order of those that stay, so the result is still sorted. The callback
    // must not use the sheet, whose cells are being moved meanwhile.
    sortByAddress(m_cells, m_sorted);
    m_cells.erase(std::remove_if(m_cells.begin(), m_cells.end(), remove), m_cells.end());
    m_sorted = m_cells.size();
}

// Plain values go to the compact form while the sheet has no Cells.
void Sheet::putRead(Cell cell)
{
    const bool plain = cell.type == Cell::Type::Int || cell.type == Cell::Type::Real || cell.type == Cell::Type::Text;
    // The compact form has no room for a style, a formula or a cached result. The first value that
    // needs one goes through place, which turns the values read so far into Cells, and later
    // values follow as Cells.
    if (m_cells.empty() && plain && cell.style == 0 && cell.formula.empty() && cell.cached == Cell::Type::Empty) {
        ReadValue value;
        value.row = cell.row;
        value.col = cell.col;
        value.type = cell.type;
        value.number = cell.number;
        if (cell.type == Cell::Type::Text) {
            // An index and not a pointer, because m_readTexts moves its strings as it grows. A
            // replaced value leaves its text there unused until makeCells frees them.
            value.text = static_cast<std::uint32_t>(m_readTexts.size());
            m_readTexts.push_back(std::move(cell.text));
        }
        placeByAddress(m_read, m_readSorted, value);
        return;
    }
    place(std::move(cell));
}

void Sheet::reserveRead(std::size_t count)
{
    // Does nothing once there are Cells, since putRead then no longer fills m_read.
    if (m_cells.empty()) m_read.reserve(m_read.size() + count);
}

void Sheet::reserveCells(std::size_t count)
{
    // Converted before reserving: makeCells swaps in a vector of its own, and room reserved
    // earlier would be lost with the old one.
    makeCells();
    m_cells.reserve(m_cells.size() + count);
}

std::size_t Sheet::cellCount() const
{
    if (!m_read.empty()) {
        // The tail may repeat an address, so the plain size can be too high. Placing B1, A1 and B1
        // again holds three items until sorting leaves two.
        sortByAddress(m_read, m_readSorted);
        return m_read.size();
    }
    sortByAddress(m_cells, m_sorted);
    return m_cells.size();
}

bool Sheet::contains(std::uint32_t row, std::uint32_t col) const
{
    return value(row, col).has_value();
}

const Cell* Sheet::find(std::uint32_t row, std::uint32_t col) const
{
    checkAddress(row, col);
    // Hands out a real Cell and so converts the whole sheet; contains() and the read methods avoid
    // that cost.
    return lookup(row, col);
}

int Sheet::kindCode(std::uint32_t row, std::uint32_t col) const
{
    const auto cell = value(row, col);
    if (!cell) return 0;
    // setFormula marks each cached number as Real, so the kind comes from the value: a result of
    // 3.0 gives 1. A plain Real cell holding 3.0 gives 2.
    if (cell->stored == Cell::Type::Formula && cell->type == Cell::Type::Real) return numberKind(cell->number);
    switch (cell->type) {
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
    const auto cell = value(row, col);
    if (!cell) return 0;
    if (cell->type == Cell::Type::Int || cell->type == Cell::Type::Real) {
        const double truncated = std::trunc(cell->number);
        // Truncated before the check, so 2147483647.5 is accepted as 2147483647. NaN and
        // infinities fail the check and count as damage.
        if (!fitsInt32(truncated)) {
            throw Error(Error::Kind::Damaged,
                "O valor " + codec::shortestText(cell->number) + " da " + sheetCell(m_name, row, col)
                    + " não cabe em um número inteiro.");
        }
        return static_cast<std::int32_t>(truncated);
    }
    if (cell->type == Cell::Type::Text) {
        const auto number = codec::parseNumber(*cell->text);
        // A text out of range falls through to 0 instead of throwing, unlike a number.
        if (number && fitsInt32(std::trunc(*number))) return static_cast<std::int32_t>(std::trunc(*number));
    }
    return 0;
}

// Empty: 0.0. Number: as is. The texts "NaN", "Inf" and "-Inf" give the
// non-finite values that setReal stored as them; another text that is wholly
// a number (C locale) gives it; anything else 0.0.
double Sheet::readReal(std::uint32_t row, std::uint32_t col) const
{
    const auto cell = value(row, col);
    if (!cell) return 0.0;
    if (cell->type == Cell::Type::Int || cell->type == Cell::Type::Real) return cell->number;
    if (cell->type != Cell::Type::Text) return 0.0;
    const std::string& text = *cell->text;
    // These three spellings are matched exactly as setReal writes them, before the general number
    // parsing.
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Inf") return std::numeric_limits<double>::infinity();
    if (text == "-Inf") return -std::numeric_limits<double>::infinity();
    return codec::parseNumber(text).value_or(0.0);
}

// Empty: "". Text: as is. Number: its shortest round-trip text, C locale.
std::string Sheet::readText(std::uint32_t row, std::uint32_t col) const
{
    const auto cell = value(row, col);
    if (!cell) return {};
    if (cell->type == Cell::Type::Int || cell->type == Cell::Type::Real) return codec::shortestText(cell->number);
    if (cell->type == Cell::Type::Text) return *cell->text;
    return {};
}

std::optional<CellRange> Sheet::usedRange() const
{
    // Works on either form, as both have row and col. The items must be sorted: the first and last
    // rows come from the ends, but columns need the full pass.
    const auto over = [](const auto& items) -> std::optional<CellRange> {
        if (items.empty()) return std::nullopt;
        CellRange range;
        range.firstRow = items.front().row;
        range.lastRow = items.back().row;
        // Starts inverted so that the first item sets both ends. Cells E1 and B3 give rows 1 to 3
        // and columns 2 to 5.
        range.firstCol = codec::kMaxCol;
        range.lastCol = 1;
        for (const auto& cell : items) {
            range.firstCol = std::min(range.firstCol, cell.col);
            range.lastCol = std::max(range.lastCol, cell.col);
        }
        return range;
    };
    if (!m_read.empty()) {
        sortByAddress(m_read, m_readSorted);
        return over(m_read);
    }
    sortByAddress(m_cells, m_sorted);
    return over(m_cells);
}

std::vector<const Cell*> Sheet::cells() const
{
    makeCells();
    sortByAddress(m_cells, m_sorted);
    std::vector<const Cell*> out;
    out.reserve(m_cells.size());
    for (const Cell& cell : m_cells) out.push_back(&cell);
    return out;
}

void Sheet::merge(std::uint32_t r1, std::uint32_t c1, std::uint32_t r2, std::uint32_t c2, StyleId style)
{
    checkAddress(r1, c1);
    checkAddress(r2, c2);
    // The corners may come in any order: C3 and A1 give A1:C3, and the tests below rely on first
    // <= last.
    CellRange range{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    const std::string name = codec::cellName(range.firstRow, range.firstCol) + ":"
        + codec::cellName(range.lastRow, range.lastCol);
    if (range.firstRow == range.lastRow && range.firstCol == range.lastCol) {
        throw Error(Error::Kind::InvalidArgument,
            "Não é possível mesclar uma única célula (" + name + ") na planilha \"" + m_name + "\".");
    }
    for (const MergeRange& other : m_merges) {
        const CellRange& o = other.range;
        // Two ranges overlap when they share both a row and a column. B2:C3 and C3:D4 share C3;
        // A1:B1 and C1:D1 only touch, since 2 < 3.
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
    // isfinite catches NaN, which would pass both comparisons.
    if (!std::isfinite(width) || width < 0 || width > 255) {
        throw Error(Error::Kind::InvalidArgument,
            "Largura de coluna inválida na planilha \"" + m_name + "\" (0 a 255 caracteres).");
    }
    // Each column has its own entry, created at first use, so width, style and hidden can be set
    // by separate calls over different spans without undoing each other.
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
    // Column 1 is merely a valid column, as only the row matters here.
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
    // Builds the Error for the caller to throw, so that each reason is worded with the sheet's
    // name.
    const auto badChart = [this](const std::string& why) {
        return Error(Error::Kind::InvalidArgument, "Gráfico inválido na planilha \"" + m_name + "\": " + why + ".");
    };
    if (chart.series.empty()) throw badChart("nenhuma série");
    const auto validScale = [](double scale) { return std::isfinite(scale) && scale > 0 && scale <= 1000; };
    if (!validScale(chart.xScale) || !validScale(chart.yScale)) throw badChart("escala fora dos limites");
    for (const ChartSeries& series : chart.series) {
        for (const ChartRange* range : {&series.x, &series.y}) {
            // Both corners are checked against the sheet's limits before their order is compared.
            // The ranges may name another sheet, whose existence is not checked here.
            checkAddress(range->firstRow, range->firstCol);
            checkAddress(range->lastRow, range->lastCol);
            if (range->sheet.empty()) throw badChart("intervalo de dados sem planilha");
            if (range->firstRow > range->lastRow || range->firstCol > range->lastCol) {
                throw badChart("intervalo de dados invertido");
            }
        }
    }
    // Stored last, so a chart refused at any series leaves the list unchanged.
    m_charts.push_back(chart);
}

} // namespace sheetio
