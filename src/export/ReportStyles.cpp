/*
 * Defines the report's main cell styles as a fixed table and registers them in a workbook. Look is
 * a small builder: each entry starts from Calibri with a colour and size, chains the attributes it
 * needs and converts to a sheetio::Style. MainPalette builds the table once and shares it between
 * exports; MakeMainPalette passes each look to the context's workbook and stores the handle it
 * returns. The handles in ctx.styles are usable only after that call.
 */
#include "export/ReportStyles.h"

namespace exporting {

namespace {
namespace report_styles {

using sheetio::Border;
using sheetio::HAlign;
using sheetio::Style;
using sheetio::VAlign;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x4F81BD;
constexpr std::uint32_t kDarkGrey = 0x3F3F3F;
constexpr std::uint32_t kLightGrey = 0xF2F2F2;

// In Excel's format codes # shows a digit only if there is one, 0 always shows one, and the comma
// groups thousands: 1234.5 appears as 1,234.50 and 0.5 as 0.50, with the separators of the user's
// locale.
const char* const kTwoDecimals = "###,###,###0.00";
// The percent sign multiplies the shown value by 100, so cells hold the fraction: 0.1234 appears
// as 12.34%.
const char* const kPercent = "###,###,###0.00%";
const char* const kWhole = "###,###,###0";

// Builds a look from the palette's attributes, left to right as the palette
// table lists them; everything not named keeps the default of a new style.
struct Look {
    Style s;

    Look(std::uint32_t colour, double size = 11.0)
    {
        s.fontName = "Calibri";
        s.fontSize = size;
        s.fontColour = colour;
    }
    // The setters return *this so that they chain on a temporary. That temporary dies at the end
    // of the full expression, so a chain must end in a Style and not be kept as a Look&.
    Look& Bold(bool on = true) { s.bold = on; return *this; }
    Look& Emphasis() { s.italic = true; return *this; }
    // Edges 1 to 4: top, bottom, left, right; an absent colour is the
    // engine's automatic one.
    Look& Edges(bool top, bool bottom, bool left, bool right, sheetio::Colour colour = {})
    {
        const Border line{true, colour};
        // A false flag leaves the edge as it was rather than clearing it, so successive calls add
        // up.
        if (top) s.top = line;
        if (bottom) s.bottom = line;
        if (left) s.left = line;
        if (right) s.right = line;
        return *this;
    }
    Look& AllEdges(sheetio::Colour colour = {}) { return Edges(true, true, true, true, colour); }
    Look& Horizontal(HAlign a) { s.hAlign = a; return *this; }
    Look& Vertical(VAlign a) { s.vAlign = a; return *this; }
    Look& Wrap(bool on) { s.wrap = on; return *this; }
    Look& Fill(std::uint32_t colour) { s.fill = colour; return *this; }
    Look& Format(const char* format) { s.numberFormat = format; return *this; }
    // Implicit, so a finished chain can stand where ReportStyleEntry expects its sheetio::Style;
    // it returns a copy, independent of the builder.
    operator Style() const { return s; }
};

std::vector<ReportStyleEntry> BuildPalette()
{
    using R = ReportStyles;
    // Entry order fixes the handles: in a new workbook the first entry becomes 1 and the last,
    // reportInteger, 23.
    return {
        {"reportPlain", &R::reportPlain, Look(kBlack)},
        {"reportParagraph", &R::reportParagraph,
         Look(kBlack).Horizontal(HAlign::Justify).Vertical(VAlign::Top).Wrap(true)},
        {"reportTitle", &R::reportTitle, Look(kBlack, 14.0).Bold().Horizontal(HAlign::Centre)},
        {"reportSectionLabel", &R::reportSectionLabel, Look(kBlack).Emphasis()},
        {"reportInfoValue", &R::reportInfoValue, Look(kBlack).Vertical(VAlign::Centre)},
        {"reportTableText", &R::reportTableText,
         Look(kBlack).AllEdges(kBlue).Horizontal(HAlign::General).Vertical(VAlign::Top).Wrap(true)},
        // Sets no size of its own: the default 11 points.
        {"reportCriterionText", &R::reportCriterionText,
         Look(kBlack).Edges(false, true, true, true, kBlack).Vertical(VAlign::Centre).Wrap(true)},
        {"reportRowMark", &R::reportRowMark,
         Look(kBlack).AllEdges(kBlue).Horizontal(HAlign::Centre).Vertical(VAlign::Centre).Wrap(false)},
        {"reportDataCell", &R::reportDataCell,
         Look(kBlack).AllEdges(kBlue).Horizontal(HAlign::General).Vertical(VAlign::Top).Wrap(false)},
        {"reportOutputName", &R::reportOutputName,
         Look(kDarkGrey).Bold().AllEdges(kDarkGrey).Fill(kLightGrey)},
        {"reportHeader", &R::reportHeader, Look(kWhite).Wrap(true).Fill(kBlue)},
        {"reportHeaderCentred", &R::reportHeaderCentred,
         Look(kWhite).Horizontal(HAlign::Centre).Wrap(true).Fill(kBlue)},
        {"reportBlockHeader", &R::reportBlockHeader,
         Look(kWhite).Bold().AllEdges().Horizontal(HAlign::Centre).Fill(0xA5A5A5)},
        // No right edge: the line beside it is the left edge of B25.
        {"reportNormalityLabel", &R::reportNormalityLabel,
         Look(0x3F3F76).Edges(true, true, true, false, 0x7F7F7F).Fill(0xFFCC99)},
        {"reportValue", &R::reportValue, Look(kBlack).AllEdges().Horizontal(HAlign::Centre)},
        {"reportColumnHeader", &R::reportColumnHeader,
         Look(kBlack).AllEdges().Horizontal(HAlign::Centre).Fill(0xB7B7B7)},
        {"reportAnovaRow", &R::reportAnovaRow, Look(kBlack).AllEdges().Fill(0xDADADA)},
        {"reportTableTitle", &R::reportTableTitle,
         Look(0x9C6500).AllEdges().Horizontal(HAlign::Centre).Fill(0xFFEB9C)},
        {"reportLabel", &R::reportLabel,
         Look(kWhite).AllEdges().Horizontal(HAlign::Centre).Vertical(VAlign::Centre).Wrap(true).Fill(kBlue)},
        {"reportOutputNumber", &R::reportOutputNumber,
         Look(kDarkGrey).Bold(false).AllEdges(kDarkGrey).Fill(kLightGrey).Format(kTwoDecimals)},
        {"reportNumber", &R::reportNumber,
         Look(kBlack).AllEdges(kBlue).Horizontal(HAlign::Right).Vertical(VAlign::Top).Wrap(true).Format(kTwoDecimals)},
        {"reportPercent", &R::reportPercent,
         Look(kBlack).AllEdges(kBlue).Horizontal(HAlign::Right).Vertical(VAlign::Top).Wrap(true).Format(kPercent)},
        {"reportInteger", &R::reportInteger,
         Look(kBlack).AllEdges(kBlue).Horizontal(HAlign::Right).Vertical(VAlign::Top).Wrap(true).Format(kWhole)},
    };
}

}  // namespace report_styles
}  // namespace

const std::vector<ReportStyleEntry>& MainPalette()
{
    static const std::vector<ReportStyleEntry> palette = report_styles::BuildPalette();
    return palette;
}

void MakeMainPalette(ReportContext& ctx)
{
    // entry.handle selects the field of ctx.styles, so a new table entry needs no change here. A
    // second call on the same workbook would add the looks again and replace the stored handles
    // with new ones.
    for (const ReportStyleEntry& entry : MainPalette())
        ctx.styles.*entry.handle = ctx.book.NewStyle(entry.look);
}

}  // namespace exporting
