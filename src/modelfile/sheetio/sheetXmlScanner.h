#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace sheetio {

// One <c> of a worksheet as the reader uses it: its "r" and "t" attributes
// and the text of its first <v>, all viewing the part's own bytes.
struct ScannedCell {
    std::optional<std::string_view> ref;
    std::optional<std::string_view> type;
    bool hasValue = false;
    std::string_view value;
};

// Walks a worksheet part once, without building a tree: a model's sheet of
// 300,000 numbers would otherwise cost a node per element, attribute and
// text (hundreds of bytes a cell). It takes only the plain form that
// spreadsheet programs write: elements, attributes and text, no comments,
// CDATA, processing instructions beyond the declaration, entities in the
// values it reads, inline strings, or anything else. On any other form, or
// on XML that is not well-formed, scan() returns false and the caller reads
// the part with the full parser, which gives the same cells or the same
// refusal; a part scan() accepts is well-formed, and the rows and cells it
// reports are those the full parser's tree holds under
// worksheet/sheetData/row/c.
class SheetXmlScanner {
public:
    using RowHandler = std::function<void(std::optional<std::string_view> ref)>;
    using CellHandler = std::function<void(const ScannedCell& cell)>;

    explicit SheetXmlScanner(std::string_view xml) : m_xml(xml) {}

    // Calls onRow at each row's start and onCell at each cell's end, in
    // document order. The handlers may throw; nothing is kept between calls.
    bool scan(const RowHandler& onRow, const CellHandler& onCell) const;

private:
    std::string_view m_xml;
};

}  // namespace sheetio
