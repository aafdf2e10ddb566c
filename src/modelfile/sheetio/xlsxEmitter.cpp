/*
 * Writes a workbook as an .xlsx package, one XML part after another, into a zip file. Write drives
 * it: Plan first settles which cells and merged blanks of each sheet make XML and within which
 * bounds, then the parts follow. Sheets come before shared strings and styles, because writing the
 * cells is what hands out string and format indexes, and those two parts list the result. Parts
 * share one text buffer, which BeginPart starts, Flush passes on to the zip and EndPart empties.
 * Contents that cannot be written throw EmitFault.
 */
#include "modelfile/sheetio/xlsxEmitter.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "modelfile/sheetio/textCodec.h"
#include "modelfile/sheetio/xlsxStyleSheet.h"
#include "modelfile/sheetio/xlsxTheme.h"
#include "modelfile/sheetio/xmlText.h"
#include "modelfile/sheetio/zipStreamWriter.h"

namespace sheetio {

namespace {

// Flushed into the deflate stream whenever this much XML is waiting.
constexpr std::size_t kChunkBytes = 64 * 1024;
// Excel's own figures, which the conversions below start from.
constexpr double kDefaultColumnWidth = 8.43;
constexpr double kDefaultRowHeight = 15.0;
// A text cell holds at most this many characters.
constexpr std::size_t kMaxTextChars = 32767;
// Formatted blanks of merged blocks, over the whole sheet: a merge of a
// whole sheet would otherwise ask for billions.
constexpr std::size_t kMaxMergeBlanks = 20'000'000;

constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A failure of the workbook's contents, with its reason for the trace log.
struct EmitFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The written width of a column of `characters` characters, as Excel keeps
// it: whole pixels of a 7-pixel digit plus 5 pixels of padding, in 1/256ths
// of a digit.
double FileColumnWidth(double characters)
{
    constexpr double digit = 7.0;
    constexpr double padding = 5.0;
    // The 0 that WriteCols passes for a hidden column goes through as it is, and a negative width
    // does not reach the unsigned conversions below.
    if (characters <= 0)
        return characters;
    if (characters < 1) {
        // Below one character the padding shrinks with the width: 0.5 gives 6 pixels, then
        // 219/256, about 0.855.
        const auto pixels = static_cast<std::uint16_t>(characters * (digit + padding) + 0.5);
        return static_cast<std::uint16_t>(pixels / digit * 256.0) / 256.0;
    }
    // The default 8.43 gives 59 pixels plus 5, 64 in all; 64 / 7 * 256 is cut to 2340, and 2340 /
    // 256 is 9.140625. A width of 255 gives 1790 pixels and 65462, still within 16 bits.
    const auto pixels =
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(characters * digit + 0.5) + padding);
    return static_cast<std::uint16_t>(pixels / digit * 256.0) / 256.0;
}

// A cell that makes XML: a value, or a blank with a style of its own.
bool Written(const Cell& cell)
{
    // An empty text counts as a blank. Plan drops the cells refused here, so they widen no bounds
    // and open no row.
    switch (cell.type) {
    case Cell::Type::Empty:
        return cell.style != 0;
    case Cell::Type::Text:
        return !cell.text.empty() || cell.style != 0;
    default:
        return true;
    }
}

bool IsBlank(const Cell& cell)
{
    return cell.type == Cell::Type::Empty || (cell.type == Cell::Type::Text && cell.text.empty());
}

}  // namespace

// What Plan settles about one sheet before any of its XML is written. It points at the workbook's
// own cells, so the workbook must stay alive and unchanged until Write returns.
struct XlsxEmitter::SheetPlan {
    // A formatted blank of a merged block.
    struct MergeBlank {
        std::uint32_t row;
        std::uint32_t col;
        StyleId style;
    };

    const Sheet* sheet = nullptr;
    std::vector<const Cell*> cells;  // the written ones, row-major
    std::vector<MergeBlank> blanks;  // row-major
    // Bounds of what the sheet writes (0: none); they open the part.
    std::uint32_t firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;
};

XlsxEmitter::XlsxEmitter(const Workbook& workbook, std::uint64_t limit)
    : m_workbook(workbook), m_limit(limit)
{
}

// Defaulted here, where SheetPlan is a complete type, as destroying m_plans requires.
XlsxEmitter::~XlsxEmitter() = default;

// Runs ahead of all output, because the start of the package already depends on it: the content
// types must know whether there are shared strings, and a sheet's dimension comes before its
// cells.
void XlsxEmitter::Plan()
{
    // A workbook is never written without a sheet.
    static const Sheet kEmpty("Sheet1");
    const std::size_t count = std::max<std::size_t>(m_workbook.sheetCount(), 1);
    m_plans.resize(count);
    for (std::size_t s = 0; s < count; ++s) {
        SheetPlan& plan = m_plans[s];
        // Sheet positions count from 1, plans from 0.
        plan.sheet = m_workbook.sheetCount() ? &m_workbook.sheet(s + 1) : &kEmpty;
        const Sheet& sheet = *plan.sheet;
        // Stretches the bounds. A 0 for row or column leaves that axis alone, so a row height
        // widens rows only and a column style columns only.
        const auto widen = [&plan](std::uint32_t row, std::uint32_t col) {
            if (row) {
                plan.firstRow = plan.firstRow ? std::min(plan.firstRow, row) : row;
                plan.lastRow = std::max(plan.lastRow, row);
            }
            if (col) {
                plan.firstCol = plan.firstCol ? std::min(plan.firstCol, col) : col;
                plan.lastCol = std::max(plan.lastCol, col);
            }
        };
        plan.cells = sheet.cells();
        // Erasing keeps the order of the remaining cells, which WriteSheet's walk depends on.
        std::erase_if(plan.cells, [](const Cell* cell) { return !Written(*cell); });
        for (const Cell* cell : plan.cells) {
            widen(cell->row, cell->col);
            // Only texts that go to the shared strings count; a formula's text result is written
            // in its own cell.
            if (cell->type == Cell::Type::Text && !cell->text.empty())
                m_anyText = true;
        }
        std::size_t blankCount = 0;
        for (const MergeRange& merge : sheet.merges()) {
            const CellRange& r = merge.range;
            // The block's last corner counts even when nothing is written.
            widen(r.lastRow, r.lastCol);
            // A merge without a style needs no blanks: its mergeCell entry is enough.
            if (!merge.style)
                continue;
            // The first factor is widened so that the product is not cut to 32 bits: a merge of
            // 1,048,576 rows by 16,384 columns has 17,179,869,184 cells. The limit is tested
            // before the blanks are stored, so memory is not taken first.
            blankCount += std::size_t{r.lastRow - r.firstRow + 1} * (r.lastCol - r.firstCol + 1);
            if (blankCount > kMaxMergeBlanks) {
                throw EmitFault("planilha \"" + sheet.name() +
                                "\": blocos mesclados grandes demais");
            }
            widen(r.firstRow, r.firstCol);
            for (std::uint32_t row = r.firstRow; row <= r.lastRow; ++row) {
                for (std::uint32_t col = r.firstCol; col <= r.lastCol; ++col)
                    plan.blanks.push_back({row, col, merge.style});
            }
        }
        // Blanks were added merge by merge: A1:B2 and D1:E2 leave D1 after B2. WriteSheet needs
        // them by row and then column, as A1, B1, D1, E1, A2 and so on.
        std::sort(plan.blanks.begin(), plan.blanks.end(),
                  [](const SheetPlan::MergeBlank& a, const SheetPlan::MergeBlank& b) {
                      return a.row != b.row ? a.row < b.row : a.col < b.col;
                  });
        for (const auto& [row, height] : sheet.rowHeights())
            widen(row, 0);
        // Styled columns count, whether or not they hold cells, and hidden
        // ones of a width of their own.
        for (const auto& [col, setting] : sheet.columns()) {
            // A hidden column of the default width and without a style does not count here, though
            // WriteCols still writes it.
            if (setting.style || (setting.hidden && setting.width.value_or(kDefaultColumnWidth) !=
                                                        kDefaultColumnWidth)) {
                widen(0, col);
            }
        }
    }
}

void XlsxEmitter::BeginPart(std::string_view name)
{
    // Buffered XML belongs to the entry opened last, so a part must be ended before the next one
    // begins.
    m_zip->BeginEntry(name);
    m_buffer.clear();
    Append(kXmlDeclaration);
}

void XlsxEmitter::Flush()
{
    m_zip->Write(m_buffer);
    m_buffer.clear();
}

void XlsxEmitter::EndPart()
{
    // The rest must go out before the entry closes; the next BeginPart clears the buffer and would
    // drop it.
    Flush();
    m_zip->EndEntry();
}

// A cell's text: OOXML's own escape for "_xHHHH_" shapes, control characters
// (which XML cannot carry) as "_xHHHH_", then XML's escapes.
void XlsxEmitter::AppendCellText(std::string_view raw)
{
    // This comes first: the codes made below for control characters would otherwise look like
    // literal "_xHHHH_" text and be escaped themselves.
    const std::string text = codec::escapeOoxml(raw);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Tab and line feed pass unchanged; a carriage return, for one, becomes "_x000D_".
        if (c >= 0x20 || c == '\t' || c == '\n')
            continue;
        // The run of ordinary characters since the last control character goes out in one piece.
        AppendEscaped(std::string_view(text).substr(start, i - start), false);
        // Seven characters and the terminating zero.
        char code[8];
        std::snprintf(code, sizeof code, "_x%04X_", c);
        m_buffer.append(code, 7);
        start = i + 1;
    }
    // The tail after the last control character, or the whole text when there was none.
    AppendEscaped(std::string_view(text).substr(start), false);
}

// Gives a style its index among the written cell formats at its first use, so only styles in use
// are listed. Styles 5, 2 and 5 asked for in turn get 1, 2 and 1; index 0 stands for style 0.
std::uint32_t XlsxEmitter::XfIndex(StyleId style)
{
    if (style == 0)
        return 0;
    // A 0 in the table means no index yet. at() throws for an id beyond the workbook's styles, as
    // Write sizes the table by their number.
    std::uint32_t& xf = m_xfOfStyle.at(style);
    if (xf == 0) {
        m_xfStyles.push_back(style);
        // The size after the push is the index, since position 0 of m_xfStyles holds format 1.
        xf = static_cast<std::uint32_t>(m_xfStyles.size());
    }
    return xf;
}

std::uint32_t XlsxEmitter::SharedString(const std::string& text, const std::string& sheet,
                                        const Cell& cell)
{
    // Counts uses, not texts: "a", "b", "a" gives indexes 0, 1, 0 with three uses and two strings.
    ++m_stringUses;
    // The candidate index is the current number of strings; for a known text try_emplace ignores
    // it and returns the stored one.
    const auto [it, added] =
        m_stringIndex.try_emplace(text, static_cast<std::uint32_t>(m_strings.size()));
    // A repeated text has passed the length test already. 32,767 / 7 is 4,681: up to that many
    // bytes, even seven characters for each stay within the limit, and the count is spared.
    if (added) {
        // Only a text long enough can pass the limit once escaped.
        if (text.size() > kMaxTextChars / 7 &&
            codec::codePointCount(codec::escapeOoxml(text)) > kMaxTextChars) {
            throw EmitFault("planilha \"" + sheet + "\", célula " +
                            codec::cellName(cell.row, cell.col) +
                            ": o texto passa de 32.767 caracteres");
        }
        m_strings.push_back(text);
    }
    return it->second;
}

void XlsxEmitter::WriteContentTypes()
{
    BeginPart("[Content_Types].xml");
    Append(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/docProps/app.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/theme/theme1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>");
    // Part names count from 1, as in WriteSheet, which adds 1 to its index.
    for (std::size_t s = 1; s <= m_plans.size(); ++s) {
        Append("<Override PartName=\"/xl/worksheets/sheet");
        AppendUnsigned(s);
        Append(".xml\" "
               "ContentType=\"application/"
               "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>");
    }
    // The same flag governs the relationship and the part itself; the three must agree, or the
    // package would name a part it does not hold.
    if (m_anyText) {
        Append("<Override PartName=\"/xl/sharedStrings.xml\" "
               "ContentType=\"application/"
               "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>");
    }
    Append("</Types>");
    EndPart();
}

// A reader starts here to find the workbook part, so the targets must match the names given to
// BeginPart for those parts.
void XlsxEmitter::WriteRootRelationships()
{
    BeginPart("_rels/.rels");
    Append("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "officeDocument\" "
           "Target=\"xl/workbook.xml\"/>"
           "<Relationship Id=\"rId2\" "
           "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
           "core-properties\" "
           "Target=\"docProps/core.xml\"/>"
           "<Relationship Id=\"rId3\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "extended-properties\" "
           "Target=\"docProps/app.xml\"/></Relationships>");
    EndPart();
}

void XlsxEmitter::WriteWorkbookRelationships()
{
    BeginPart("xl/_rels/workbook.xml.rels");
    Append(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    std::size_t id = 0;
    // Ids run on from one call to the next. With n the target is completed by number,
    // "worksheets/sheet" and 2 giving "worksheets/sheet2.xml"; with 0 it is taken as it stands.
    const auto relationship = [&](std::string_view type, std::string_view target, std::size_t n) {
        Append("<Relationship Id=\"rId");
        AppendUnsigned(++id);
        Append("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
        Append(type);
        Append("\" Target=\"");
        Append(target);
        if (n) {
            AppendUnsigned(n);
            Append(".xml");
        }
        Append("\"/>");
    };
    // Sheets must come first: WriteWorkbookPart refers to sheet s as rId and s. With two sheets,
    // theme is rId3, styles rId4 and shared strings rId5.
    for (std::size_t s = 1; s <= m_plans.size(); ++s)
        relationship("worksheet", "worksheets/sheet", s);
    relationship("theme", "theme/theme1.xml", 0);
    relationship("styles", "styles.xml", 0);
    if (m_anyText)
        relationship("sharedStrings", "sharedStrings.xml", 0);
    Append("</Relationships>");
    EndPart();
}

void XlsxEmitter::WriteCols(const Sheet& sheet)
{
    // One <col> per run of consecutive columns with equal settings:
    // overlapping ranges damage the file.
    const auto& columns = sheet.columns();
    // The format does not allow a <cols> element without a <col>.
    if (columns.empty())
        return;
    Append("<cols>");
    for (auto it = columns.begin(); it != columns.end();) {
        auto last = it;
        auto next = std::next(it);
        // Columns 2, 3 and 5 with equal settings give two entries, 2 to 3 and 5 alone, because the
        // gap at 4 ends the run.
        while (next != columns.end() && next->first == last->first + 1 &&
               next->second == it->second)
            last = next++;
        const ColumnSetting& setting = it->second;
        double width = setting.width.value_or(kDefaultColumnWidth);
        bool custom = true;
        // A width equal to the default is written, but not marked as custom.
        if (width == kDefaultColumnWidth) {
            custom = false;
            // A hidden column of the default width is stored as width 0.
            if (setting.hidden) {
                width = 0;
                custom = true;
            }
        }
        Append("<col min=\"");
        AppendUnsigned(it->first);
        Append("\" max=\"");
        AppendUnsigned(last->first);
        Append("\" width=\"");
        AppendNumber(FileColumnWidth(width));
        Append("\"");
        if (setting.style) {
            Append(" style=\"");
            // Columns are written before the cells, so their styles may take the first format
            // indexes.
            AppendUnsigned(XfIndex(setting.style));
            Append("\"");
        }
        if (setting.hidden)
            Append(" hidden=\"1\"");
        if (custom)
            Append(" customWidth=\"1\"");
        Append("/>");
        // Already the first column after the run, or the end.
        it = next;
    }
    Append("</cols>");
}

// Writes one worksheet part by walking three ordered sources side by side: the written cells, the
// merged blocks' blanks and the row heights. Every round takes the lowest row still waiting, and
// within a row the lowest column, so rows and cells come out in the ascending order the format
// expects.
void XlsxEmitter::WriteSheet(std::size_t index)
{
    const SheetPlan& plan = m_plans[index];
    const Sheet& sheet = *plan.sheet;
    BeginPart("xl/worksheets/sheet" + std::to_string(index + 1) + ".xml");
    Append("<worksheet xmlns=\"");
    Append(xml::kMainNamespace);
    Append("\" xmlns:r=\"");
    Append(kRelationshipNamespace);
    Append("\"><dimension ref=\"");
    // A sheet with nothing to bound still states a dimension.
    if (!plan.firstRow && !plan.firstCol) {
        Append("A1");
    } else {
        // Rows without cells span column A; styled columns alone, row 1.
        const std::uint32_t firstRow = plan.firstRow ? plan.firstRow : 1;
        const std::uint32_t lastRow = plan.firstRow ? plan.lastRow : 1;
        const std::uint32_t firstCol = plan.firstCol ? plan.firstCol : 1;
        const std::uint32_t lastCol = plan.firstCol ? plan.lastCol : 1;
        Append(codec::cellName(firstRow, firstCol));
        // A single cell gives "B2", a block "B2:D5".
        if (firstRow != lastRow || firstCol != lastCol) {
            Append(":");
            Append(codec::cellName(lastRow, lastCol));
        }
    }
    Append("\"/><sheetViews><sheetView ");
    if (index == 0)
        Append("tabSelected=\"1\" ");
    Append("workbookViewId=\"0\"/></sheetViews>");

    const bool defaultRowSet = sheet.defaultRowHeight().has_value();
    const double defaultHeight = sheet.defaultRowHeight().value_or(kDefaultRowHeight);
    Append("<sheetFormatPr defaultRowHeight=\"");
    AppendNumber(defaultHeight);
    // Both endings close the height's quote, which was left open above.
    Append(defaultHeight != kDefaultRowHeight ? "\" customHeight=\"1\"/>" : "\"/>");
    // The format fixes the order of a worksheet's elements: <cols> after sheetFormatPr and before
    // sheetData.
    WriteCols(sheet);

    // A column's style reaches the cells of the column that have none.
    std::vector<StyleId> columnStyles;
    for (const auto& [col, setting] : sheet.columns()) {
        if (!setting.style)
            continue;
        // Indexed by the column number itself, so slot 0 stays unused and the table reaches only
        // to the last styled column.
        if (columnStyles.size() <= col)
            columnStyles.resize(col + 1, 0);
        columnStyles[col] = setting.style;
    }
    const auto styleOf = [&columnStyles](const Cell& cell) {
        // A blank keeps its own style, even 0. A number with style 0 in a column of style 4 gets
        // 4; beyond the table it stays 0.
        if (cell.style || IsBlank(cell))
            return cell.style;
        return cell.col < columnStyles.size() ? columnStyles[cell.col] : StyleId{0};
    };

    const auto& cells = plan.cells;
    const auto& blanks = plan.blanks;
    const auto& heights = sheet.rowHeights();
    std::size_t ci = 0;
    std::size_t bi = 0;
    auto hi = heights.begin();
    std::int64_t block = -1;
    std::string spans;
    std::array<char, 16> rowText;
    std::size_t rowLength = 0;
    const auto appendRef = [&](std::uint32_t col) {
        char letters[3];
        int n = 0;
        // Column letters have no zero digit, hence the minus one at each step. Column 28 gives 'B'
        // and then 'A', read back as "AB". Three letters reach 18,278, beyond the 16,384 columns
        // of a sheet.
        for (; col > 0; col = (col - 1) / 26)
            letters[n++] = static_cast<char>('A' + (col - 1) % 26);
        Append("<c r=\"");
        while (n > 0)
            m_buffer.push_back(letters[--n]);
        // The quote of the r attribute stays open here; the pieces that may follow, such as the
        // style, the type or the end of the tag, begin by closing it.
        m_buffer.append(rowText.data(), rowLength);
    };
    const auto appendStyle = [&](StyleId style) {
        if (!style)
            return;
        Append("\" s=\"");
        AppendUnsigned(XfIndex(style));
    };

    Append(cells.empty() && blanks.empty() && heights.empty() ? "<sheetData/>" : "<sheetData>");
    // Larger than any row, so a source that has run out does not win the minimum; when all three
    // have, the loop ends.
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    while (true) {
        const std::uint32_t cellRow = ci < cells.size() ? cells[ci]->row : kNone;
        const std::uint32_t blankRow = bi < blanks.size() ? blanks[bi].row : kNone;
        const std::uint32_t heightRow = hi != heights.end() ? hi->first : kNone;
        const std::uint32_t row = std::min({cellRow, blankRow, heightRow});
        if (row == kNone)
            break;
        const bool hasCells = cellRow == row || blankRow == row;
        // Rows 1 to 16 are block 0 and 17 to 32 block 1. The start value -1 matches no block, so
        // the first row with cells computes its spans.
        if (hasCells && (row - 1) / 16 != block) {
            // Spans: the columns used by the block of 16 rows it opens.
            block = (row - 1) / 16;
            const std::uint32_t end = static_cast<std::uint32_t>(block + 1) * 16;
            std::uint32_t low = kNone;
            std::uint32_t high = 0;
            // Looks ahead without moving ci. Starting there misses nothing, since a block is
            // opened by its first row that has cells. For row 20 the end is 32.
            for (std::size_t i = ci; i < cells.size() && cells[i]->row <= end; ++i) {
                low = std::min(low, cells[i]->col);
                high = std::max(high, cells[i]->col);
            }
            for (std::size_t i = bi; i < blanks.size() && blanks[i].row <= end; ++i) {
                low = std::min(low, blanks[i].col);
                high = std::max(high, blanks[i].col);
            }
            spans = std::to_string(low) + ":" + std::to_string(high);
        }
        // The row number is turned into digits once and reused for the references of all its
        // cells; 32 bits need ten digits at most.
        rowLength = static_cast<std::size_t>(
            std::to_chars(rowText.data(), rowText.data() + rowText.size(), row).ptr -
            rowText.data());

        double height = defaultHeight;
        bool hidden = false;
        if (heightRow == row) {
            height = hi->second;
            // Height 0 hides the row, which keeps the default height.
            if (height == 0) {
                hidden = true;
                height = defaultHeight;
            }
            // Moves on even when the row has no cells, otherwise the same height would come up
            // again without end.
            ++hi;
        }
        Append("<row r=\"");
        m_buffer.append(rowText.data(), rowLength);
        if (hasCells || defaultRowSet) {
            Append("\" spans=\"");
            // A row present only for its height has no columns to name; "1:1" is written for it
            // when the sheet sets a default height.
            Append(hasCells ? std::string_view(spans) : std::string_view("1:1"));
        }
        if (height != kDefaultRowHeight) {
            Append("\" ht=\"");
            AppendNumber(height);
        }
        if (hidden)
            Append("\" hidden=\"1");
        if (height != kDefaultRowHeight)
            Append("\" customHeight=\"1");
        // Nothing to put inside, so the element is closed at once and the walk goes on.
        if (!hasCells) {
            Append("\"/>");
            continue;
        }
        Append("\">");
        while (true) {
            const Cell* cell = ci < cells.size() && cells[ci]->row == row ? cells[ci] : nullptr;
            const SheetPlan::MergeBlank* blank =
                bi < blanks.size() && blanks[bi].row == row ? &blanks[bi] : nullptr;
            if (!cell && !blank)
                break;
            // The blank goes first when it lies left of the next cell or the row has no cells
            // left.
            if (blank && (!cell || blank->col < cell->col)) {
                appendRef(blank->col);
                appendStyle(blank->style);
                Append("\"/>");
                ++bi;
                continue;
            }
            // A written cell takes the place of its block's blank.
            if (blank && blank->col == cell->col)
                ++bi;
            ++ci;
            appendRef(cell->col);
            appendStyle(styleOf(*cell));
            switch (cell->type) {
            case Cell::Type::Int:
            case Cell::Type::Real:
                Append("\"><v>");
                AppendNumber(cell->number);
                Append("</v></c>");
                break;
            case Cell::Type::Text:
                // Plan let an empty text through only for its own style; it is written as a blank
                // and takes no shared string.
                if (cell->text.empty()) {
                    Append("\"/>");
                    break;
                }
                Append("\" t=\"s\"><v>");
                AppendUnsigned(SharedString(cell->text, sheet.name(), *cell));
                Append("</v></c>");
                break;
            case Cell::Type::Formula: {
                // The file stores formulas without the equals sign: "=A1+B1" is written as
                // "A1+B1".
                std::string_view formula = cell->formula;
                if (!formula.empty() && formula.front() == '=')
                    formula.remove_prefix(1);
                // A formula without a finite cached number gets an empty-text
                // result: "NAN" or "INF" inside <v> damages the file.
                const bool number = cell->cached == Cell::Type::Real && std::isfinite(cell->number);
                // t="str" marks a text result held in the cell itself rather than in the shared
                // strings.
                Append(number ? "\"><f>" : "\" t=\"str\"><f>");
                AppendEscaped(formula, false);
                Append("</f><v>");
                // With neither a finite number nor a text the value stays empty.
                if (number)
                    AppendNumber(cell->number);
                else if (cell->cached == Cell::Type::Text)
                    AppendCellText(cell->text);
                Append("</v></c>");
                break;
            }
            case Cell::Type::Empty:
                Append("\"/>");
                break;
            }
            // Tested after each written cell, so one very long row is also passed on in pieces.
            if (m_buffer.size() >= kChunkBytes)
                Flush();
        }
        Append("</row>");
    }
    // Must repeat the condition of the opening tag, where an empty sheet has already closed the
    // element.
    if (!(cells.empty() && blanks.empty() && heights.empty()))
        Append("</sheetData>");

    const auto& merges = sheet.merges();
    // Like <cols>, this element may not be empty.
    if (!merges.empty()) {
        Append("<mergeCells count=\"");
        AppendUnsigned(merges.size());
        Append("\">");
        for (const MergeRange& merge : merges) {
            const CellRange& r = merge.range;
            Append("<mergeCell ref=\"");
            Append(codec::cellName(r.firstRow, r.firstCol));
            Append(":");
            Append(codec::cellName(r.lastRow, r.lastCol));
            Append("\"/>");
        }
        Append("</mergeCells>");
    }
    Append("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/>"
           "</worksheet>");
    EndPart();
}

void XlsxEmitter::WriteWorkbookPart()
{
    BeginPart("xl/workbook.xml");
    Append("<workbook xmlns=\"");
    Append(xml::kMainNamespace);
    Append("\" xmlns:r=\"");
    Append(kRelationshipNamespace);
    Append(
        "\"><fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>"
        "<workbookPr defaultThemeVersion=\"124226\"/><bookViews>"
        "<workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" windowHeight=\"9660\"/>"
        "</bookViews><sheets>");
    // sheetId and relationship id are both the position from 1; the latter must match the order in
    // WriteWorkbookRelationships.
    for (std::size_t s = 0; s < m_plans.size(); ++s) {
        Append("<sheet name=\"");
        // The name stands inside an attribute here but inside an element in WriteApp, hence the
        // different flag.
        AppendEscaped(m_plans[s].sheet->name(), true);
        Append("\" sheetId=\"");
        AppendUnsigned(s + 1);
        Append("\" r:id=\"rId");
        AppendUnsigned(s + 1);
        Append("\"/>");
    }
    // fullCalcOnLoad asks the spreadsheet program to recalculate on opening, so the cached formula
    // results serve only until then.
    Append("</sheets><calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>");
    EndPart();
}

void XlsxEmitter::WriteSharedStrings()
{
    if (!m_anyText)
        return;
    BeginPart("xl/sharedStrings.xml");
    Append("<sst xmlns=\"");
    Append(xml::kMainNamespace);
    Append("\" count=\"");
    // All uses against distinct texts; both totals are final only once every sheet is written.
    AppendUnsigned(m_stringUses);
    Append("\" uniqueCount=\"");
    AppendUnsigned(m_strings.size());
    Append("\">");
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    // A cell refers to a string by its position, so the order of m_strings must be kept. No text
    // here is empty, as WriteSheet writes empty ones as blanks, and front() and back() are
    // therefore valid.
    for (const std::string_view text : m_strings) {
        // Leading or trailing blanks are kept only when the text says so.
        Append(isSpace(text.front()) || isSpace(text.back()) ? "<si><t xml:space=\"preserve\">"
                                                             : "<si><t>");
        AppendCellText(text);
        Append("</t></si>");
        if (m_buffer.size() >= kChunkBytes)
            Flush();
    }
    Append("</sst>");
    EndPart();
}

void XlsxEmitter::WriteStyles()
{
    BeginPart("xl/styles.xml");
    // m_xfStyles is in index order, the order in which XfIndex handed the numbers out, and
    // complete because the sheets came earlier.
    AppendStyleSheet(m_buffer, m_workbook, m_xfStyles);
    EndPart();
}

void XlsxEmitter::WriteCore()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The stamp ends in "Z", which means UTC, so local time would be wrong. It serves as both
    // creation and modification time.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    BeginPart("docProps/core.xml");
    Append(
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy>"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">");
    Append(stamp);
    Append("</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">");
    Append(stamp);
    Append("</dcterms:modified></cp:coreProperties>");
    EndPart();
}

void XlsxEmitter::WriteApp()
{
    BeginPart("docProps/app.xml");
    Append("<Properties "
           "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
           "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
           "<Application>Microsoft "
           "Excel</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
           "<HeadingPairs><vt:vector size=\"2\" "
           "baseType=\"variant\"><vt:variant><vt:lpstr>Worksheets</vt:lpstr>"
           "</vt:variant><vt:variant><vt:i4>");
    // The heading's count and the size of the title list must both equal the number of names
    // written below.
    AppendUnsigned(m_plans.size());
    Append("</vt:i4></vt:variant></vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"");
    AppendUnsigned(m_plans.size());
    Append("\" baseType=\"lpstr\">");
    for (const SheetPlan& plan : m_plans) {
        Append("<vt:lpstr>");
        AppendEscaped(plan.sheet->name(), false);
        Append("</vt:lpstr>");
    }
    Append("</vt:vector></TitlesOfParts><Company></Company><LinksUpToDate>false</LinksUpToDate>"
           "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</"
           "HyperlinksChanged><AppVersion>12.0000</AppVersion>"
           "</Properties>");
    EndPart();
}

void XlsxEmitter::Write(const std::string& file)
{
    // One empty slot for each style, needed before the first XfIndex call.
    m_xfOfStyle.assign(m_workbook.styleCount(), 0);
    // Planning before the zip writer exists means that merged blocks over the limit fail before
    // any output begins.
    Plan();
    // The margin above the flush threshold takes the XML that is added before the next test.
    m_buffer.reserve(kChunkBytes + 4096);
    m_zip = std::make_unique<ZipStreamWriter>(file, m_limit);
    WriteContentTypes();
    WriteRootRelationships();
    WriteWorkbookRelationships();
    for (std::size_t s = 0; s < m_plans.size(); ++s)
        WriteSheet(s);
    WriteWorkbookPart();
    // Has to follow the sheets, which fill m_strings and the use count.
    WriteSharedStrings();
    BeginPart("xl/theme/theme1.xml");
    // Drops the declaration BeginPart has just put in, so that the theme text is written alone.
    m_buffer.clear();
    Append(kXlsxTheme);
    EndPart();
    WriteStyles();
    WriteCore();
    WriteApp();
    // A zip file's directory stands at its end, so the package is complete only after this call; a
    // throw further up skips it.
    m_zip->Finish();
}

}  // namespace sheetio
