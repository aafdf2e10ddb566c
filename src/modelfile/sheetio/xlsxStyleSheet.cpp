#include "modelfile/sheetio/xlsxStyleSheet.h"

#include <functional>

#include "modelfile/sheetio/textCodec.h"
#include "modelfile/sheetio/xmlText.h"

namespace sheetio {

namespace {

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

void AppendStyleSheet(std::string& out, const Workbook& workbook, const std::vector<StyleId>& used)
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
    std::vector<Xf> xfs{Xf{0, 0, 0, 0, &workbook.style(0)}};
    for (const StyleId id : used) {
        const Style& style = workbook.style(id);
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

    out.append("<styleSheet xmlns=\"");
    out.append(xml::kMainNamespace);
    out.append("\">");
    if (!numberFormats.empty()) {
        out.append("<numFmts count=\"");
        xml::AppendUnsigned(out, numberFormats.size());
        out.append("\">");
        for (std::size_t i = 0; i < numberFormats.size(); ++i) {
            out.append("<numFmt numFmtId=\"");
            xml::AppendUnsigned(out, 164 + i);
            out.append("\" formatCode=\"");
            xml::AppendEscaped(out, numberFormats[i], true);
            out.append("\"/>");
        }
        out.append("</numFmts>");
    }
    out.append("<fonts count=\"");
    xml::AppendUnsigned(out, fonts.size());
    out.append("\">");
    for (const Style& font : fonts) {
        out.append("<font>");
        if (font.bold)
            out.append("<b/>");
        if (font.italic)
            out.append("<i/>");
        out.append("<sz val=\"");
        codec::appendShortestText(out, font.fontSize);
        out.append("\"/>");
        if (font.fontColour) {
            out.append("<color rgb=\"");
            xml::AppendColour(out, *font.fontColour);
            out.append("\"/>");
        } else {
            out.append("<color theme=\"1\"/>");
        }
        out.append("<name val=\"");
        xml::AppendEscaped(out, font.fontName, true);
        out.append("\"/><family val=\"2\"/>");
        if (font.fontName == "Calibri")
            out.append("<scheme val=\"minor\"/>");
        out.append("</font>");
    }
    out.append("</fonts><fills count=\"");
    xml::AppendUnsigned(out, 2 + fills.size());
    out.append("\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
               "patternType=\"gray125\"/></fill>");
    for (const std::uint32_t fill : fills) {
        out.append("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"");
        xml::AppendColour(out, fill);
        out.append("\"/><bgColor indexed=\"64\"/></patternFill></fill>");
    }
    out.append("</fills><borders count=\"");
    xml::AppendUnsigned(out, 1 + borders.size());
    out.append("\"><border><left/><right/><top/><bottom/><diagonal/></border>");
    const auto side = [&out](std::string_view name, const Border& border) {
        out.append("<");
        out.append(name);
        if (!border.thin) {
            out.append("/>");
            return;
        }
        out.append(" style=\"thin\"><color ");
        if (border.colour) {
            out.append("rgb=\"");
            xml::AppendColour(out, *border.colour);
            out.append("\"/>");
        } else {
            out.append("auto=\"1\"/>");
        }
        out.append("</");
        out.append(name);
        out.append(">");
    };
    for (const Style& border : borders) {
        out.append("<border>");
        side("left", border.left);
        side("right", border.right);
        side("top", border.top);
        side("bottom", border.bottom);
        out.append("<diagonal/></border>");
    }
    out.append("</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
               "borderId=\"0\"/>"
               "</cellStyleXfs><cellXfs count=\"");
    xml::AppendUnsigned(out, xfs.size());
    out.append("\">");
    for (const Xf& xf : xfs) {
        const Style& style = *xf.style;
        out.append("<xf numFmtId=\"");
        xml::AppendUnsigned(out, xf.numberFormat);
        out.append("\" fontId=\"");
        xml::AppendUnsigned(out, xf.font);
        out.append("\" fillId=\"");
        xml::AppendUnsigned(out, xf.fill);
        out.append("\" borderId=\"");
        xml::AppendUnsigned(out, xf.border);
        out.append("\" xfId=\"0\"");
        if (xf.numberFormat)
            out.append(" applyNumberFormat=\"1\"");
        if (xf.font)
            out.append(" applyFont=\"1\"");
        if (xf.fill)
            out.append(" applyFill=\"1\"");
        if (xf.border)
            out.append(" applyBorder=\"1\"");
        if (!HasAlignment(style)) {
            out.append("/>");
            continue;
        }
        out.append(" applyAlignment=\"1\"><alignment");
        switch (style.hAlign) {
        case HAlign::General:
            break;
        case HAlign::Left:
            out.append(" horizontal=\"left\"");
            break;
        case HAlign::Centre:
            out.append(" horizontal=\"center\"");
            break;
        case HAlign::Right:
            out.append(" horizontal=\"right\"");
            break;
        case HAlign::Justify:
            out.append(" horizontal=\"justify\"");
            break;
        }
        switch (style.vAlign) {
        case VAlign::Bottom:
            break;
        case VAlign::Top:
            out.append(" vertical=\"top\"");
            break;
        case VAlign::Centre:
            out.append(" vertical=\"center\"");
            break;
        }
        if (style.wrap)
            out.append(" wrapText=\"1\"");
        out.append("/></xf>");
    }
    out.append(
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
        "builtinId=\"0\"/></cellStyles>"
        "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
        "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>");
}

}  // namespace sheetio
