// Merges keep the cells written in their block, and explicit black stays
// black: both checked on the XML that was written.
#include <regex>

#include "sheetioTestSupport.h"

namespace sheetio {
namespace {

using test::TempDir;

// The <c .../> or <c ...>...</c> element of one cell.
std::string cellXml(const std::string& sheetXml, const std::string& ref)
{
    // The quote after the reference keeps B1 from matching B10. The lazy attribute part tries "/>"
    // before ">", so a self-closed cell ends there and does not run on to the "</c>" of a later
    // cell. The reference must be the element's first attribute, and the text must hold no line
    // break, which "." does not match.
    const std::regex pattern("<c r=\"" + ref + "\"[^>]*?(/>|>.*?</c>)");
    std::smatch match;
    return std::regex_search(sheetXml, match, pattern) ? match.str(0) : std::string();
}

std::string attribute(const std::string& element, const std::string& name)
{
    // The leading space keeps "s" from matching the end of a longer attribute name. A missing
    // attribute and an empty one both give an empty string. The name goes into the pattern
    // unescaped, so it must hold no regex characters.
    const std::regex pattern(" " + name + "=\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(element, match, pattern) ? match.str(1) : std::string();
}

TEST(SheetioMerge, CellsWrittenBeforeOrAfterAMergeKeepTheirValues)
{
    Workbook book;
    Style boldStyle;
    boldStyle.bold = true;
    Style mergeStyle;
    mergeStyle.fill = 0xFFFF00;
    const StyleId bold = book.addStyle(boldStyle);
    const StyleId filled = book.addStyle(mergeStyle);
    Sheet& sheet = book.addSheet("M");
    sheet.setText(1, 2, "keep", bold);       // before the merge
    // B1 already has a text and the bold style; the merge may fill only the blanks of its block
    // and must leave both alone.
    sheet.merge(1, 1, 2, 3, filled);         // A1:C2
    sheet.setText(1, 1, "topo");             // after the merge
    sheet.setInt(5, 1, 7);
    sheet.merge(5, 1, 5, 2);                 // A5:B5 over a written value

    // The two blocks share just C2, which is enough to refuse the merge. The refused block must
    // leave no trace, which the search for C2:D3 in the written XML confirms.
    EXPECT_THROW(sheet.merge(2, 3, 3, 4), Error); // C2:D3 overlaps A1:C2
    EXPECT_THROW(sheet.merge(8, 8, 8, 8), Error); // a single cell

    TempDir dir;
    WriteXlsx(book, dir / "m.xlsx");
    const std::string xml = test::zipPart(dir / "m.xlsx", "xl/worksheets/sheet1.xml").value();
    EXPECT_NE(xml.find("<mergeCell ref=\"A1:C2\"/>"), std::string::npos);
    EXPECT_EQ(xml.find("C2:D3"), std::string::npos);

    const std::string b1 = cellXml(xml, "B1");
    const std::string c2 = cellXml(xml, "C2");
    // Needed before the searches: in an empty string "<v>" is not found either, so the blank check
    // on C2 would pass for a cell that was never written.
    ASSERT_FALSE(b1.empty());
    ASSERT_FALSE(c2.empty());
    EXPECT_NE(b1.find("<v>"), std::string::npos) << b1;          // has a value
    EXPECT_EQ(c2.find("<v>"), std::string::npos) << c2;          // a blank
    EXPECT_NE(attribute(b1, "s"), attribute(c2, "s"));          // own style kept
    EXPECT_FALSE(attribute(c2, "s").empty());                   // merge style

    const Workbook read = ReadWorkbook(dir / "m.xlsx");
    EXPECT_EQ(read.sheet(1).readText(1, 2), "keep");
    EXPECT_EQ(read.sheet(1).readText(1, 1), "topo");
    EXPECT_EQ(read.sheet(1).readInt(5, 1), 7);
    // C2 is in the file for its style alone and still reads back as empty, kind 0.
    EXPECT_EQ(read.sheet(1).kindCode(2, 3), 0);

    // The bold format is the one B1 carries: cellXfs entry s of B1 uses a
    // bold font.
    const std::string styles = test::zipPart(dir / "m.xlsx", "xl/styles.xml").value();
    const std::regex xfPattern("<xf [^>]*fontId=\"(\\d+)\"");
    std::vector<int> xfFonts;
    // The cellStyleXfs list comes earlier in the stylesheet and has xf entries of its own, which
    // would shift the indexes. The substring is kept in a variable because the regex iterators
    // point into it.
    const auto cellXfs = styles.substr(styles.find("<cellXfs"));
    for (std::sregex_iterator it(cellXfs.begin(), cellXfs.end(), xfPattern), end; it != end; ++it) {
        xfFonts.push_back(std::stoi((*it)[1]));
    }
    // Fonts are found by position, so an empty "<font/>" has to be counted too, or later fontId
    // values would point at the wrong font.
    const std::regex fontPattern("<font>(.*?)</font>|<font/>");
    std::vector<std::string> fonts;
    for (std::sregex_iterator it(styles.begin(), styles.end(), fontPattern), end; it != end; ++it) {
        fonts.push_back(it->str(0));
    }
    // The chain runs from B1's s to the xf entry at that index, then from its fontId to the font.
    // Both indexes are checked before use.
    const auto b1Xf = static_cast<std::size_t>(std::stoi(attribute(b1, "s")));
    ASSERT_LT(b1Xf, xfFonts.size());
    ASSERT_LT(static_cast<std::size_t>(xfFonts[b1Xf]), fonts.size());
    EXPECT_NE(fonts[static_cast<std::size_t>(xfFonts[b1Xf])].find("<b/>"), std::string::npos);
}

TEST(SheetioColour, ExplicitBlackIsBlackAndAbsentIsAutomatic)
{
    Workbook book;
    Style black;
    // Zero is a colour that was set, not a missing one. The second style leaves fontColour unset,
    // and the two must come out differently.
    black.fontColour = 0x000000;
    black.fontName = "Arial";
    Style automatic;
    automatic.fontName = "Arial";
    // Italic is what tells the two Arial fonts apart in the loop below.
    automatic.italic = true;
    Style blackFill;
    blackFill.fill = 0x000000;
    Sheet& sheet = book.addSheet("C");
    sheet.setText(1, 1, "preto", book.addStyle(black));
    sheet.setText(2, 1, "automático", book.addStyle(automatic));
    sheet.setText(3, 1, "fundo", book.addStyle(blackFill));

    TempDir dir;
    WriteXlsx(book, dir / "c.xlsx");
    const std::string styles = test::zipPart(dir / "c.xlsx", "xl/styles.xml").value();
    const std::regex fontPattern("<font>.*?</font>");
    std::string blackFont;
    std::string italicFont;
    for (std::sregex_iterator it(styles.begin(), styles.end(), fontPattern), end; it != end; ++it) {
        const std::string font = it->str(0);
        if (font.find("Arial") == std::string::npos) continue;
        (font.find("<i/>") != std::string::npos ? italicFont : blackFont) = font;
    }
    // The colour is written as alpha FF followed by RGB, so 0x000000 becomes FF000000; the unset
    // colour refers to the theme instead.
    EXPECT_NE(blackFont.find("<color rgb=\"FF000000\"/>"), std::string::npos) << blackFont;
    EXPECT_NE(italicFont.find("<color theme=\"1\"/>"), std::string::npos) << italicFont;
    EXPECT_NE(styles.find("<fgColor rgb=\"FF000000\"/>"), std::string::npos) << styles;
}

} // namespace
} // namespace sheetio
