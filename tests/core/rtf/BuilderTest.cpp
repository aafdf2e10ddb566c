/*
 * Drives the RTF builder through its public calls and examines the text that GetData returns, by
 * searching for control words or splitting it into paragraphs and rows. The normal order is
 * InitSect, Margin, BeginSectText, then text, tables and pictures, and GetData last. Calls out of
 * that order must leave one entry in Errors and an RTF whose groups and rows are still closed.
 * Sizes are in twips, twenty to a point.
 */
#include "core/rtf/Builder.h"
#include "core/rtf/Encoding.h"

#include "RtfScan.h"
#include "SampleDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

using rtf::Builder;
using rtftest::Count;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector and no error, so a caller that depends on the content has to check the size.
std::vector<std::byte> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(raw.size());
    std::transform(raw.begin(), raw.end(), out.begin(), [](char c) { return static_cast<std::byte>(c); });
    return out;
}

std::vector<std::byte> RedBluePng()
{
    return ReadFile(std::string(AMELDO_TEST_DATA_DIR) + "/report/rtf/red_blue_120x60.png");
}

// A builder with its first section begun, as the report sets it up.
void Start(Builder& b)
{
    b.InitSect();
    // Left, right, top and bottom margins, then the header and footer distances.
    b.Margin(1134, 850, 567, 567, 567, 567);
    b.BeginSectText();
}

void Row(Builder& b, const std::vector<int>& widths, int left = 0, int shading = 0,
         std::uint32_t background = Builder::kNoColour, std::array<int, 4> borders = {0, 0, 0, 0},
         const std::vector<std::wstring>& texts = {})
{
    b.BeginTableRow(left, 0, 1024, 0, 0);
    // Every cell is declared before the first one is filled, because RTF wants the whole row
    // definition ahead of its content.
    for (int w : widths)
        b.NextCellInfo(w, 0, shading, background, borders[0], borders[1], borders[2], borders[3], 0);
    // Cells are filled strictly one after another, one begin and end for each declared cell. A
    // cell without a text of its own gets an x.
    for (std::size_t i = 0; i < widths.size(); ++i) {
        b.BeginCellText();
        b.ResetTextProp();
        b.TextFont("Calibri", 10, 0, 0);
        b.InsertUText(i < texts.size() ? texts[i] : L"x");
        b.EndCellText();
    }
    b.EndTableRow();
}

// The paragraph-starting control words of each cell paragraph, in order.
std::vector<std::string> CellParagraphStarts(const std::string& rtf)
{
    std::vector<std::string> out;
    // The alignment word must follow \pard\intbl directly, so a cell paragraph that states no
    // alignment would be missing from the list and upset the caller's count.
    const std::regex start(R"(\\pard\\intbl\\q[lcrj])");
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), start); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// The \\cellx values of each row definition.
std::vector<std::vector<int>> CellEdgesOfRows(const std::string& rtf)
{
    std::vector<std::vector<int>> rows;
    // One pattern finds both words in document order: \trowd opens a new list and each \cellx adds
    // to the latest one. An edge before the first row definition would have no list to go to, so
    // the text must start with \trowd.
    const std::regex word(R"(\\(trowd|cellx(-?\d+)))");
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), word); it != std::sregex_iterator(); ++it) {
        if ((*it)[1] == "trowd")
            rows.emplace_back();
        else
            rows.back().push_back(std::stoi((*it)[2]));
    }
    return rows;
}


}  // namespace

TEST(Escaping, Table)
{
    const std::pair<std::u32string, std::string> cases[] = {
        {U"a\\b{c}", R"(a\\b\{c\})"},
        {U"ç", R"(\u231\'e7)"},
        {U"ã", R"(\u227\'e3)"},
        {U"²", R"(\u178\'b2)"},
        {U"½", R"(\u189\'bd)"},
        {U"€", R"(\u8364\'80)"},
        {U"•", R"(\u8226\'95)"},
        {U"σ", R"(\u963\'3f)"},
        {U"\U0001F600", R"(\u-10179\'3f\u-8704\'3f)"},
        {U"x\ty", R"(x\tab y)"},
        {U"\u0007", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(rtf::Encoding::EscapeText(text), expected);

        Builder b;
        Start(b);
        // Each code point becomes one wchar_t, so the emoji case needs a wchar_t of 32 bits.
        b.InsertUText(std::wstring(text.begin(), text.end()));
        const std::string rtf = b.GetData();
        // An empty text is found in any string, so searching for it would prove nothing.
        if (!expected.empty()) {
            EXPECT_NE(rtf.find(expected), std::string::npos) << expected;
        }
    }
    // UTF-8 in, the same escapes out.
    Builder b;
    Start(b);
    b.InsertText("Acentuação: ç");
    EXPECT_NE(b.GetData().find(R"(Acentua\u231\'e7\u227\'e3o: \u231\'e7)"), std::string::npos);
}

TEST(Paragraphs, EveryLineFeedEndsOneAndALoneReturnIsDropped)
{
    Builder b;
    Start(b);
    // The three line feeds end a, b and an empty paragraph. The last return ends nothing, so c
    // stays open until GetData closes it with the fourth \par.
    b.InsertText("a\r\nb\n\nc\r");
    const std::string rtf = b.GetData();
    EXPECT_EQ(rtftest::Paragraphs(rtf), (std::vector<std::u32string>{U"a", U"b", U"", U"c"}));
    EXPECT_EQ(Count(rtf, "\\par\n"), 4u);
    EXPECT_EQ(rtf.find('\r'), std::string::npos);
    EXPECT_TRUE(b.Errors().empty());
}

TEST(Tables, CellEdgesShadingColoursAndBorders)
{
    Builder b;
    Start(b);
    Row(b, {720, 1440, 1440, 1440, 1440, 1440, 1440});
    Row(b, {720, 1440}, 100);
    Row(b, {1000}, 0, 30);
    // The background packs blue, green and red from the high byte down: 16316857 is 248 * 65536 +
    // 249 * 256 + 185, the red 185, green 249 and blue 248 expected in the colour table.
    Row(b, {1000, 1000}, 0, 0, 16316857);
    Row(b, {1000}, 0, 0, 9237236, {0, 0, 20, 20});
    Row(b, {1000}, 0, 0, 16316857);
    const std::string rtf = b.GetData();

    const auto edges = CellEdgesOfRows(rtf);
    ASSERT_EQ(edges.size(), 6u);
    // RTF stores the right edge of each cell, not its width, so the edges are running sums: 720,
    // 720 + 1440 = 2160, and so on.
    EXPECT_EQ(edges[0], (std::vector<int>{720, 2160, 3600, 5040, 6480, 7920, 9360}));
    EXPECT_NE(rtf.find("\\trleft100"), std::string::npos);
    // The row's left offset shifts every edge: 100 + 720 = 820, then 820 + 1440 = 2260.
    EXPECT_EQ(edges[1], (std::vector<int>{820, 2260}));
    // Shading is given in percent and written in hundredths of a percent.
    EXPECT_NE(rtf.find("\\clshdng3000"), std::string::npos);
    // The colour table lists each colour once, in order of first use.
    EXPECT_NE(rtf.find("{\\colortbl;\\red185\\green249\\blue248;\\red244\\green242\\blue140;}"),
              std::string::npos);
    // Colour 1 fills the two cells of the fourth row and the one of the last row, which reuses the
    // entry and adds no new one. Numbering starts at 1 because the table's first, empty entry is
    // the automatic colour.
    EXPECT_EQ(Count(rtf, "\\clcbpat1"), 3u);
    EXPECT_EQ(Count(rtf, "\\clcbpat2"), 1u);
    // Borders (0, 0, 20, 20): top and bottom only.
    const std::size_t bordered = rtf.find("\\clcbpat2");
    // Cuts out one cell's definition, from its background to its closing edge, so the border words
    // found are sure to belong to that cell.
    const std::string definition = rtf.substr(bordered, rtf.find("\\cellx", bordered) - bordered);
    EXPECT_NE(definition.find("\\clbrdrt\\brdrs\\brdrw20"), std::string::npos);
    EXPECT_NE(definition.find("\\clbrdrb\\brdrs\\brdrw20"), std::string::npos);
    EXPECT_EQ(definition.find("\\clbrdrl"), std::string::npos);
    EXPECT_EQ(definition.find("\\clbrdrr"), std::string::npos);
    // Counted over the whole document, so the cells with zero borders must write no border word at
    // all.
    EXPECT_EQ(Count(rtf, "\\clbrdr"), 2u);
    // Default row: left margin, cell margin 60, no repeated header, automatic height.
    EXPECT_NE(rtf.find("\\trowd\\trgaph60\\trleft0\\clvertalt"), std::string::npos);
    EXPECT_EQ(rtf.find("\\trhdr"), std::string::npos);
    EXPECT_EQ(rtf.find("\\trrh"), std::string::npos);
    EXPECT_TRUE(b.Errors().empty());
}

TEST(Tables, AlignmentStaysInForceAcrossCellsAndRowsUntilReset)
{
    Builder b;
    Start(b);
    // Flag 2 aligns right. Row resets the text properties in each cell but leaves the paragraph
    // properties alone, so all six cells keep the alignment.
    b.ParaFlags(2);
    Row(b, {1000, 1000, 1000});
    Row(b, {1000, 1000, 1000});
    // From here on cells go back to left alignment.
    b.ResetParaProp();
    Row(b, {1000, 1000, 1000});
    // This value must give justified text inside a box.
    b.ParaFlags(2800);
    b.InsertText("caixa\r\n");
    const std::string rtf = b.GetData();

    const auto starts = CellParagraphStarts(rtf);
    ASSERT_EQ(starts.size(), 9u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(starts[i], "\\pard\\intbl\\qr") << i;
    for (int i = 6; i < 9; ++i)
        EXPECT_EQ(starts[i], "\\pard\\intbl\\ql") << i;
    EXPECT_NE(rtf.find("\\pard\\qj\\box\\brdrs\\brdrw30"), std::string::npos);
}

TEST(Headings, NumbersInOrderAcrossSectionsAndContinuationsUnmarked)
{
    Builder b;
    Start(b);
    for (int n = 1; n <= 18; ++n) {
        // Sections begin in the middle of the headings, so a number that restarted or was lost
        // with a section would show at 7 or 13.
        if (n == 7 || n == 13) {
            b.InsertBreak(2);
            b.InitSect();
            b.SectInfo(1, 0, 1, 0);
            b.BeginSectText();
        }
        rtftest::SampleHeading(b, n, L"TÍTULO " + std::to_wstring(n));
        b.InsertText("corpo\r\n");
    }
    b.ParaBullet(1, 0, 0, 1, "", "", 0);
    b.InsertText("item\r\n");
    const std::string rtf = b.GetData();
    const auto paragraphs = rtftest::Paragraphs(rtf);

    std::vector<std::u32string> headings;
    for (const auto& p : paragraphs) {
        // The bracket and tab after the number mark a heading; body lines and the bullet item do
        // not contain them.
        if (p.find(U") \t") != std::u32string::npos)
            headings.push_back(p);
    }
    ASSERT_EQ(headings.size(), 18u);
    for (int n = 1; n <= 18; ++n) {
        std::u32string expected;
        // The prefix is plain ASCII, so each char widens directly to one code point. The accented
        // letter is added separately below for that reason.
        for (char c : std::to_string(n) + " ) \tT")
            expected += static_cast<char32_t>(c);
        expected += U"ÍTULO ";
        for (char c : std::to_string(n))
            expected += static_cast<char32_t>(c);
        EXPECT_EQ(headings[n - 1], expected);
    }
    // Heading, continuation (empty), body: the continuation carries no mark.
    const auto first = std::find(paragraphs.begin(), paragraphs.end(), headings[0]);
    // The next two paragraphs are read by offset, so they must exist.
    ASSERT_LT(first + 2, paragraphs.end());
    EXPECT_EQ(first[1], U"");
    EXPECT_EQ(first[2], U"corpo");
    EXPECT_EQ(paragraphs.back(), U"•\titem");
    // The hanging number reaches the text through a tab stop at the indent.
    EXPECT_NE(rtf.find("\\li720\\ri720\\fi-720\\tx720"), std::string::npos);
    EXPECT_EQ(Count(rtf, "\\sect\\sectd"), 2u);
    EXPECT_TRUE(b.Errors().empty());
}

TEST(Sections, MarginsInheritanceAndBreaks)
{
    Builder b;
    Start(b);
    b.InsertText("um\r\n");
    // A page break followed by a new section on a new page is absorbed by that section, which
    // starts the page itself; written out as well, it would leave a blank page.
    b.InsertBreak(2);
    b.InitSect();
    b.SectInfo(1, 0, 1, 0);
    b.BeginSectText();
    b.InsertText("dois\r\n");
    // A break followed by text is held back and becomes \pagebb on the paragraph that comes next.
    b.InsertBreak(2);
    b.InsertText("três\r\n");
    b.InsertText("quatro\r\n");
    // A table row has no paragraph ahead of it to carry the break, so an empty one is written for
    // that purpose.
    b.InsertBreak(2);
    Row(b, {1000});
    const std::string rtf = b.GetData();

    EXPECT_NE(rtf.find("\\margl1134\\margr850\\margt567\\margb567"), std::string::npos);
    const std::string section =
        "\\marglsxn1134\\margrsxn850\\margtsxn567\\margbsxn567\\headery567\\footery567\\cols1";
    EXPECT_NE(rtf.find("\\sectd" + section), std::string::npos);
    // The second section repeats the margins and starts the new page itself.
    EXPECT_NE(rtf.find("\\sect\\sectd\\sbkpage" + section), std::string::npos);
    EXPECT_EQ(rtf.find("\\pgnrestart"), std::string::npos);
    EXPECT_EQ(Count(rtf, "\\sect\\sectd"), 1u);
    // Two held breaks: the paragraph "três" and an empty one before the row.
    EXPECT_EQ(Count(rtf, "\\pagebb"), 2u);
    const std::size_t tres = rtf.find("tr\\u234");
    const std::size_t pagebb = rtf.find("\\pagebb");
    EXPECT_LT(rtf.rfind("\\pard", tres), tres);
    // \pard is five characters long, so the break word must come straight after the \pard of the
    // paragraph it belongs to.
    EXPECT_EQ(rtf.rfind("\\pard", tres), pagebb - 5);
    EXPECT_NE(rtf.find("\\pard\\pagebb\\ql\\plain\\f0\\fs20 \\par\n\\trowd"), std::string::npos);
    EXPECT_TRUE(b.Errors().empty());
}

TEST(Sections, FirstPageNumberRestartsOnlyFromOne)
{
    Builder b;
    Start(b);
    b.InsertText("a\r\n");
    b.InitSect();
    // The third argument asks for a new page and the last is the first page number. With 0 and 3
    // the section continues on the same page but restarts its numbering at 3; the 0 passed in the
    // test above leaves the numbering running on.
    b.SectInfo(1, 0, 0, 3);
    b.BeginSectText();
    b.InsertText("b\r\n");
    const std::string rtf = b.GetData();
    EXPECT_NE(rtf.find("\\sect\\sectd\\sbknone"), std::string::npos);
    EXPECT_NE(rtf.find("\\pgnstarts3\\pgnrestart"), std::string::npos);
}

TEST(Pictures, PngBytesRoundTripThroughTheHex)
{
    const auto png = RedBluePng();
    ASSERT_GT(png.size(), 8u);
    Builder b;
    Start(b);
    b.ParaFlags(1);
    b.InsertPicture(png, 120, 60);
    b.InsertText("\r\n");
    const std::string rtf = b.GetData();
    EXPECT_TRUE(b.Errors().empty());

    // The goal size is in twips at 96 pixels to the inch, 15 twips to a pixel: 120 * 15 = 1800 and
    // 60 * 15 = 900.
    const std::string head = "{\\pict\\pngblip\\picw120\\pich60\\picwgoal1800\\pichgoal900";
    const std::size_t at = rtf.find(head);
    ASSERT_NE(at, std::string::npos);
    // Hex data contains no brace, so the next one closes the picture group.
    const std::size_t end = rtf.find('}', at);
    std::vector<std::byte> decoded;
    std::string digits;
    for (std::size_t i = at + head.size(); i < end; ++i) {
        if (std::isxdigit(static_cast<unsigned char>(rtf[i]))) {
            // Digits must be lowercase, and line feeds are the only other characters allowed among
            // them.
            EXPECT_FALSE(std::isupper(static_cast<unsigned char>(rtf[i])));
            digits += rtf[i];
        } else {
            EXPECT_EQ(rtf[i], '\n');
        }
    }
    // Two digits make one byte, so an odd count would leave the last pair short.
    ASSERT_EQ(digits.size() % 2, 0u);
    for (std::size_t i = 0; i < digits.size(); i += 2)
        decoded.push_back(static_cast<std::byte>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    EXPECT_EQ(decoded, png);
    // Flag 1 centres the paragraph that holds the picture.
    EXPECT_NE(rtf.find("\\pard\\qc"), std::string::npos);
}

TEST(Pictures, NonPngAndBadSizesAreRefused)
{
    const auto png = RedBluePng();
    // Starts with the JPEG signature FF D8 FF, so the refusal must come from the content; the size
    // passed with it is valid.
    const std::vector<std::byte> jpeg = {std::byte{0xFF}, std::byte{0xD8}, std::byte{0xFF}, std::byte{0xE0},
                                         std::byte{0x00}, std::byte{0x10}, std::byte{'J'}, std::byte{'F'},
                                         std::byte{'I'}, std::byte{'F'}};
    const std::function<void(Builder&)> refused[] = {
        [&](Builder& b) { b.InsertPicture(jpeg, 120, 60); },
        [&](Builder& b) { b.InsertPicture({}, 120, 60); },
        [&](Builder& b) { b.InsertPicture(png, 0, 60); },
        [&](Builder& b) { b.InsertPicture(png, 120, -1); },
    };
    // A new builder for each call keeps the error count to that call alone. A refused picture must
    // leave no opened group behind.
    for (const auto& call : refused) {
        Builder b;
        Start(b);
        call(b);
        const std::string rtf = b.GetData();
        EXPECT_EQ(b.Errors().size(), 1u);
        EXPECT_EQ(rtf.find("\\pict"), std::string::npos);
    }
}

namespace {

struct WrongOrder {
    const char* name;
    // The builder arrives untouched, so a case that needs a section begins it with Start, and the
    // cases about a missing section do not.
    std::function<void(Builder&)> calls;
};

// Every \trowd closed by \row before the next one.
bool RowsClosed(const std::string& rtf)
{
    bool open = false;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf.compare(i, 6, "\\trowd") == 0) {
            if (open)
                return false;
            // A row definition that opens while another is still open means the earlier row was
            // never closed. The letter test on \row keeps longer control words with the same
            // beginning from counting as an end.
            open = true;
        } else if (rtf.compare(i, 4, "\\row") == 0 && (i + 4 >= rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[i + 4])))) {
            if (!open)
                return false;
            open = false;
        }
    }
    // A row left open at the end of the text counts as broken too.
    return !open;
}

}  // namespace

TEST(Robustness, WrongCallOrdersRecordOneErrorAndKeepTheRtfWhole)
{
    const auto png = RedBluePng();
    const WrongOrder cases[] = {
        {"text before section", [](Builder& b) { b.InsertText("x\r\n"); }},
        {"wide text before section", [](Builder& b) { b.InsertUText(L"x"); }},
        {"paragraph flags before section", [](Builder& b) { b.ParaFlags(1); }},
        {"row before section", [](Builder& b) { b.BeginTableRow(0, 0, 1024, 0, 0); }},
        {"picture before section", [&](Builder& b) { b.InsertPicture(png, 120, 60); }},
        {"cell text without cell",
         [](Builder& b) {
             Start(b);
             b.BeginTableRow(0, 0, 1024, 0, 0);
             b.NextCellInfo(1000, 0, 0, Builder::kNoColour, 0, 0, 0, 0, 0);
             b.BeginCellText();
             b.InsertText("a");
             b.EndCellText();
             // The row has a single cell and it is already filled, so this begin is the error. The
             // text and the end that follow are dropped without adding errors of their own.
             b.BeginCellText();
             b.InsertText("lost");
             b.EndCellText();
             b.EndTableRow();
         }},
        {"cell text without row",
         [](Builder& b) {
             Start(b);
             b.BeginCellText();
             b.InsertText("lost");
             b.EndCellText();
         }},
        {"end cell without begin",
         [](Builder& b) {
             Start(b);
             b.BeginTableRow(0, 0, 1024, 0, 0);
             b.NextCellInfo(1000, 0, 0, Builder::kNoColour, 0, 0, 0, 0, 0);
             // This end has no open cell and must not use up the declared one: the pair that
             // follows fills it normally, which keeps the count at one.
             b.EndCellText();
             b.BeginCellText();
             b.EndCellText();
             b.EndTableRow();
         }},
        {"row ended with empty cells",
         [](Builder& b) {
             Start(b);
             b.BeginTableRow(0, 0, 1024, 0, 0);
             // Three cells are declared and one is filled. Ending the row has to close the other
             // two, with one error for the row and not one for each cell.
             for (int i = 0; i < 3; ++i)
                 b.NextCellInfo(1000, 0, 0, Builder::kNoColour, 0, 0, 0, 0, 0);
             b.BeginCellText();
             b.InsertText("a");
             b.EndCellText();
             b.EndTableRow();
         }},
        {"after GetData",
         [](Builder& b) {
             Start(b);
             // The first GetData finishes the document. Text added later is refused, and the
             // loop's second GetData must still return a whole document.
             b.GetData();
             b.InsertText("late\r\n");
         }},
        {"zero width",
         [](Builder& b) {
             Start(b);
             b.BeginTableRow(0, 0, 1024, 0, 0);
             // The width is the only error: filling the cell afterwards adds none.
             b.NextCellInfo(0, 0, 0, Builder::kNoColour, 0, 0, 0, 0, 0);
             b.BeginCellText();
             b.EndCellText();
             b.EndTableRow();
         }},
    };
    for (const auto& c : cases) {
        Builder b;
        c.calls(b);
        const std::string rtf = b.GetData();
        // Exactly one error is expected, so the calls that follow from a first mistake must stay
        // silent and the record shows its cause.
        EXPECT_EQ(b.Errors().size(), 1u) << c.name;
        const auto balance = rtftest::GroupBalance(rtf);
        EXPECT_TRUE(balance.neverNegative) << c.name;
        EXPECT_EQ(balance.final, 0) << c.name;
        EXPECT_TRUE(RowsClosed(rtf)) << c.name;
        EXPECT_EQ(rtf.find("lost"), std::string::npos) << c.name;
        EXPECT_EQ(rtf.find("late"), std::string::npos) << c.name;
    }
}

TEST(Robustness, UnfinishedRowAndParagraphAreClosedByGetData)
{
    Builder b;
    Start(b);
    // The paragraph is still open when the row begins, so the builder has to end it before the
    // table starts.
    b.InsertText("aberto");
    Row(b, {1000});
    b.BeginTableRow(0, 0, 1024, 0, 0);
    // Two cells are declared, the first is left in the middle of its text and the second is never
    // begun. GetData has to end the first, supply the second and close the row.
    b.NextCellInfo(1000, 0, 0, Builder::kNoColour, 0, 0, 0, 0, 0);
    b.NextCellInfo(1000, 0, 0, Builder::kNoColour, 0, 0, 0, 0, 0);
    b.BeginCellText();
    b.InsertText("{meio}");
    const std::string rtf = b.GetData();
    EXPECT_TRUE(RowsClosed(rtf));
    EXPECT_EQ(rtftest::GroupBalance(rtf).final, 0);
    // Braces in the text are escaped, so they do not count as groups in the balance above.
    EXPECT_NE(rtf.find("\\{meio\\}\\cell"), std::string::npos);
    EXPECT_EQ(rtftest::Paragraphs(rtf).front(), U"aberto");
}

TEST(Robustness, ValuesAreClampedToTheRtfRange)
{
    Builder b;
    b.InitSect();
    // A margin beyond the limit is cut to 31680 twips, which is 22 inches, while a negative one
    // falls back to 1800, the RTF default.
    b.Margin(99999, -1, 567, 567, 567, 567);
    b.BeginSectText();
    // RTF font sizes are in half-points: 5000 points would be 10000 and is cut to 3276, or 1638
    // points. Braces and the semicolon are taken out of the font name, because they would end its
    // entry in the font table.
    b.TextFont("Ari{al;}", 5000, 0, 0);
    b.ParaIndent(-99999, 99999, 0);
    b.InsertText("x\r\n");
    b.BeginTableRow(40000, 0, 1024, 0, 0);
    // Left offset and width together come to 80000, so the edge is cut as well as the offset.
    b.NextCellInfo(40000, 0, 0, Builder::kNoColour, 0, 0, 0, 0, 0);
    b.BeginCellText();
    b.EndCellText();
    b.EndTableRow();
    const std::string rtf = b.GetData();
    EXPECT_NE(rtf.find("\\margl31680\\margr1800"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs3276"), std::string::npos);
    EXPECT_NE(rtf.find("\\fswiss\\fcharset0 Arial;}"), std::string::npos);
    EXPECT_NE(rtf.find("\\li-31680\\ri31680"), std::string::npos);
    EXPECT_NE(rtf.find("\\trleft31680"), std::string::npos);
    EXPECT_NE(rtf.find("\\cellx31680"), std::string::npos);
    // Cutting a value to its range is not an error and leaves no record.
    EXPECT_TRUE(b.Errors().empty());
}

TEST(Robustness, SameCallsGiveSameBytes)
{
    const auto png = RedBluePng();
    // Each run uses its own builder and touches fonts, colours, a table, a break, a picture and an
    // error, so any state kept between builders or any unstable order in the tables would show as
    // a difference.
    auto build = [&] {
        Builder b;
        Start(b);
        rtftest::SampleHeading(b, 1, L"INFORMAÇÕES BÁSICAS:");
        b.TextFont("Symbol", 10, 0, 0);
        b.InsertText("s");
        b.ResetTextProp();
        b.InsertText(" = 1\r\n");
        Row(b, {720, 1440}, 0, 30, 16316857, {20, 20, 20, 20}, {L"a", L"b"});
        b.InsertBreak(2);
        b.InsertPicture(png, 120, 60);
        b.BeginCellText();  // one error, recorded the same way twice
        return std::make_pair(b.GetData(), b.Errors());
    };
    const auto first = build();
    const auto second = build();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_EQ(first.second.size(), 1u);
    // Symbol keeps its own character set, so "s" reads as sigma.
    EXPECT_NE(first.first.find("{\\f1\\ftech\\fcharset2 Symbol;}"), std::string::npos);
}
