/*
 * Supplies RTF bytes and Qt documents for tests, and reduces a loaded document to values that can
 * be compared. The RTF is read from disk or made with Builder calls, with pictures drawn in memory
 * and encoded as PNG on the way. The edited document is made through a text cursor, without any
 * RTF. No function keeps state between calls, and a file that can't be opened shows up as empty
 * bytes.
 */
#include "RtfDocFixtures.h"

#include "core/rtf/Builder.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cstring>

namespace rtfdoctest {

using rtf::Builder;

QByteArray ReadTestFile(const QString& relative)
{
    QFile f(QStringLiteral(AMELDO_TEST_DATA_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

std::vector<std::byte> Bytes(const QByteArray& data)
{
    std::vector<std::byte> out(static_cast<std::size_t>(data.size()));
    // An empty vector may have a null data pointer, which memcpy must not be given even for a
    // length of zero.
    if (!out.empty())
        std::memcpy(out.data(), data.constData(), out.size());
    return out;
}

QByteArray RedBluePng()
{
    return ReadTestFile(QStringLiteral("report/rtf/red_blue_120x60.png"));
}

QByteArray PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ChartPng(int which)
{
    QImage image(500, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(50, 50, 400, 200, which == 0 ? QColor(30, 90, 200) : QColor(200, 60, 30));
    // The painter has to finish with the image before PngOf reads it.
    p.end();
    return PngOf(image);
}

QByteArray SampleRtf()
{
    const std::string rtf = rtftest::SampleDocument(Bytes(RedBluePng()));
    return QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size()));
}

namespace {

// Writes one table row in two passes over the widths: first the definitions of all cells, then
// their contents. The widths alone decide the number of cells; missing backgrounds become
// kNoColour and missing texts "0,5". With eight widths and the single text X1, the row reads X1
// followed by seven cells of 0,5. A text given as empty stays empty.
void Cells(Builder& b, const std::vector<int>& widths, int shading, const std::vector<std::uint32_t>& backgrounds,
           std::array<int, 4> borders, const std::vector<std::wstring>& texts)
{
    b.BeginTableRow(0, 0, 1024, 0, 0);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const std::uint32_t bg = i < backgrounds.size() ? backgrounds[i] : Builder::kNoColour;
        b.NextCellInfo(widths[i], 0, shading, bg, borders[0], borders[1], borders[2], borders[3], 0);
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
        b.BeginCellText();
        b.ResetTextProp();
        b.TextFont("Calibri", 10, 0, 0);
        b.InsertUText(i < texts.size() ? texts[i] : L"0,5");
        b.EndCellText();
    }
    b.EndTableRow();
}

}  // namespace

QByteArray ReportRtf()
{
    Builder b;
    b.InitSect();
    b.Margin(1134, 850, 567, 567, 567, 567);
    b.BeginSectText();
    b.ResetTextProp();
    b.InsertText("\r\n");
    b.ParaFlags(Builder::kLeft);
    const std::vector<int> corrWidths{1440, 1100, 1100, 1100, 1100, 1100, 1100, 1100};
    const auto picture0 = Bytes(ChartPng(0));
    const auto picture1 = Bytes(ChartPng(1));
    // Parts 3, 5, 7, 9 and 12 have content of their own, and the other 13 get the default line.
    // Breaks are inserted before the heading, so parts 10 and 15 start after theirs.
    for (int n = 1; n <= 18; ++n) {
        if (n == 10) {
            b.InsertBreak(2);
            b.InitSect();
            b.SectInfo(1, 0, 1, 0);
            b.BeginSectText();
        }
        // Unlike at 10, no InitSect, SectInfo or BeginSectText follows this break.
        if (n == 15) {
            b.InsertBreak(2);
        }
        if (n > 1) {
            b.InsertText("\r\n");
            b.ParaBullet(1, 0, 0, 1, "", " ) ", 1);
            b.InsertText("\r\n");
        }
        rtftest::SampleHeading(b, n, L"SEÇÃO " + std::to_wstring(n) + L":");
        switch (n) {
        case 3:  // correlation table: header and two rows
            Cells(b, corrWidths, 30, {}, {20, 20, 20, 20}, {L"", L"X1", L"X2", L"X3", L"X4", L"X5", L"X6", L"X7"});
            Cells(b, corrWidths, 0, {}, {20, 20, 20, 20}, {L"X1"});
            Cells(b, corrWidths, 0, {}, {20, 20, 20, 20}, {L"X2"});
            break;
        case 5:  // residuals: value cells with top and bottom borders only
            Cells(b, {720, 1440, 1440, 1440}, 30, {}, {20, 20, 20, 20}, {L"Nº", L"Observado", L"Estimado", L"Resíduo"});
            for (int r = 1; r <= 3; ++r)
                Cells(b, {720, 1440, 1440, 1440}, 0, {}, {0, 0, 20, 20}, {std::to_wstring(r), L"1,0", L"1,1", L"-0,1"});
            break;
        case 7:  // grading table
            Cells(b, {3000, 2000, 2000, 2000}, 30, {}, {20, 20, 20, 20}, {L"Item", L"III", L"II", L"I"});
            Cells(b, {3000, 2000, 2000, 2000}, 0, {Builder::kNoColour, rtftest::kGradeIII, Builder::kNoColour},
                  {20, 20, 20, 20}, {L"Dados", L"≥ 6(k+1)", L"", L""});
            Cells(b, {3000, 2000, 2000, 2000}, 0, {Builder::kNoColour, Builder::kNoColour, rtftest::kGradeII},
                  {20, 20, 20, 20}, {L"Teste F", L"", L"5%", L""});
            break;
        case 9:
            // σ is not in the Windows-1252 code page, so the text goes in as a wide string through
            // InsertUText.
            b.InsertUText(L"Distribuição dos resíduos: 68% entre -1σ e +1σ.");
            b.InsertText("\r\n");
            break;
        case 12:
            b.ParaFlags(Builder::kCentre);
            b.InsertPicture(picture0, 500, 300);
            b.InsertText("\r\n");
            b.InsertPicture(picture1, 500, 300);
            b.InsertText("\r\n");
            // Goes back to the alignment set before the loop, so that parts 13 to 18 are not
            // written under the centred setting.
            b.ParaFlags(Builder::kLeft);
            break;
        default:
            b.InsertText("Texto da seção.\r\n");
            break;
        }
    }
    const std::string rtf = b.GetData();
    return QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size()));
}

// Edits through one cursor that starts at position 0, so the document should be empty when passed
// in. Each insertBlock with a fresh QTextBlockFormat starts a paragraph that takes neither tab
// stops nor list membership from the one before.
void FillEditedDocument(QTextDocument& document)
{
    QTextCursor c(&document);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Calibri")});
    plain.setFontPointSize(11);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    c.insertText(QStringLiteral("Negrito"), bold);
    c.insertText(QStringLiteral(" e "), plain);
    c.insertText(QStringLiteral("itálico"), italic);

    QTextBlockFormat tabs;
    // Tab positions are in pixels at 96 per inch, where one pixel is 15 twips: 283 twips give
    // about 18.9 and 3968 about 264.5.
    tabs.setTabPositions({QTextOption::Tab(283 / 15.0, QTextOption::LeftTab),
                          QTextOption::Tab(3968 / 15.0, QTextOption::LeftTab)});
    c.insertBlock(tabs, plain);
    c.insertText(QStringLiteral("a\tb\tc"), plain);

    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("um"), plain);
    // createList takes in only the cursor's block, here "um". The later items start outside the
    // list because of their fresh block format, and need the explicit add.
    QTextList* list = c.createList(bullets);
    for (const char* item : {"dois", "três"}) {
        c.insertBlock(QTextBlockFormat(), plain);
        c.insertText(QString::fromUtf8(item), plain);
        list->add(c.block());
    }
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("primeiro"), plain);
    QTextList* numbered = c.createList(numbers);
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("segundo"), plain);
    numbered->add(c.block());

    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("Tabela:"), plain);
    QTextTable* table = c.insertTable(2, 3);
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col)
            table->cellAt(r, col).firstCursorPosition().insertText(QStringLiteral("%1,%2").arg(r).arg(col), plain);
    // The last cell holds a single block, so the next block after it is the one below the table.
    // Without this move the picture would land inside a cell.
    c = table->lastCursorPosition();
    c.movePosition(QTextCursor::NextBlock);

    QImage pasted(40, 40, QImage::Format_RGB32);
    pasted.fill(QColor(10, 200, 30));
    const QUrl url(QStringLiteral("pasted:1"));
    document.addResource(QTextDocument::ImageResource, url, pasted);
    QTextImageFormat image;
    image.setName(url.toString());
    image.setWidth(40);
    image.setHeight(40);
    c.insertImage(image);

    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(breakBefore, plain);
    c.insertText(QStringLiteral("Nova página"), plain);
}

// Visits the root frame's direct children in document order, so a table nested in a cell is not
// returned. The document keeps ownership of the tables.
std::vector<QTextTable*> Tables(const QTextDocument& doc)
{
    std::vector<QTextTable*> out;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame()))
            out.push_back(t);
    }
    return out;
}

std::vector<QTextImageFormat> Images(const QTextDocument& doc)
{
    std::vector<QTextImageFormat> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                out.push_back(it.fragment().charFormat().toImageFormat());
        }
    }
    return out;
}

QString CellText(QTextTable* t, int row, int column)
{
    QTextCursor c = t->cellAt(row, column).firstCursorPosition();
    c.setPosition(t->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText();
}

Summary Summarise(const QTextDocument& doc)
{
    Summary s;
    QString text = doc.toPlainText();
    // A picture stands in the text as an object replacement character, which would otherwise count
    // towards the words. simplified then turns each run of whitespace into one space, so letters
    // parted by tabs become "a b c".
    text.remove(QChar::ObjectReplacementCharacter);
    s.words = text.simplified();
    QTextList* previous = nullptr;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Records a list at its first block, with its full item count. Blocks without a list leave
        // previous alone, so a list interrupted by plain paragraphs is counted once, while one
        // resumed after another list is recorded again. The edited document gives a disc list of 3
        // and a decimal list of 2.
        if (QTextList* l = b.textList(); l && l != previous) {
            s.lists.emplace_back(l->format().style(), l->count());
            previous = l;
        }
    }
    for (QTextTable* t : Tables(doc)) {
        QString shape = QStringLiteral("%1x%2").arg(t->rows()).arg(t->columns());
        for (int r = 0; r < t->rows(); ++r) {
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                // cellAt returns the same merged cell for every position it covers, so only its
                // top-left position adds an entry. The edited document's table starts with "2x3
                // [1:0,0] [1:0,1]".
                if (cell.row() == r && cell.column() == c)
                    shape += QStringLiteral(" [%1:%2]").arg(cell.columnSpan()).arg(CellText(t, r, c).simplified());
            }
        }
        s.tables.push_back(shape);
    }
    for (const auto& image : Images(doc))
        s.images.push_back(QSize(qRound(image.width()), qRound(image.height())));
    return s;
}

QByteArray Fixture(const char* name)
{
    QFile f(QStringLiteral(RTFDOC_FIXTURES_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

}  // namespace rtfdoctest
