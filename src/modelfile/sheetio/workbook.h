#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "modelfile/sheetio/sheet.h"
#include "modelfile/sheetio/style.h"

namespace sheetio {

// An in-memory workbook: sheets in order, addressed by 1-based position, and
// the styles its cells refer to. Style 0 is the default (Calibri 11).
class Workbook {
public:
    Workbook();

    std::size_t sheetCount() const { return m_sheets.size(); }
    // 1-based; out of range throws Error(InvalidArgument).
    Sheet& sheet(std::size_t pos);
    const Sheet& sheet(std::size_t pos) const;
    // Name of 1 to 31 characters, none of []:*?/\, not starting or ending
    // with an apostrophe, unique ignoring case; otherwise throws
    // Error(InvalidArgument). References to earlier sheets stay valid.
    Sheet& addSheet(std::string_view name);

    // Equal styles share one id.
    StyleId addStyle(const Style& style);
    const Style& style(StyleId id) const;
    std::size_t styleCount() const { return m_styles.size(); }

private:
    std::deque<Sheet> m_sheets;
    std::vector<Style> m_styles;
};

} // namespace sheetio
