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
constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A failure of the workbook's contents, with its reason for the trace log.
struct EmitFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Excel's default theme, which the default font's colour refers to.
constexpr std::string_view kTheme =
    R"x(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office Theme">)x"
    R"x(<a:themeElements><a:clrScheme name="Office"><a:dk1><a:sysClr val="windowText" lastClr="000000"/>)x"
    R"x(</a:dk1><a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1><a:dk2><a:srgbClr val="1F497D"/>)x"
    R"x(</a:dk2><a:lt2><a:srgbClr val="EEECE1"/></a:lt2><a:accent1><a:srgbClr val="4F81BD"/></a:accent1>)x"
    R"x(<a:accent2><a:srgbClr val="C0504D"/></a:accent2><a:accent3><a:srgbClr val="9BBB59"/></a:accent3>)x"
    R"x(<a:accent4><a:srgbClr val="8064A2"/></a:accent4><a:accent5><a:srgbClr val="4BACC6"/></a:accent5>)x"
    R"x(<a:accent6><a:srgbClr val="F79646"/></a:accent6><a:hlink><a:srgbClr val="0000FF"/></a:hlink>)x"
    R"x(<a:folHlink><a:srgbClr val="800080"/></a:folHlink></a:clrScheme><a:fontScheme name="Office">)x"
    R"x(<a:majorFont><a:latin typeface="Cambria"/><a:ea typeface=""/><a:cs typeface=""/>)x"
    R"x(<a:font script="Jpan" typeface="ＭＳ Ｐゴシック"/><a:font script="Hang" typeface="맑은 고딕"/>)x"
    R"x(<a:font script="Hans" typeface="宋体"/><a:font script="Hant" typeface="新細明體"/>)x"
    R"x(<a:font script="Arab" typeface="Times New Roman"/>)x"
    R"x(<a:font script="Hebr" typeface="Times New Roman"/><a:font script="Thai" typeface="Tahoma"/>)x"
    R"x(<a:font script="Ethi" typeface="Nyala"/><a:font script="Beng" typeface="Vrinda"/>)x"
    R"x(<a:font script="Gujr" typeface="Shruti"/><a:font script="Khmr" typeface="MoolBoran"/>)x"
    R"x(<a:font script="Knda" typeface="Tunga"/><a:font script="Guru" typeface="Raavi"/>)x"
    R"x(<a:font script="Cans" typeface="Euphemia"/>)x"
    R"x(<a:font script="Cher" typeface="Plantagenet Cherokee"/>)x"
    R"x(<a:font script="Yiii" typeface="Microsoft Yi Baiti"/>)x"
    R"x(<a:font script="Tibt" typeface="Microsoft Himalaya"/><a:font script="Thaa" typeface="MV Boli"/>)x"
    R"x(<a:font script="Deva" typeface="Mangal"/><a:font script="Telu" typeface="Gautami"/>)x"
    R"x(<a:font script="Taml" typeface="Latha"/><a:font script="Syrc" typeface="Estrangelo Edessa"/>)x"
    R"x(<a:font script="Orya" typeface="Kalinga"/><a:font script="Mlym" typeface="Kartika"/>)x"
    R"x(<a:font script="Laoo" typeface="DokChampa"/><a:font script="Sinh" typeface="Iskoola Pota"/>)x"
    R"x(<a:font script="Mong" typeface="Mongolian Baiti"/>)x"
    R"x(<a:font script="Viet" typeface="Times New Roman"/>)x"
    R"x(<a:font script="Uigh" typeface="Microsoft Uighur"/></a:majorFont><a:minorFont>)x"
    R"x(<a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/>)x"
    R"x(<a:font script="Jpan" typeface="ＭＳ Ｐゴシック"/><a:font script="Hang" typeface="맑은 고딕"/>)x"
    R"x(<a:font script="Hans" typeface="宋体"/><a:font script="Hant" typeface="新細明體"/>)x"
    R"x(<a:font script="Arab" typeface="Arial"/><a:font script="Hebr" typeface="Arial"/>)x"
    R"x(<a:font script="Thai" typeface="Tahoma"/><a:font script="Ethi" typeface="Nyala"/>)x"
    R"x(<a:font script="Beng" typeface="Vrinda"/><a:font script="Gujr" typeface="Shruti"/>)x"
    R"x(<a:font script="Khmr" typeface="DaunPenh"/><a:font script="Knda" typeface="Tunga"/>)x"
    R"x(<a:font script="Guru" typeface="Raavi"/><a:font script="Cans" typeface="Euphemia"/>)x"
    R"x(<a:font script="Cher" typeface="Plantagenet Cherokee"/>)x"
    R"x(<a:font script="Yiii" typeface="Microsoft Yi Baiti"/>)x"
    R"x(<a:font script="Tibt" typeface="Microsoft Himalaya"/><a:font script="Thaa" typeface="MV Boli"/>)x"
    R"x(<a:font script="Deva" typeface="Mangal"/><a:font script="Telu" typeface="Gautami"/>)x"
    R"x(<a:font script="Taml" typeface="Latha"/><a:font script="Syrc" typeface="Estrangelo Edessa"/>)x"
    R"x(<a:font script="Orya" typeface="Kalinga"/><a:font script="Mlym" typeface="Kartika"/>)x"
    R"x(<a:font script="Laoo" typeface="DokChampa"/><a:font script="Sinh" typeface="Iskoola Pota"/>)x"
    R"x(<a:font script="Mong" typeface="Mongolian Baiti"/><a:font script="Viet" typeface="Arial"/>)x"
    R"x(<a:font script="Uigh" typeface="Microsoft Uighur"/></a:minorFont></a:fontScheme>)x"
    R"x(<a:fmtScheme name="Office"><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)x"
    R"x(<a:gradFill rotWithShape="1"><a:gsLst><a:gs pos="0"><a:schemeClr val="phClr">)x"
    R"x(<a:tint val="50000"/><a:satMod val="300000"/></a:schemeClr></a:gs><a:gs pos="35000">)x"
    R"x(<a:schemeClr val="phClr"><a:tint val="37000"/><a:satMod val="300000"/></a:schemeClr></a:gs>)x"
    R"x(<a:gs pos="100000"><a:schemeClr val="phClr"><a:tint val="15000"/><a:satMod val="350000"/>)x"
    R"x(</a:schemeClr></a:gs></a:gsLst><a:lin ang="16200000" scaled="1"/></a:gradFill>)x"
    R"x(<a:gradFill rotWithShape="1"><a:gsLst><a:gs pos="0"><a:schemeClr val="phClr">)x"
    R"x(<a:shade val="51000"/><a:satMod val="130000"/></a:schemeClr></a:gs><a:gs pos="80000">)x"
    R"x(<a:schemeClr val="phClr"><a:shade val="93000"/><a:satMod val="130000"/></a:schemeClr></a:gs>)x"
    R"x(<a:gs pos="100000"><a:schemeClr val="phClr"><a:shade val="94000"/><a:satMod val="135000"/>)x"
    R"x(</a:schemeClr></a:gs></a:gsLst><a:lin ang="16200000" scaled="0"/></a:gradFill></a:fillStyleLst>)x"
    R"x(<a:lnStyleLst><a:ln w="9525" cap="flat" cmpd="sng" algn="ctr"><a:solidFill>)x"
    R"x(<a:schemeClr val="phClr"><a:shade val="95000"/><a:satMod val="105000"/></a:schemeClr>)x"
    R"x(</a:solidFill><a:prstDash val="solid"/></a:ln><a:ln w="25400" cap="flat" cmpd="sng" algn="ctr">)x"
    R"x(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:prstDash val="solid"/></a:ln>)x"
    R"x(<a:ln w="38100" cap="flat" cmpd="sng" algn="ctr"><a:solidFill><a:schemeClr val="phClr"/>)x"
    R"x(</a:solidFill><a:prstDash val="solid"/></a:ln></a:lnStyleLst><a:effectStyleLst><a:effectStyle>)x"
    R"x(<a:effectLst><a:outerShdw blurRad="40000" dist="20000" dir="5400000" rotWithShape="0">)x"
    R"x(<a:srgbClr val="000000"><a:alpha val="38000"/></a:srgbClr></a:outerShdw></a:effectLst>)x"
    R"x(</a:effectStyle><a:effectStyle><a:effectLst>)x"
    R"x(<a:outerShdw blurRad="40000" dist="23000" dir="5400000" rotWithShape="0">)x"
    R"x(<a:srgbClr val="000000"><a:alpha val="35000"/></a:srgbClr></a:outerShdw></a:effectLst>)x"
    R"x(</a:effectStyle><a:effectStyle><a:effectLst>)x"
    R"x(<a:outerShdw blurRad="40000" dist="23000" dir="5400000" rotWithShape="0">)x"
    R"x(<a:srgbClr val="000000"><a:alpha val="35000"/></a:srgbClr></a:outerShdw></a:effectLst>)x"
    R"x(<a:scene3d><a:camera prst="orthographicFront"><a:rot lat="0" lon="0" rev="0"/></a:camera>)x"
    R"x(<a:lightRig rig="threePt" dir="t"><a:rot lat="0" lon="0" rev="1200000"/></a:lightRig>)x"
    R"x(</a:scene3d><a:sp3d><a:bevelT w="63500" h="25400"/></a:sp3d></a:effectStyle></a:effectStyleLst>)x"
    R"x(<a:bgFillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)x"
    R"x(<a:gradFill rotWithShape="1"><a:gsLst><a:gs pos="0"><a:schemeClr val="phClr">)x"
    R"x(<a:tint val="40000"/><a:satMod val="350000"/></a:schemeClr></a:gs><a:gs pos="40000">)x"
    R"x(<a:schemeClr val="phClr"><a:tint val="45000"/><a:shade val="99000"/><a:satMod val="350000"/>)x"
    R"x(</a:schemeClr></a:gs><a:gs pos="100000"><a:schemeClr val="phClr"><a:shade val="20000"/>)x"
    R"x(<a:satMod val="255000"/></a:schemeClr></a:gs></a:gsLst><a:path path="circle">)x"
    R"x(<a:fillToRect l="50000" t="-80000" r="50000" b="180000"/></a:path></a:gradFill>)x"
    R"x(<a:gradFill rotWithShape="1"><a:gsLst><a:gs pos="0"><a:schemeClr val="phClr">)x"
    R"x(<a:tint val="80000"/><a:satMod val="300000"/></a:schemeClr></a:gs><a:gs pos="100000">)x"
    R"x(<a:schemeClr val="phClr"><a:shade val="30000"/><a:satMod val="200000"/></a:schemeClr></a:gs>)x"
    R"x(</a:gsLst><a:path path="circle"><a:fillToRect l="50000" t="50000" r="50000" b="50000"/></a:path>)x"
    R"x(</a:gradFill></a:bgFillStyleLst></a:fmtScheme></a:themeElements><a:objectDefaults/>)x"
    R"x(<a:extraClrSchemeLst/></a:theme>
)x";

// The written width of a column of `characters` characters, as Excel keeps
// it: whole pixels of a 7-pixel digit plus 5 pixels of padding, in 1/256ths
// of a digit.
double FileColumnWidth(double characters)
{
    constexpr double digit = 7.0;
    constexpr double padding = 5.0;
    if (characters <= 0)
        return characters;
    if (characters < 1) {
        const auto pixels = static_cast<std::uint16_t>(characters * (digit + padding) + 0.5);
        return static_cast<std::uint16_t>(pixels / digit * 256.0) / 256.0;
    }
    const auto pixels =
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(characters * digit + 0.5) + padding);
    return static_cast<std::uint16_t>(pixels / digit * 256.0) / 256.0;
}

// A cell that makes XML: a value, or a blank with a style of its own.
bool Written(const Cell& cell)
{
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

bool SameFont(const Style& a, const Style& b)
{
    return a.bold == b.bold && a.italic == b.italic && a.fontColour == b.fontColour &&
           a.fontName == b.fontName && a.fontSize == b.fontSize;
}

bool SameBorders(const Style& a, const Style& b)
{
    return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

bool HasBorder(const Style& s)
{
    return s.top.thin || s.bottom.thin || s.left.thin || s.right.thin;
}

bool HasAlignment(const Style& s)
{
    return s.hAlign != HAlign::General || s.vAlign != VAlign::Bottom || s.wrap;
}

template <typename T, typename Same>
std::size_t IndexIn(std::vector<T>& list, const T& item, Same same)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (same(list[i], item))
            return i;
    }
    list.push_back(item);
    return list.size() - 1;
}

}  // namespace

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

XlsxEmitter::~XlsxEmitter() = default;

void XlsxEmitter::Plan()
{
    // A workbook is never written without a sheet.
    static const Sheet kEmpty("Sheet1");
    const std::size_t count = std::max<std::size_t>(m_workbook.sheetCount(), 1);
    m_plans.resize(count);
    for (std::size_t s = 0; s < count; ++s) {
        SheetPlan& plan = m_plans[s];
        plan.sheet = m_workbook.sheetCount() ? &m_workbook.sheet(s + 1) : &kEmpty;
        const Sheet& sheet = *plan.sheet;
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
        std::erase_if(plan.cells, [](const Cell* cell) { return !Written(*cell); });
        for (const Cell* cell : plan.cells) {
            widen(cell->row, cell->col);
            if (cell->type == Cell::Type::Text && !cell->text.empty())
                m_anyText = true;
        }
        std::size_t blankCount = 0;
        for (const MergeRange& merge : sheet.merges()) {
            const CellRange& r = merge.range;
            // The block's last corner counts even when nothing is written.
            widen(r.lastRow, r.lastCol);
            if (!merge.style)
                continue;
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
        std::sort(plan.blanks.begin(), plan.blanks.end(),
                  [](const SheetPlan::MergeBlank& a, const SheetPlan::MergeBlank& b) {
                      return a.row != b.row ? a.row < b.row : a.col < b.col;
                  });
        for (const auto& [row, height] : sheet.rowHeights())
            widen(row, 0);
        // Styled columns count, whether or not they hold cells, and hidden
        // ones of a width of their own.
        for (const auto& [col, setting] : sheet.columns()) {
            if (setting.style || (setting.hidden && setting.width.value_or(kDefaultColumnWidth) !=
                                                        kDefaultColumnWidth)) {
                widen(0, col);
            }
        }
    }
}

void XlsxEmitter::BeginPart(std::string_view name)
{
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
    Flush();
    m_zip->EndEntry();
}

void XlsxEmitter::AppendNumber(double value)
{
    std::array<char, 32> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    m_buffer.append(text.data(), result.ptr);
}

void XlsxEmitter::AppendUnsigned(std::uint64_t value)
{
    std::array<char, 24> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    m_buffer.append(text.data(), result.ptr);
}

void XlsxEmitter::AppendEscaped(std::string_view text, bool attribute)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        switch (text[i]) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            if (attribute)
                entity = "&quot;";
            break;
        default:
            break;
        }
        if (entity.empty())
            continue;
        m_buffer.append(text.substr(start, i - start));
        m_buffer.append(entity);
        start = i + 1;
    }
    m_buffer.append(text.substr(start));
}

// A cell's text: OOXML's own escape for "_xHHHH_" shapes, control characters
// (which XML cannot carry) as "_xHHHH_", then XML's escapes.
void XlsxEmitter::AppendCellText(std::string_view raw)
{
    const std::string text = codec::escapeOoxml(raw);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 || c == '\t' || c == '\n')
            continue;
        AppendEscaped(std::string_view(text).substr(start, i - start), false);
        char code[8];
        std::snprintf(code, sizeof code, "_x%04X_", c);
        m_buffer.append(code, 7);
        start = i + 1;
    }
    AppendEscaped(std::string_view(text).substr(start), false);
}

void XlsxEmitter::AppendColour(std::uint32_t rgb)
{
    char text[16];
    std::snprintf(text, sizeof text, "FF%06X", rgb & 0xFFFFFFu);
    m_buffer.append(text);
}

std::uint32_t XlsxEmitter::XfIndex(StyleId style)
{
    if (style == 0)
        return 0;
    std::uint32_t& xf = m_xfOfStyle.at(style);
    if (xf == 0) {
        m_xfStyles.push_back(style);
        xf = static_cast<std::uint32_t>(m_xfStyles.size());
    }
    return xf;
}

std::uint32_t XlsxEmitter::SharedString(const std::string& text, const std::string& sheet,
                                        const Cell& cell)
{
    ++m_stringUses;
    const auto [it, added] =
        m_stringIndex.try_emplace(text, static_cast<std::uint32_t>(m_strings.size()));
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
    for (std::size_t s = 1; s <= m_plans.size(); ++s) {
        Append("<Override PartName=\"/xl/worksheets/sheet");
        AppendUnsigned(s);
        Append(".xml\" "
               "ContentType=\"application/"
               "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>");
    }
    if (m_anyText) {
        Append("<Override PartName=\"/xl/sharedStrings.xml\" "
               "ContentType=\"application/"
               "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>");
    }
    Append("</Types>");
    EndPart();
}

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
    if (columns.empty())
        return;
    Append("<cols>");
    for (auto it = columns.begin(); it != columns.end();) {
        auto last = it;
        auto next = std::next(it);
        while (next != columns.end() && next->first == last->first + 1 &&
               next->second == it->second)
            last = next++;
        const ColumnSetting& setting = it->second;
        double width = setting.width.value_or(kDefaultColumnWidth);
        bool custom = true;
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
            AppendUnsigned(XfIndex(setting.style));
            Append("\"");
        }
        if (setting.hidden)
            Append(" hidden=\"1\"");
        if (custom)
            Append(" customWidth=\"1\"");
        Append("/>");
        it = next;
    }
    Append("</cols>");
}

void XlsxEmitter::WriteSheet(std::size_t index)
{
    const SheetPlan& plan = m_plans[index];
    const Sheet& sheet = *plan.sheet;
    BeginPart("xl/worksheets/sheet" + std::to_string(index + 1) + ".xml");
    Append("<worksheet xmlns=\"");
    Append(kMainNamespace);
    Append("\" xmlns:r=\"");
    Append(kRelationshipNamespace);
    Append("\"><dimension ref=\"");
    if (!plan.firstRow && !plan.firstCol) {
        Append("A1");
    } else {
        // Rows without cells span column A; styled columns alone, row 1.
        const std::uint32_t firstRow = plan.firstRow ? plan.firstRow : 1;
        const std::uint32_t lastRow = plan.firstRow ? plan.lastRow : 1;
        const std::uint32_t firstCol = plan.firstCol ? plan.firstCol : 1;
        const std::uint32_t lastCol = plan.firstCol ? plan.lastCol : 1;
        Append(codec::cellName(firstRow, firstCol));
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
    Append(defaultHeight != kDefaultRowHeight ? "\" customHeight=\"1\"/>" : "\"/>");
    WriteCols(sheet);

    // A column's style reaches the cells of the column that have none.
    std::vector<StyleId> columnStyles;
    for (const auto& [col, setting] : sheet.columns()) {
        if (!setting.style)
            continue;
        if (columnStyles.size() <= col)
            columnStyles.resize(col + 1, 0);
        columnStyles[col] = setting.style;
    }
    const auto styleOf = [&columnStyles](const Cell& cell) {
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
        for (; col > 0; col = (col - 1) / 26)
            letters[n++] = static_cast<char>('A' + (col - 1) % 26);
        Append("<c r=\"");
        while (n > 0)
            m_buffer.push_back(letters[--n]);
        m_buffer.append(rowText.data(), rowLength);
    };
    const auto appendStyle = [&](StyleId style) {
        if (!style)
            return;
        Append("\" s=\"");
        AppendUnsigned(XfIndex(style));
    };

    Append(cells.empty() && blanks.empty() && heights.empty() ? "<sheetData/>" : "<sheetData>");
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    while (true) {
        const std::uint32_t cellRow = ci < cells.size() ? cells[ci]->row : kNone;
        const std::uint32_t blankRow = bi < blanks.size() ? blanks[bi].row : kNone;
        const std::uint32_t heightRow = hi != heights.end() ? hi->first : kNone;
        const std::uint32_t row = std::min({cellRow, blankRow, heightRow});
        if (row == kNone)
            break;
        const bool hasCells = cellRow == row || blankRow == row;
        if (hasCells && (row - 1) / 16 != block) {
            // Spans: the columns used by the block of 16 rows it opens.
            block = (row - 1) / 16;
            const std::uint32_t end = static_cast<std::uint32_t>(block + 1) * 16;
            std::uint32_t low = kNone;
            std::uint32_t high = 0;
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
            ++hi;
        }
        Append("<row r=\"");
        m_buffer.append(rowText.data(), rowLength);
        if (hasCells || defaultRowSet) {
            Append("\" spans=\"");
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
                if (cell->text.empty()) {
                    Append("\"/>");
                    break;
                }
                Append("\" t=\"s\"><v>");
                AppendUnsigned(SharedString(cell->text, sheet.name(), *cell));
                Append("</v></c>");
                break;
            case Cell::Type::Formula: {
                std::string_view formula = cell->formula;
                if (!formula.empty() && formula.front() == '=')
                    formula.remove_prefix(1);
                // A formula without a finite cached number gets an empty-text
                // result: "NAN" or "INF" inside <v> damages the file.
                const bool number = cell->cached == Cell::Type::Real && std::isfinite(cell->number);
                Append(number ? "\"><f>" : "\" t=\"str\"><f>");
                AppendEscaped(formula, false);
                Append("</f><v>");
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
            if (m_buffer.size() >= kChunkBytes)
                Flush();
        }
        Append("</row>");
    }
    if (!(cells.empty() && blanks.empty() && heights.empty()))
        Append("</sheetData>");

    const auto& merges = sheet.merges();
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
    Append(kMainNamespace);
    Append("\" xmlns:r=\"");
    Append(kRelationshipNamespace);
    Append(
        "\"><fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>"
        "<workbookPr defaultThemeVersion=\"124226\"/><bookViews>"
        "<workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" windowHeight=\"9660\"/>"
        "</bookViews><sheets>");
    for (std::size_t s = 0; s < m_plans.size(); ++s) {
        Append("<sheet name=\"");
        AppendEscaped(m_plans[s].sheet->name(), true);
        Append("\" sheetId=\"");
        AppendUnsigned(s + 1);
        Append("\" r:id=\"rId");
        AppendUnsigned(s + 1);
        Append("\"/>");
    }
    Append("</sheets><calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>");
    EndPart();
}

void XlsxEmitter::WriteSharedStrings()
{
    if (!m_anyText)
        return;
    BeginPart("xl/sharedStrings.xml");
    Append("<sst xmlns=\"");
    Append(kMainNamespace);
    Append("\" count=\"");
    AppendUnsigned(m_stringUses);
    Append("\" uniqueCount=\"");
    AppendUnsigned(m_strings.size());
    Append("\">");
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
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
    // The parts of each format, shared between formats, numbered in the
    // order of the formats that use them.
    std::vector<Style> fonts{Style{}};
    std::vector<std::uint32_t> fills;
    std::vector<Style> borders;
    std::vector<std::string> numberFormats;
    struct Xf {
        std::size_t numberFormat = 0, font = 0, fill = 0, border = 0;
        const Style* style = nullptr;
    };
    std::vector<Xf> xfs{Xf{0, 0, 0, 0, &m_workbook.style(0)}};
    for (const StyleId id : m_xfStyles) {
        const Style& style = m_workbook.style(id);
        Xf xf;
        xf.style = &style;
        xf.font = IndexIn(fonts, style, SameFont);
        if (style.fill)
            xf.fill = 2 + IndexIn(fills, *style.fill, std::equal_to<>());
        if (HasBorder(style))
            xf.border = 1 + IndexIn(borders, style, SameBorders);
        if (!style.numberFormat.empty())
            xf.numberFormat = 164 + IndexIn(numberFormats, style.numberFormat, std::equal_to<>());
        xfs.push_back(xf);
    }

    BeginPart("xl/styles.xml");
    Append("<styleSheet xmlns=\"");
    Append(kMainNamespace);
    Append("\">");
    if (!numberFormats.empty()) {
        Append("<numFmts count=\"");
        AppendUnsigned(numberFormats.size());
        Append("\">");
        for (std::size_t i = 0; i < numberFormats.size(); ++i) {
            Append("<numFmt numFmtId=\"");
            AppendUnsigned(164 + i);
            Append("\" formatCode=\"");
            AppendEscaped(numberFormats[i], true);
            Append("\"/>");
        }
        Append("</numFmts>");
    }
    Append("<fonts count=\"");
    AppendUnsigned(fonts.size());
    Append("\">");
    for (const Style& font : fonts) {
        Append("<font>");
        if (font.bold)
            Append("<b/>");
        if (font.italic)
            Append("<i/>");
        Append("<sz val=\"");
        AppendNumber(font.fontSize);
        Append("\"/>");
        if (font.fontColour) {
            Append("<color rgb=\"");
            AppendColour(*font.fontColour);
            Append("\"/>");
        } else {
            Append("<color theme=\"1\"/>");
        }
        Append("<name val=\"");
        AppendEscaped(font.fontName, true);
        Append("\"/><family val=\"2\"/>");
        if (font.fontName == "Calibri")
            Append("<scheme val=\"minor\"/>");
        Append("</font>");
    }
    Append("</fonts><fills count=\"");
    AppendUnsigned(2 + fills.size());
    Append("\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
           "patternType=\"gray125\"/></fill>");
    for (const std::uint32_t fill : fills) {
        Append("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"");
        AppendColour(fill);
        Append("\"/><bgColor indexed=\"64\"/></patternFill></fill>");
    }
    Append("</fills><borders count=\"");
    AppendUnsigned(1 + borders.size());
    Append("\"><border><left/><right/><top/><bottom/><diagonal/></border>");
    const auto side = [this](std::string_view name, const Border& border) {
        Append("<");
        Append(name);
        if (!border.thin) {
            Append("/>");
            return;
        }
        Append(" style=\"thin\"><color ");
        if (border.colour) {
            Append("rgb=\"");
            AppendColour(*border.colour);
            Append("\"/>");
        } else {
            Append("auto=\"1\"/>");
        }
        Append("</");
        Append(name);
        Append(">");
    };
    for (const Style& border : borders) {
        Append("<border>");
        side("left", border.left);
        side("right", border.right);
        side("top", border.top);
        side("bottom", border.bottom);
        Append("<diagonal/></border>");
    }
    Append("</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/>"
           "</cellStyleXfs><cellXfs count=\"");
    AppendUnsigned(xfs.size());
    Append("\">");
    for (const Xf& xf : xfs) {
        const Style& style = *xf.style;
        Append("<xf numFmtId=\"");
        AppendUnsigned(xf.numberFormat);
        Append("\" fontId=\"");
        AppendUnsigned(xf.font);
        Append("\" fillId=\"");
        AppendUnsigned(xf.fill);
        Append("\" borderId=\"");
        AppendUnsigned(xf.border);
        Append("\" xfId=\"0\"");
        if (xf.numberFormat)
            Append(" applyNumberFormat=\"1\"");
        if (xf.font)
            Append(" applyFont=\"1\"");
        if (xf.fill)
            Append(" applyFill=\"1\"");
        if (xf.border)
            Append(" applyBorder=\"1\"");
        if (!HasAlignment(style)) {
            Append("/>");
            continue;
        }
        Append(" applyAlignment=\"1\"><alignment");
        switch (style.hAlign) {
        case HAlign::General:
            break;
        case HAlign::Left:
            Append(" horizontal=\"left\"");
            break;
        case HAlign::Centre:
            Append(" horizontal=\"center\"");
            break;
        case HAlign::Right:
            Append(" horizontal=\"right\"");
            break;
        case HAlign::Justify:
            Append(" horizontal=\"justify\"");
            break;
        }
        switch (style.vAlign) {
        case VAlign::Bottom:
            break;
        case VAlign::Top:
            Append(" vertical=\"top\"");
            break;
        case VAlign::Centre:
            Append(" vertical=\"center\"");
            break;
        }
        if (style.wrap)
            Append(" wrapText=\"1\"");
        Append("/></xf>");
    }
    Append("</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
           "builtinId=\"0\"/></cellStyles>"
           "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
           "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>");
    EndPart();
}

void XlsxEmitter::WriteCore()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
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
    m_xfOfStyle.assign(m_workbook.styleCount(), 0);
    Plan();
    m_buffer.reserve(kChunkBytes + 4096);
    m_zip = std::make_unique<ZipStreamWriter>(file, m_limit);
    WriteContentTypes();
    WriteRootRelationships();
    WriteWorkbookRelationships();
    for (std::size_t s = 0; s < m_plans.size(); ++s)
        WriteSheet(s);
    WriteWorkbookPart();
    WriteSharedStrings();
    BeginPart("xl/theme/theme1.xml");
    m_buffer.clear();
    Append(kTheme);
    EndPart();
    WriteStyles();
    WriteCore();
    WriteApp();
    m_zip->Finish();
}

}  // namespace sheetio
