#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "modelfile/sheetio/sheetio.h"
#include "modelfile/sheetio/textCodec.h"
#include "modelfile/sheetio/xmlText.h"

namespace sheetio {

class ZipStreamWriter;

// Writes a Workbook without charts as xlsx in one pass: each part's XML goes
// from the sheets' row-major cells straight into the deflate stream a chunk
// at a time, so that neither a part nor a per-cell copy is ever held in
// memory. Numbers are the shortest text that reads back as the same double,
// independent of any locale.
//
// The file says what the libxlsxwriter emission (XlsxWriter, still used for
// workbooks with charts) said, as readers see it: the same width and height
// conversions, the same styles, merged blocks filled with formatted blanks,
// a column's style on the unstyled cells of the column, texts shared.
class XlsxEmitter {
public:
    // `limit` bounds the container's sizes and offsets (4 GiB, lowered by
    // tests); a larger workbook is refused, not truncated.
    explicit XlsxEmitter(const Workbook& workbook, std::uint64_t limit = 0xFFFFFFFFull);
    ~XlsxEmitter();

    // Writes the whole container at `file` (created or truncated).
    void Write(const std::string& file);

private:
    struct SheetPlan;

    void Plan();
    void BeginPart(std::string_view name);
    void EndPart();
    void Flush();
    void Append(std::string_view text) { m_buffer.append(text); }
    void AppendNumber(double value) { codec::appendShortestText(m_buffer, value); }
    void AppendUnsigned(std::uint64_t value) { xml::AppendUnsigned(m_buffer, value); }
    void AppendEscaped(std::string_view text, bool attribute)
    {
        xml::AppendEscaped(m_buffer, text, attribute);
    }
    void AppendCellText(std::string_view text);
    void AppendColour(std::uint32_t rgb) { xml::AppendColour(m_buffer, rgb); }

    void WriteContentTypes();
    void WriteRootRelationships();
    void WriteWorkbookRelationships();
    void WriteSheet(std::size_t index);
    void WriteCols(const Sheet& sheet);
    void WriteWorkbookPart();
    void WriteSharedStrings();
    void WriteStyles();
    void WriteCore();
    void WriteApp();

    std::uint32_t XfIndex(StyleId style);
    std::uint32_t SharedString(const std::string& text, const std::string& sheet, const Cell& cell);

    const Workbook& m_workbook;
    std::uint64_t m_limit;
    std::unique_ptr<ZipStreamWriter> m_zip;
    std::string m_buffer;
    std::vector<SheetPlan> m_plans;
    bool m_anyText = false;

    // Cell formats are numbered in the order the sheets first use them.
    std::vector<std::uint32_t> m_xfOfStyle;
    std::vector<StyleId> m_xfStyles;
    // Texts shared by their cells, in the order of first use; the views
    // point into the workbook's cells, which outlive the write.
    std::unordered_map<std::string_view, std::uint32_t> m_stringIndex;
    std::vector<std::string_view> m_strings;
    std::uint64_t m_stringUses = 0;
};

}  // namespace sheetio
