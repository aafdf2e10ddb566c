/*
 * Walks the worksheet bytes with one forward pointer, checking tag nesting against a stack of open
 * names while a small state records how far the walk is down the sheetData, row, c, v path. Start
 * tags move that state down and report rows; end tags and self-closing tags share one closing
 * step, which moves it up again and reports cells. Handlers run while the walk is still going, so
 * a false result can come after some rows and cells were reported, and the caller must then
 * discard them.
 */
#include "modelfile/sheetio/sheetXmlScanner.h"

#include <cstring>
#include <vector>

namespace sheetio {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ASCII names only: anything else is left to the full parser.
bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

std::string_view localPart(std::string_view name)
{
    // Only the text is cut, so "x:row" and "row" both give "row"; the prefix is not looked up as a
    // namespace.
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The full parser rewrites entities, tabs and line ends in attribute values
// and entities and carriage returns in text; a value read with any of them
// goes to it.
bool needsRewriting(std::string_view value, bool attribute)
{
    for (const char c : value) {
        if (c == '&' || c == '\r' || (attribute && (c == '\t' || c == '\n')))
            return true;
    }
    return false;
}

// Where the walk is, as far as the cells are concerned: each level holds
// only when every level above it does.
enum class Level { Outside, SheetData, Row, Cell, Value };

}  // namespace

bool SheetXmlScanner::scan(const RowHandler& onRow, const CellHandler& onCell) const
{
    const char* p = m_xml.data();
    const char* const end = p + m_xml.size();
    // Done before the walk, so a part with a NUL byte is refused before any handler has run.
    if (std::memchr(p, '\0', m_xml.size()) != nullptr)
        return false;

    const auto skipSpace = [&] {
        while (p < end && isSpace(*p))
            ++p;
    };
    const auto readName = [&]() -> std::string_view {
        const char* start = p;
        // An empty result leaves p where it was; each caller treats it as a refusal.
        if (p >= end || !isNameStart(*p))
            return {};
        while (p < end && isNameChar(*p))
            ++p;
        return {start, static_cast<std::size_t>(p - start)};
    };

    // The declaration only as the very first bytes.
    if (m_xml.starts_with("<?xml") && m_xml.size() > 5 && isSpace(m_xml[5])) {
        const auto close = m_xml.find("?>");
        if (close == std::string_view::npos)
            return false;
        p += close + 2;
    }

    // Full names with their prefixes, viewing the part's bytes. Its size is the depth of the
    // innermost open element, so the root is at depth 1.
    std::vector<std::string_view> open;
    bool rootSeen = false;
    bool sheetDataSeen = false;
    Level level = Level::Outside;
    std::size_t levelDepth = 0;  // depth of the element that set `level`
    ScannedCell cell;

    // Leaves the levels that the element at `depth` closing ends.
    const auto close = [&](std::size_t depth) {
        // An element at another depth is one the state does not follow, such as an <f> inside a
        // cell, and its end changes nothing.
        if (level == Level::Outside || depth != levelDepth)
            return;
        switch (level) {
        case Level::Value:
            level = Level::Cell;
            break;
        case Level::Cell:
            // Reported at the end, not the start, because the <v> comes after the cell's
            // attributes. A cell without one is reported too, with hasValue false.
            onCell(cell);
            level = Level::Row;
            break;
        case Level::Row:
            level = Level::SheetData;
            break;
        case Level::SheetData:
            level = Level::Outside;
            break;
        case Level::Outside:
            break;
        }
        // Levels sit at consecutive depths (sheetData 2, row 3, c 4, v 5), so one step up is the
        // depth of the level just restored.
        --levelDepth;
    };

    while (p < end) {
        if (*p != '<') {
            const void* next = std::memchr(p, '<', static_cast<std::size_t>(end - p));
            const char* stop = next ? static_cast<const char*>(next) : end;
            const std::string_view text(p, static_cast<std::size_t>(stop - p));
            if (open.empty()) {
                // Outside the root only white space may stand; a byte order mark at the start also
                // ends the walk here.
                for (const char c : text) {
                    if (!isSpace(c))
                        return false;
                }
            } else if (level == Level::Value && open.size() == levelDepth) {
                if (needsRewriting(text, false))
                    return false;
                // Assigning is enough, since markup inside the value ends the scan and the text is
                // therefore one run. <v></v> never gets here and keeps an empty value with
                // hasValue true.
                cell.value = text;
            }
            p = stop;
            continue;
        }
        ++p;
        if (p >= end)
            return false;
        if (*p == '/') {
            ++p;
            const std::string_view name = readName();
            skipSpace();
            // The whole name is compared, prefix included: </x:row> does not close <row>.
            if (name.empty() || p >= end || *p != '>' || open.empty() || open.back() != name)
                return false;
            ++p;
            // Before the pop, while open.size() is still the depth of the element being closed.
            close(open.size());
            open.pop_back();
            continue;
        }
        if (*p == '!' || *p == '?')
            return false;

        const std::string_view name = readName();
        // A second element after the root has closed is refused.
        if (name.empty() || (open.empty() && rootSeen))
            return false;
        const std::size_t depth = open.size() + 1;
        const std::string_view local = localPart(name);

        std::optional<std::string_view> ref;
        std::optional<std::string_view> type;
        bool selfClosing = false;
        for (;;) {
            // Noted before the space is skipped: a="1"b="2" is refused, while ">" and "/>" need no
            // space before them.
            const bool spaced = p < end && isSpace(*p);
            skipSpace();
            if (p >= end)
                return false;
            if (*p == '>') {
                ++p;
                break;
            }
            if (*p == '/') {
                if (p + 1 >= end || p[1] != '>')
                    return false;
                p += 2;
                selfClosing = true;
                break;
            }
            if (!spaced)
                return false;
            const std::string_view attribute = readName();
            skipSpace();
            if (attribute.empty() || p >= end || *p != '=')
                return false;
            ++p;
            skipSpace();
            if (p >= end || (*p != '"' && *p != '\''))
                return false;
            const char quote = *p++;
            // Looks for the same quote that opened the value, so the other kind may appear inside
            // it.
            const void* closing = std::memchr(p, quote, static_cast<std::size_t>(end - p));
            if (!closing)
                return false;
            const std::string_view value(
                p, static_cast<std::size_t>(static_cast<const char*>(closing) - p));
            p = static_cast<const char*>(closing) + 1;
            // XML forbids a bare '<' in an attribute value, whichever attribute it is.
            if (value.find('<') != std::string_view::npos)
                return false;
            // The full parser answers the first of two equal attributes.
            if (attribute == "r" && !ref)
                ref = value;
            if (attribute == "t" && !type)
                type = value;
        }

        // Each branch tests the depth as well as the name, so a <row> found elsewhere is only
        // checked for nesting, like an unknown element.
        if (depth == 1) {
            if (local != "worksheet")
                return false;
            rootSeen = true;
        } else if (depth == 2 && level == Level::Outside && !sheetDataSeen &&
                   local == "sheetData") {
            // Stays set after the element ends, so the cells of a second sheetData are not
            // reported.
            sheetDataSeen = true;
            level = Level::SheetData;
            levelDepth = depth;
        } else if (depth == 3 && level == Level::SheetData && local == "row") {
            // Tested only on the elements whose attributes are reported; an entity in the "r" of
            // another element does no harm.
            if (ref && needsRewriting(*ref, true))
                return false;
            level = Level::Row;
            levelDepth = depth;
            onRow(ref);
        } else if (depth == 4 && level == Level::Row && local == "c") {
            if ((ref && needsRewriting(*ref, true)) || (type && needsRewriting(*type, true)))
                return false;
            // Replaces every field, so that a cell without a value does not show the previous
            // cell's.
            cell = ScannedCell{ref, type, false, {}};
            level = Level::Cell;
            levelDepth = depth;
        } else if (depth == 5 && level == Level::Cell) {
            // Inline strings have their own parts; the full parser reads them.
            if (local == "is")
                return false;
            // A second <v> leaves the level at Cell, so its text is passed over and the first
            // value stands.
            if (local == "v" && !cell.hasValue) {
                cell.hasValue = true;
                level = Level::Value;
                levelDepth = depth;
            }
        } else if (level == Level::Value && depth > levelDepth) {
            // In <v>12<x/>3</v> the second run would replace the first and leave "3".
            return false;  // a value in pieces
        }

        if (selfClosing) {
            // A self-closing element is never pushed but must still end its level: <c r="A1"/> is
            // reported here, at once.
            close(depth);
        } else {
            open.push_back(name);
        }
    }
    // Input that stops with elements open fails only here, after its complete rows and cells were
    // reported.
    return rootSeen && open.empty();
}

}  // namespace sheetio
