// Page header and footer codes, and the paging of printed tables checked on
// a recording device (what is drawn where) and in real PDF files (pages
// counted in the file itself).
#include "RecordingDevice.h"

#include "kit/print/HeaderFooterText.h"
#include "kit/print/TablePrinter.h"

#include "support/TempEnvironmentGuard.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// "&b" moves on to the next part of a line and a line break starts the next line; codes such as
// "&d" and "&w" are replaced by the values passed in.
TEST(HeaderFooterText, ExpandsCodesIntoParts)
{
    const QDate date(2024, 3, 7);
    // Two "&b" in a row leave the centre empty and put the date on the right. The final line break
    // ends the second line and adds no third one.
    const auto lines = HeaderFooterText::Expand(
        QStringLiteral("Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n"), 1, 1, date,
        QStringLiteral("modelo.ald"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].left, QStringLiteral("Ameldo Desk - Modelagem de Dados"));
    EXPECT_EQ(lines[0].centre, QString());
    EXPECT_EQ(lines[0].right, QStringLiteral("07/03/2024"));
    EXPECT_EQ(lines[1].left, QStringLiteral("modelo.ald"));
    EXPECT_TRUE(lines[1].centre.isEmpty() && lines[1].right.isEmpty());

    // A line break at the start does count: it gives an empty first line, which moves the page
    // number down to the second. No title is passed, since the format has no "&w".
    const auto footer = HeaderFooterText::Expand(QStringLiteral("\n&b&p/&P"), 2, 3, date, {});
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_TRUE(footer[0].IsEmpty());
    EXPECT_EQ(footer[1].centre, QStringLiteral("2/3"));
}

// Each format is expanded as page 4 of 9 with the title "T&b", so "&p de &P" gives "4 de 9". The
// "&b" inside the title must come out as text, which holds only if replaced values are not scanned
// for codes again.
TEST(HeaderFooterText, LiteralsAndOddCodes)
{
    const QDate date(2024, 12, 31);
    const struct {
        const char* format;
        const char* left;
        const char* centre;
        const char* right;
    } table[] = {
        {"A&&B", "A&B", "", ""},
        {"&&b", "&b", "", ""},              // an escaped "&" before "b" does not split
        {"x&q&", "x&q&", "", ""},           // unknown codes and a final "&" stay
        {"&w&b&d&b&p de &P", "T&b", "31/12/2024", "4 de 9"},  // the title is not split
        {"a&bb&bc&bd", "a", "b", "cd"},     // a fourth part joins the right one
    };
    for (const auto& c : table) {
        const auto lines = HeaderFooterText::Expand(QString::fromUtf8(c.format), 4, 9, date,
                                                     QStringLiteral("T&b"));
        ASSERT_EQ(lines.size(), 1u) << c.format;
        EXPECT_EQ(lines[0].left, QString::fromUtf8(c.left)) << c.format;
        EXPECT_EQ(lines[0].centre, QString::fromUtf8(c.centre)) << c.format;
        EXPECT_EQ(lines[0].right, QString::fromUtf8(c.right)) << c.format;
    }
    // An empty format gives no line at all, not one empty line.
    EXPECT_TRUE(HeaderFooterText::Expand({}, 1, 1, date, {}).empty());
}

// Row r holds "linha" and r, ten times r, and a "segredo" text in a third column that Options()
// leaves out, so that a hidden column showing up would be noticed. The caller owns the model, and
// the model owns its items.
std::unique_ptr<QStandardItemModel> NumberedModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 3);
    model->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Valor"),
                                      QStringLiteral("Oculta")});
    for (int r = 0; r < rows; ++r) {
        model->setItem(r, 0, new QStandardItem(QStringLiteral("linha%1").arg(r)));
        model->setItem(r, 1, new QStandardItem(QString::number(r * 10)));
        model->setItem(r, 2, new QStandardItem(QStringLiteral("segredo%1").arg(r)));
        // The description is a child row of the first cell, where the printer finds its preview
        // text. It does not add to the model's top-level row count.
        auto* preview = new QStandardItem(QStringLiteral("descr%1").arg(r));
        model->item(r, 0)->appendRow(preview);
    }
    return model;
}

// Settings shared by the tests, with a fixed date so that the header text is known beforehand:
// 07/03/2024. The margins are in QMarginsF order: left, top, right, bottom.
TablePrintOptions Options()
{
    TablePrintOptions o;
    o.marginsMm = QMarginsF(20, 10, 15, 10);
    o.header = QStringLiteral("Cabeçalho&b&b&d\n&w");
    o.footer = QStringLiteral("&b&p/&P");
    o.title = QStringLiteral("modelo.ald");
    o.date = QDate(2024, 3, 7);
    // Column 2 of NumberedModel is left out on purpose.
    o.columns = {0, 1};
    o.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    return o;
}

// An A4 page at 300 dpi.
constexpr int kWidth = 2480, kHeight = 3508, kDpi = 300;

// One list per page, in page order; within a page the texts stand in the order they were drawn.
struct PageTexts {
    std::vector<std::vector<DrawnText>> pages;
};

// Paints the pages one by one and keeps a copy of each page's texts. The device appends to a
// single list, so it is cleared before each page; otherwise a page would also show the texts of
// those before it.
PageTexts PaintAll(const TablePrinter& printer, RecordingDevice& device)
{
    PageTexts out;
    const int pages = printer.PageCount(device, QSizeF(kWidth, kHeight));
    for (int p = 0; p < pages; ++p) {
        device.Texts().clear();
        QPainter painter(&device);
        printer.PaintPage(painter, QSizeF(kWidth, kHeight), p);
        painter.end();
        out.pages.push_back(device.Texts());
    }
    return out;
}

// Finds the first text that matches in full, or -1. A text drawn in several pieces is not found,
// so a hit also shows that it was drawn in one go.
int IndexOf(const std::vector<DrawnText>& texts, const QString& text)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].text == text)
            return int(i);
    return -1;
}

// Every row printed once, in order, between the captions and the footer of
// its page, with the captions, header and footer on every page; every page
// but the last is full: one more row would cross the footer.
TEST(TablePrinter, PaginatesRowsWithHeaderOnEveryPage)
{
    const auto model = NumberedModel(300);
    const TablePrinter printer(*model, Options());
    RecordingDevice device(kWidth, kHeight, kDpi);
    const PageTexts all = PaintAll(printer, device);
    const int pages = int(all.pages.size());
    ASSERT_GT(pages, 1);

    // Not reset between pages: the first row of a page must follow the last row of the page
    // before, so a row lost or repeated at a page break fails the comparison.
    int next = 0;
    double rowStep = 0;
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        const auto& texts = all.pages[std::size_t(p)];
        const int caption = IndexOf(texts, QStringLiteral("Nome"));
        ASSERT_GE(caption, 0);
        EXPECT_GE(IndexOf(texts, QStringLiteral("Valor")), 0);
        EXPECT_EQ(IndexOf(texts, QStringLiteral("Oculta")), -1);
        EXPECT_GE(IndexOf(texts, QStringLiteral("modelo.ald")), 0);
        EXPECT_GE(IndexOf(texts, QStringLiteral("07/03/2024")), 0);
        const int footer = IndexOf(texts, QStringLiteral("%1/%2").arg(p + 1).arg(pages));
        ASSERT_GE(footer, 0);
        const double captionY = texts[std::size_t(caption)].position.y();
        const double footerY = texts[std::size_t(footer)].position.y();

        // Starting from the captions' baseline makes the first row prove that it lies below them.
        double lastY = captionY;
        int onPage = 0;
        for (const DrawnText& t : texts) {
            if (!t.text.startsWith(QStringLiteral("linha")))
                continue;
            EXPECT_EQ(t.text, QStringLiteral("linha%1").arg(next));
            EXPECT_GT(t.position.y(), lastY);
            // Measured at the second row, while lastY still holds the first row's baseline. The
            // gap above the first row is the distance to the captions and may differ from a row's
            // height.
            if (onPage == 1)
                rowStep = t.position.y() - lastY;
            lastY = t.position.y();
            ++next;
            ++onPage;
        }
        EXPECT_GT(onPage, 0);
        EXPECT_LT(lastY, footerY);
        // The last page may be short. On the others the last baseline must be less than three row
        // steps above the footer's: with a step of 50 and a footer at 3300, it must lie below
        // 3150.
        if (p + 1 < pages) {
            // The next row's baseline would sit at or below the footer's top
            // line area: no room was wasted.
            EXPECT_GT(lastY + 2 * rowStep, footerY - rowStep) << "page not full";
        }
    }
    EXPECT_EQ(next, 300);
    // The same paging for the same paper, asked directly.
    EXPECT_EQ(printer.PageCount(device, QSizeF(kWidth, kHeight)), pages);
    // The second value is one past the last row on the page, so on the last page it equals the row
    // count.
    EXPECT_EQ(printer.RowsOnPage(device, QSizeF(kWidth, kHeight), pages - 1).second, 300);
}

TEST(TablePrinter, PreviewLinesTakeTheirRoomAndShowTheDescription)
{
    const auto model = NumberedModel(300);
    TablePrintOptions o = Options();
    const TablePrinter plain(*model, o);
    // The comparison needs plain to go on printing without preview lines after this change to o.
    o.previewLines = true;
    const TablePrinter withPreview(*model, o);
    RecordingDevice device(kWidth, kHeight, kDpi);
    const auto plainRows = plain.RowsOnPage(device, QSizeF(kWidth, kHeight), 0);
    const auto previewRows = withPreview.RowsOnPage(device, QSizeF(kWidth, kHeight), 0);
    // With a second line under each row a page holds half as many rows, rounded down: 41 would
    // become 20. The first page starts at row 0, so second is its row count.
    EXPECT_EQ(previewRows.second, plainRows.second / 2);

    const PageTexts all = PaintAll(withPreview, device);
    const auto& first = all.pages[0];
    const int row = IndexOf(first, QStringLiteral("linha0"));
    const int descr = IndexOf(first, QStringLiteral("descr0"));
    ASSERT_GE(row, 0);
    ASSERT_GE(descr, 0);
    EXPECT_GT(first[std::size_t(descr)].position.y(), first[std::size_t(row)].position.y());
    EXPECT_LT(first[std::size_t(descr)].position.y(),
              first[std::size_t(IndexOf(first, QStringLiteral("linha1")))].position.y());
}

// Paging must come to an end and give at least one page, whatever the table or the room.
TEST(TablePrinter, EmptyTableAndTinyPageStillPrintOnePage)
{
    const auto empty = NumberedModel(0);
    RecordingDevice device(kWidth, kHeight, kDpi);
    EXPECT_EQ(TablePrinter(*empty, Options()).PageCount(device, QSizeF(kWidth, kHeight)), 1);

    const auto model = NumberedModel(5);
    TablePrintOptions o = Options();
    // The top and bottom margins take 280 of the page's 297 mm. A page still takes one row even
    // when none fits, or paging would never advance; hence five pages for five rows.
    o.marginsMm = QMarginsF(20, 140, 20, 140);  // nothing left between the margins
    const TablePrinter tiny(*model, o);
    EXPECT_EQ(tiny.PageCount(device, QSizeF(kWidth, kHeight)), 5);
}

// Counts page objects in the raw bytes, read as Latin-1 so that each byte becomes one character.
// The lookahead skips "/Type /Pages", the node of the page tree. It sees just the objects written
// outside compressed streams. A file that cannot be opened gives -1, which matches no real count.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    return int(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

TEST(TablePrinter, PdfHasAsManyPagesAsCounted)
{
    TempEnvironmentGuard env;
    ASSERT_TRUE(env.IsValid());
    for (int rows : {10, 300}) {
        const auto model = NumberedModel(rows);
        const TablePrinter printer(*model, Options());
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        const QString path = env.Path() + QStringLiteral("/tabela%1.pdf").arg(rows);
        pdf.setOutputFileName(path);
        // Counted after the format and page size are set, because the count depends on the page
        // the printer reports, and Print must lay out the same one.
        const int expected = printer.PageCount(pdf);
        ASSERT_TRUE(printer.Print(pdf));
        EXPECT_EQ(PdfPageCount(path), expected) << rows;
        if (rows == 300) {
            EXPECT_GT(expected, 1);
        }
    }
}

// A narrow column keeps room for its widest cell; the wide one gives it up.
TEST(TablePrinter, ColumnsAreAtLeastAsWideAsTheirCells)
{
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    const QString longText = QStringLiteral("uma descrição bastante comprida da variável");
    model.setItem(0, 0, new QStandardItem(longText));
    model.setItem(1, 0, new QStandardItem(QStringLiteral("curta")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("1")));
    TablePrintOptions o = Options();
    // The widths ask for nearly everything to go to column B, although the long text stands in
    // column A. Honoured as they are, they would leave A far too narrow.
    o.widths = {1, 100};
    const TablePrinter printer(model, o);
    RecordingDevice device(kWidth, kHeight, kDpi);
    const PageTexts all = PaintAll(printer, device);
    ASSERT_EQ(all.pages.size(), 1u);
    const auto& texts = all.pages[0];
    const int whole = IndexOf(texts, longText);
    const int one = IndexOf(texts, QStringLiteral("1"));
    ASSERT_GE(whole, 0);
    ASSERT_GE(one, 0);
    // Column B starts after column A's text ends.
    const QFontMetricsF metrics(o.font, &device);
    // A recorded position is where the text starts, so its end is that plus its advance, measured
    // for the same device to get the same units.
    EXPECT_GT(texts[std::size_t(one)].position.x(),
              texts[std::size_t(whole)].position.x() + metrics.horizontalAdvance(longText));
}

}  // namespace
