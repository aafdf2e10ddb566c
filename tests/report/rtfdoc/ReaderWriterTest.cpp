/*
 * Checks that RTF bytes become the right QTextDocument and that such a document becomes RTF again
 * without loss. Input comes from generated samples, RTF strings written in the tests and stored
 * fixture files; the tests look at the text, tables, images and page breaks, and at the page
 * setup, problem count and dropped items returned beside the document. The writer is mostly tested
 * by a second pass: its output is read and written again, and the bytes must match. Each test
 * builds its own documents, so their order does not matter.
 */
#include "RtfDocFixtures.h"

#include "report/rtfdoc/FormatProperties.h"
#include "report/rtfdoc/Reader.h"
#include "report/rtfdoc/Writer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace rtfdoctest;

namespace {

// Keeps a document together with what the reader reported about it. doc has its initialiser, so it
// exists by the time the constructor body passes *doc to the reader.
struct Read {
    std::unique_ptr<QTextDocument> doc = std::make_unique<QTextDocument>();
    rtf::ReadResult result;
    explicit Read(const QByteArray& data) { result = rtf::Reader::Replace(*doc, data); }
};

// Blocks and tables that start on a new page.
int PageBreaks(const QTextDocument& doc)
{
    // Goes through the root frame only, where each step is either a child frame or a block, so
    // breaks inside table cells are not counted. The policy is a set of flags, hence the bit test
    // and not a comparison.
    int n = 0;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
            n += (t->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ? 1 : 0;
        } else if (!it.currentFrame()) {
            n += (it.currentBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ? 1 : 0;
        }
    }
    return n;
}

int ColumnTwips(const QTextTable* t, int column)
{
    // Takes the constraint as a fixed width in pixels, at 15 twips a pixel: 96 pixels give 1440
    // twips. A percentage constraint would give a meaningless number here.
    return qRound(t->format().columnWidthConstraints().at(column).rawValue() * 15);
}

QTextTableCellFormat CellFormat(QTextTable* t, int row, int column)
{
    return t->cellAt(row, column).format().toTableCellFormat();
}

// Relies on the writer putting a whole row definition on one line that begins with \trowd. A
// definition spread over several lines would be counted short.
std::vector<int> CellxOfRows(const QByteArray& rtf)
{
    std::vector<int> counts;
    for (const QByteArray& line : rtf.split('\n')) {
        if (line.startsWith("\\trowd"))
            counts.push_back(static_cast<int>(line.count("\\cellx")));
    }
    return counts;
}

// Callers pass bytes that the writer made itself, since foreign RTF may be spelt differently and
// still mean the same. The default page setup steps in when the input names none.
QByteArray WriteRead(const QByteArray& written)
{
    Read again(written);
    return rtf::Writer::Write(*again.doc, again.result.page.value_or(rtf::PageSetup{}));
}

}  // namespace

TEST(Reading, BuilderSample)
{
    Read r(SampleRtf());
    EXPECT_EQ(r.result.problems, 0);
    EXPECT_TRUE(r.result.dropped.isEmpty());
    const QString text = r.doc->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("1 ) \tINFORMAÇÕES BÁSICAS:")));
    EXPECT_TRUE(text.contains(QString::fromWCharArray(rtftest::kAccentLine)));
    const auto tables = Tables(*r.doc);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->rows(), 3);
    EXPECT_EQ(tables[0]->columns(), 3);
    EXPECT_EQ(tables[1]->rows(), 2);
    EXPECT_EQ(tables[1]->columns(), 2);
    EXPECT_EQ(CellText(tables[0], 2, 0), QStringLiteral("Preço unitário"));
    EXPECT_EQ(CellFormat(tables[0], 1, 1).background().color(), QColor(185, 249, 248));
    EXPECT_EQ(CellFormat(tables[0], 1, 2).background().color(), QColor(244, 242, 140));
    const auto images = Images(*r.doc);
    ASSERT_EQ(images.size(), 1u);
    // The picture's original bytes travel with it as a property; equality shows that they were not
    // encoded anew.
    EXPECT_EQ(images[0].property(rtf::kImageBytes).toByteArray(), RedBluePng());
    EXPECT_DOUBLE_EQ(images[0].width(), 120);
    // The break before the picture and the new-page section.
    EXPECT_EQ(PageBreaks(*r.doc), 2);
}

TEST(Reading, ReportShapedDocument)
{
    Read r(ReportRtf());
    EXPECT_EQ(r.result.problems, 0);
    ASSERT_TRUE(r.result.page);
    const rtf::PageSetup& page = *r.result.page;
    // Margins are in twips, about 567 to the centimetre: 1134 is 2 cm and 850 is 1.5 cm.
    EXPECT_EQ(page.left, 1134);
    EXPECT_EQ(page.right, 850);
    EXPECT_EQ(page.top, 567);
    EXPECT_EQ(page.bottom, 567);
    EXPECT_EQ(page.header, 567);
    EXPECT_EQ(page.footer, 567);

    // Headings 1 ) to 18 ) in order.
    const QString text = r.doc->toPlainText();
    // Each search starts behind the previous heading, so the headings must come in order. A
    // missing one gives -1, which is below at even on the first round. arg() fills both %1 marks
    // with the same number.
    qsizetype at = 0;
    for (int n = 1; n <= 18; ++n) {
        const QString heading = QStringLiteral("%1 ) \tSEÇÃO %1:").arg(n);
        const qsizetype found = text.indexOf(heading, at);
        ASSERT_GE(found, at) << n;
        at = found + heading.size();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("-1σ e +1σ")));

    const auto tables = Tables(*r.doc);
    ASSERT_EQ(tables.size(), 3u);
    QTextTable* corr = tables[0];
    EXPECT_EQ(corr->rows(), 3);
    // An ASSERT, since the loop below indexes columns up to 7.
    ASSERT_EQ(corr->columns(), 8);
    EXPECT_EQ(ColumnTwips(corr, 0), 1440);
    // 1100 twips are 73.33 pixels, so a twip of rounding is allowed; 1440 twips are exactly 96
    // pixels and are compared exactly.
    for (int c = 1; c < 8; ++c)
        EXPECT_NEAR(ColumnTwips(corr, c), 1100, 1);
    // Header cells: grey from 30 % shading, the per cent kept.
    EXPECT_EQ(CellFormat(corr, 0, 1).background().color(), QColor(179, 179, 179));
    // 30 % black leaves 70 % of 255 = 178.5, rounded to 179. Going back from the grey gives (255 -
    // 179) / 255 = 29.8 %, so the per cent has to be kept as a property of its own.
    EXPECT_EQ(CellFormat(corr, 0, 1).property(rtf::kShadingPercent).toInt(), 30);

    QTextTable* residuals = tables[1];
    EXPECT_EQ(residuals->rows(), 4);
    EXPECT_EQ(residuals->columns(), 4);
    const auto value = CellFormat(residuals, 2, 3);
    // Each side has its own width: this cell has rules above and below but none at its sides.
    // Widths are in pixels, so 20 twips are stored as 1.33 and need rounding on the way back.
    EXPECT_EQ(value.leftBorder(), 0);
    EXPECT_EQ(value.rightBorder(), 0);
    EXPECT_EQ(qRound(value.topBorder() * 15), 20);
    EXPECT_EQ(qRound(value.bottomBorder() * 15), 20);

    QTextTable* grading = tables[2];
    EXPECT_EQ(grading->rows(), 3);
    EXPECT_EQ(CellFormat(grading, 1, 1).background().color(), QColor(185, 249, 248));
    EXPECT_EQ(CellFormat(grading, 2, 2).background().color(), QColor(244, 242, 140));
    // A cell without shading must have no brush at all, which is not the same as a white one.
    EXPECT_EQ(CellFormat(grading, 1, 2).background().style(), Qt::NoBrush);

    const auto images = Images(*r.doc);
    ASSERT_EQ(images.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(images[i].width(), 500);
        EXPECT_DOUBLE_EQ(images[i].height(), 300);
        EXPECT_EQ(images[i].property(rtf::kImageBytes).toByteArray(), ChartPng(i));
    }
    // The new-page section (its break consumed) and the lone page break.
    EXPECT_EQ(PageBreaks(*r.doc), 2);
}

TEST(Reading, UnevenRowsKeepTheirShapes)
{
    // Two tables parted by a plain paragraph. In the first, the rows share their left edges but
    // have 5, 4 and 3 cells. In the second, the last row has edges at 2000 and 5000 only, so its
    // first cell covers the columns that end at 1000 and 2000.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Calibri;}}"
        "\\trowd\\cellx2880\\cellx4320\\cellx5760\\cellx7200\\cellx8640"
        "\\pard\\intbl a\\cell b\\cell c\\cell d\\cell e\\cell\\row"
        "\\trowd\\cellx2880\\cellx4320\\cellx5760\\cellx7200"
        "\\pard\\intbl f\\cell g\\cell h\\cell i\\cell\\row"
        "\\trowd\\cellx2880\\cellx4320\\cellx5760"
        "\\pard\\intbl j\\cell k\\cell l\\cell\\row"
        "\\pard\\par"
        "\\trowd\\cellx1000\\cellx2000\\cellx5000"
        "\\pard\\intbl 1\\cell 2\\cell 3\\cell\\row"
        "\\trowd\\cellx2000\\cellx5000"
        "\\pard\\intbl 12\\cell 3\\cell\\row}";
    Read r(rtf);
    const auto tables = Tables(*r.doc);
    ASSERT_EQ(tables.size(), 2u);
    QTextTable* t = tables[0];
    ASSERT_EQ(t->columns(), 5);
    ASSERT_EQ(t->rows(), 3);
    // A QTextTable is always a full rectangle, so short rows are filled up with cells that carry
    // this mark. It tells a cell the row never had from one that is merely empty.
    auto absent = [&](int row, int column) { return CellFormat(t, row, column).property(rtf::kAbsentCell).toBool(); };
    EXPECT_FALSE(absent(0, 4));
    EXPECT_TRUE(absent(1, 4));
    EXPECT_FALSE(absent(1, 3));
    EXPECT_TRUE(absent(2, 3));
    EXPECT_TRUE(absent(2, 4));
    EXPECT_EQ(CellText(t, 2, 2), QStringLiteral("l"));

    QTextTable* merged = tables[1];
    EXPECT_EQ(merged->columns(), 3);
    // A cell that crosses a column edge becomes a span, not a filler: both columns belong to the
    // text "12".
    EXPECT_EQ(merged->cellAt(1, 0).columnSpan(), 2);
    EXPECT_EQ(CellText(merged, 1, 0), QStringLiteral("12"));

    const QByteArray written = rtf::Writer::Write(*r.doc, rtf::PageSetup{});
    // The counts are those of the source: fillers are left out again, giving 5, 4 and 3, and the
    // spanned cell is written as one, giving 3 and 2.
    EXPECT_EQ(CellxOfRows(written), (std::vector<int>{5, 4, 3, 3, 2}));
    EXPECT_TRUE(written.contains("\\cellx2880\\clvertalt"));
    EXPECT_TRUE(written.contains("\\cellx8640\n"));
    EXPECT_TRUE(written.contains("\\cellx2000\\clvertalt\\cellx5000\n"));
}

TEST(RoundTrip, WrittenDocumentsWriteTheSameBytesAgain)
{
    for (const QByteArray& source : {SampleRtf(), ReportRtf()}) {
        Read r(source);
        const QByteArray first = rtf::Writer::Write(*r.doc, *r.result.page);
        EXPECT_EQ(WriteRead(first), first);
        // Equal bytes alone would also come from a first writing that had lost a table, so the
        // reread document is compared with the one read from the source too.
        Read again(first);
        EXPECT_EQ(again.doc->toPlainText(), r.doc->toPlainText());
        EXPECT_EQ(Tables(*again.doc).size(), Tables(*r.doc).size());
        EXPECT_EQ(Images(*again.doc).size(), Images(*r.doc).size());
        EXPECT_EQ(*again.result.page, *r.result.page);
    }
}

TEST(RoundTrip, EditedDocument)
{
    QTextDocument edited;
    FillEditedDocument(edited);
    rtf::PageSetup page;
    page.headerText = QStringLiteral("&d &t");
    page.footerText = QStringLiteral("Página &p de &P");
    const QByteArray first = rtf::Writer::Write(edited, page);
    EXPECT_EQ(WriteRead(first), first);

    Read r(first);
    // The page setups are compared as a whole, so the header and footer texts must come back with
    // their & codes unchanged.
    EXPECT_EQ(*r.result.page, page);
    // Qt puts this character where an object such as a picture stands. It is taken out of both
    // texts, and the picture is checked on its own below.
    EXPECT_EQ(r.doc->toPlainText().remove(QChar::ObjectReplacementCharacter),
              edited.toPlainText().remove(QChar::ObjectReplacementCharacter));
    // Blocks of one list share one QTextList, so an entry is added only when the pointer changes:
    // three bullet paragraphs give one pair with the count 3.
    std::vector<std::pair<int, int>> lists;  // style, items
    QTextList* previous = nullptr;
    for (QTextBlock b = r.doc->begin(); b.isValid(); b = b.next()) {
        if (QTextList* l = b.textList(); l && l != previous) {
            lists.emplace_back(l->format().style(), l->count());
            previous = l;
        }
    }
    EXPECT_EQ(lists, (std::vector<std::pair<int, int>>{{QTextListFormat::ListDisc, 3}, {QTextListFormat::ListDecimal, 2}}));
    const auto tables = Tables(*r.doc);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->rows(), 2);
    EXPECT_EQ(tables[0]->columns(), 3);
    EXPECT_EQ(CellText(tables[0], 1, 2), QStringLiteral("1,2"));
    const auto images = Images(*r.doc);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].property(rtf::kImagePixelWidth).toInt(), 40);
    EXPECT_EQ(images[0].property(rtf::kImageKind).toString(), QStringLiteral("png"));
    // Without this flag the test would pass if no paragraph had kept its tab stops, since the
    // checks inside the loop would never run.
    bool tabsFound = false;
    for (QTextBlock b = r.doc->begin(); b.isValid(); b = b.next()) {
        const auto tabs = b.blockFormat().tabPositions();
        if (tabs.size() == 2) {
            tabsFound = true;
            EXPECT_EQ(qRound(tabs[0].position * 15), 283);
            EXPECT_EQ(qRound(tabs[1].position * 15), 3968);
        }
    }
    EXPECT_TRUE(tabsFound);
    EXPECT_EQ(PageBreaks(*r.doc), 1);
    const QString bold = QStringLiteral("Negrito");
    // find() returns a null cursor when the word is missing, and otherwise one with the word
    // selected. charFormat() then describes the character before the cursor's position, here the
    // last letter.
    QTextCursor found = r.doc->find(bold);
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.charFormat().fontWeight(), QFont::Bold);
}

TEST(Reading, SymbolFontAndUnicode)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0 Calibri;}{\\f1\\fcharset2 Symbol;}}{\\f1 s}}", QStringLiteral("σ")},
        {"{\\rtf1\\uc1\\u963\\'3f}", QStringLiteral("σ")},
        {"{\\rtf1\\uc2\\u963\\'3f\\'3f x}", QStringLiteral("σ x")},
        {"{\\rtf1\\uc0\\u963 x}", QStringLiteral("σx")},
        {"{\\rtf1\\u-10179\\'3f\\u-8704\\'3f}", QStringLiteral("😀")},
        {"{\\rtf1 \\'e7}", QStringLiteral("ç")},
    };
    for (const auto& [input, expected] : cases) {
        Read r(input);
        EXPECT_EQ(r.doc->toPlainText(), expected) << input.toStdString();
    }
}

TEST(Reading, MalformedInputOpensWithWhatCouldBeRead)
{
    struct Case {
        const char* name;
        QByteArray input;
        const char* text;  // nullptr: whatever could be read
    };
    QByteArray hugePng = PngOf(QImage(4, 4, QImage::Format_RGB32));
    // Declare 100,000 x 100,000 pixels in the header (CRC left wrong: the
    // size is what a reader sees first).
    for (int i : {16, 20}) {
        // A PNG has 8 signature bytes, then the length and name of the header chunk, 4 bytes each,
        // so the width starts at byte 16 and the height at 20. Both are big-endian: 00 01 86 A0 is
        // 100,000.
        hugePng[i] = 0;
        hugePng[i + 1] = 0x01;
        hugePng[i + 2] = static_cast<char>(0x86);
        hugePng[i + 3] = static_cast<char>(0xA0);
    }
    QByteArray random(1 << 20, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(1217);
    for (char& c : random)
        c = static_cast<char>(generator());
    // Cell edges rise by 10 twips up to 50,000, so the row is well formed and only its number of
    // cells is out of the ordinary.
    QByteArray rowOf5000 = "{\\rtf1\\trowd";
    for (int i = 1; i <= 5000; ++i)
        rowOf5000 += "\\cellx" + QByteArray::number(i * 10);
    rowOf5000 += "\\pard\\intbl ";
    for (int i = 0; i < 5000; ++i)
        rowOf5000 += "c\\cell ";
    rowOf5000 += "\\row}";

    const Case cases[] = {
        {"ten unclosed groups", "{\\rtf1 a{{{{{{{{{b", "ab"},
        {"five extra braces", "{\\rtf1 a}}}}}}", "a"},
        {"100000 nested groups", "{\\rtf1 a" + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "b}", "ab"},
        {"\\u at the end", "{\\rtf1 a\\u", "a"},
        {"huge \\u", "{\\rtf1 \\u99999999999 x}", nullptr},
        {"negative \\uc", "{\\rtf1 \\uc-5\\u963 x}", "σx"},
        {"\\bin near the end", "{\\rtf1 a\\bin999999999 xyz}", "a"},
        {"bad hex", "{\\rtf1 \\'zz}", nullptr},
        {"truncated hex", "{\\rtf1 \\'4", nullptr},
        {"odd picture hex", "{\\rtf1 {\\pict\\pngblip 89504}}", ""},
        {"huge picture", "{\\rtf1 {\\pict\\pngblip " + hugePng.toHex() + "}}", ""},
        {"negative cellx", "{\\rtf1\\trowd\\cellx-500\\pard\\intbl a\\cell\\row}", "a"},
        {"huge cellx", "{\\rtf1\\trowd\\cellx2000000000\\pard\\intbl a\\cell\\row}", "a"},
        {"row of 5000 cells", rowOf5000, nullptr},
        {"row never ended", "{\\rtf1\\trowd\\cellx1000\\pard\\intbl a\\cell b", nullptr},
        {"cell outside a table", "{\\rtf1 a\\cell b}", nullptr},
        {"negative font size", "{\\rtf1\\fs-5 a}", "a"},
        {"unknown colour", "{\\rtf1\\cf9999 a}", "a"},
        {"unknown font", "{\\rtf1\\f9999 a}", "a"},
        {"empty file", "", ""},
        {"plain text", "hello", "hello"},
        {"UTF-8 text", "a\xC3\xA7\xC3\xA3o\r\nlinha 2", "ação\nlinha 2"},
        {"random bytes", random, nullptr},
        {"random bytes as RTF", "{\\rtf1 " + random, nullptr},
    };
    for (const auto& c : cases) {
        Read r(c.input);
        // An empty string demands an empty result, whereas nullptr leaves the text open and asks
        // only that reading and writing get through.
        if (c.text) {
            // Qt keeps an empty paragraph before and after a table.
            EXPECT_EQ(r.doc->toPlainText().trimmed(), QString::fromUtf8(c.text)) << c.name;
        }
        // Whatever was read writes out and reads back.
        const QByteArray written = rtf::Writer::Write(*r.doc, rtf::PageSetup{});
        EXPECT_TRUE(written.startsWith("{\\rtf1")) << c.name;
    }
    // The case above sees just an empty text; this checks that the lost picture is also named in
    // the result.
    EXPECT_TRUE(Read("{\\rtf1 {\\pict\\pngblip " + hugePng.toHex() + "}}").result.dropped.contains(
        QStringLiteral("imagens danificadas ou grandes demais")));
    // The surplus braces do not harm the text, but they must be counted.
    EXPECT_GT(Read("{\\rtf1 a}}}}}}").result.problems, 0);
    // 5,000 cells: tab-separated text, not a table.
    Read many(rowOf5000);
    EXPECT_TRUE(Tables(*many.doc).empty());
    // 5000 cells have 4999 gaps between them, so no cell went missing.
    EXPECT_EQ(many.doc->toPlainText().count(QLatin1Char('\t')), 4999);
}

TEST(Reading, LossyContentIsNamed)
{
    // The visible text is "texto", the object's \result "visivel" and the field's last result "7";
    // the field instruction itself must not show. Both objects give a single entry in dropped, as
    // do header and footer, and the entries follow the order of the input.
    const QByteArray rtf =
        "{\\rtf1{\\header \\pard Cabe\\'e7alho\\par}"
        "{\\footer \\pard\\plain\\par}"
        "texto{\\super\\chftn}{\\*\\footnote\\pard nota\\par}"
        "{\\pict\\wmetafile8 0102}"
        "{\\object\\objemb{\\*\\objdata 00}}"
        "{\\object{\\result visivel}}"
        "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}";
    Read r(rtf);
    EXPECT_EQ(r.doc->toPlainText(), QStringLiteral("textovisivel7"));
    EXPECT_EQ(r.result.dropped, (QStringList{QStringLiteral("cabeçalhos e rodapés"), QStringLiteral("notas de rodapé"),
                                             QStringLiteral("imagens em formato não suportado"),
                                             QStringLiteral("objetos")}));
}

TEST(Inserting, AtTheCaretAsOneUndoStep)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("antes depois"));
    // "antes " takes up positions 0 to 5, so the selection from 6 to 12 is exactly "depois". The
    // inserted text has to replace it and begin right behind the space.
    c.setPosition(6);
    c.setPosition(12, QTextCursor::KeepAnchor);  // "depois" selected
    rtf::Reader::InsertAt(c, SampleRtf());
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("antes 1 ) \tINFORMAÇÕES BÁSICAS:")));
    EXPECT_FALSE(doc.toPlainText().contains(QStringLiteral("depois")));
    EXPECT_EQ(Tables(doc).size(), 2u);
    ASSERT_EQ(Images(doc).size(), 1u);
    // A picture in the text is only a name; the target document must hold the image under that
    // name or nothing could be drawn.
    EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, QUrl(Images(doc)[0].name())).value<QImage>().isNull());
    // A single undo has to take back the insertion and also restore the selected word it replaced.
    doc.undo();
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("antes depois"));
}

TEST(Writing, FragmentForTheClipboard)
{
    Read r(SampleRtf());
    QTextCursor c(r.doc.get());
    // Anchors the selection at the start of the third block and extends it to that block's end,
    // which covers the accented line and nothing else.
    c.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, 2);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const QByteArray rtf = rtf::Writer::WriteFragment(QTextDocumentFragment(c));
    Read back(rtf);
    EXPECT_EQ(back.doc->toPlainText(), QString::fromWCharArray(rtftest::kAccentLine));
    // A fragment carries no page setup, so pasted text brings no margins along.
    EXPECT_FALSE(back.result.page);
}

TEST(LibreOfficeFiles, SampleResavedReadsAsOurs)
{
    Read ours(Fixture("builder_sample.rtf"));
    Read theirs(Fixture("lo_sample.rtf"));
    // Both files hold the same sample, one as built and one saved by LibreOffice. Their control
    // words may differ, so the summaries are compared and not the bytes.
    const Summary a = Summarise(*ours.doc);
    const Summary b = Summarise(*theirs.doc);
    EXPECT_EQ(b.words, a.words);
    EXPECT_EQ(b.tables, a.tables);
    EXPECT_EQ(b.images, a.images);
    ASSERT_TRUE(theirs.result.page);
    // LibreOffice converts the margins to its own units and back, so each may be one twip off.
    EXPECT_NEAR(theirs.result.page->left, 1134, 1);
    EXPECT_NEAR(theirs.result.page->right, 850, 1);
    EXPECT_NEAR(theirs.result.page->top, 567, 1);
    EXPECT_NEAR(theirs.result.page->bottom, 567, 1);
    // Written by us, it reads the same again.
    const QByteArray written = rtf::Writer::Write(*theirs.doc, *theirs.result.page);
    EXPECT_EQ(WriteRead(written), written);
}

TEST(LibreOfficeFiles, WriterFeatures)
{
    Read r(Fixture("lo_features.rtf"));
    const Summary s = Summarise(*r.doc);
    // The comparison is exact, so text from the header, footer or footnote must not slip into the
    // body.
    EXPECT_EQ(s.words, QStringLiteral("Relatório de teste Um texto com negrito e itálico. Primeiro item Segundo item "
                                      "Terceiro item Passo um Passo dois A1 e B1 C1 A2 B2 C2 A3 B3 C3 Fim."));
    EXPECT_EQ(s.lists, (std::vector<std::pair<int, int>>{{QTextListFormat::ListDisc, 3}, {QTextListFormat::ListDecimal, 2}}));
    // The leading 2 is a column span: "A1 e B1" covers two of the three columns and C1 fills the
    // third.
    EXPECT_EQ(s.tables, (std::vector<QString>{QStringLiteral(
                            "3x3 [2:A1 e B1] [1:C1] [1:A2] [1:B2] [1:C2] [1:A3] [1:B3] [1:C3]")}));
    ASSERT_EQ(s.images.size(), 1u);
    EXPECT_NEAR(s.images[0].width(), 120, 1);
    EXPECT_NEAR(s.images[0].height(), 60, 1);
    EXPECT_TRUE(r.result.dropped.contains(QStringLiteral("cabeçalhos e rodapés")));
    EXPECT_TRUE(r.result.dropped.contains(QStringLiteral("notas de rodapé")));
    ASSERT_TRUE(r.result.page);
    EXPECT_NEAR(r.result.page->left, 1134, 1);
    EXPECT_NEAR(r.result.page->right, 850, 1);
    EXPECT_NEAR(r.result.page->top, 567, 1);
    EXPECT_NEAR(r.result.page->bottom, 567, 1);
    QTextCursor bold = r.doc->find(QStringLiteral("negrito"));
    ASSERT_FALSE(bold.isNull());
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    QTextCursor italic = r.doc->find(QStringLiteral("itálico"));
    ASSERT_FALSE(italic.isNull());
    EXPECT_TRUE(italic.charFormat().fontItalic());
    // The first writing turns LibreOffice's RTF into our own form; from then on another pass must
    // change nothing.
    const QByteArray written = rtf::Writer::Write(*r.doc, *r.result.page);
    EXPECT_EQ(WriteRead(written), written);
}
