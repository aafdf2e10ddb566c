// Printing a report to PDF with its margins, page header and footer, the
// print dialog's page range and the preview.

#include "ReportViewFixture.h"

#include "report/view/ReportPageSetupDialog.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace reportviewtest;

namespace {

// The model's page header and footer: program name, date and title; the
// page number over the page count.
constexpr const char* kModelHeader = "Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n";
constexpr const char* kModelFooter = "\n&b&p/&P";

// About two pages of 10-point lines, then a page break and a last page.
void FillThreePages(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    QTextCharFormat text;
    text.setFontPointSize(10);
    cursor.setCharFormat(text);
    cursor.insertText(QStringLiteral("Primeira linha do relatório"), text);
    for (int i = 2; i <= 100; ++i)
        cursor.insertText(QStringLiteral("\nLinha %1 do relatório").arg(i), text);
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(breakBefore, text);
    cursor.insertText(QStringLiteral("Depois da quebra de página"), text);
}

class PdfPrinter
{
public:
    explicit PdfPrinter(const QString& path) : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    QPrinter printer;
};

class ReportPrintTest : public ReportViewTest
{
protected:
    ReportPrintTest()
    {
        FillThreePages(m_doc->TextDocument());
        rtf::PageSetup page;
        page.headerText = QString::fromUtf8(kModelHeader);
        page.footerText = QString::fromUtf8(kModelFooter);
        m_doc->SetPageSetup(page);
    }
};

} // namespace

TEST_F(ReportPrintTest, ThreePagesWithTheModelsHeaderAndFooter)
{
    const QString path = Path(QStringLiteral("relatorio.pdf"));
    PdfPrinter pdf(path);
    const int pages = m_view->PageCount(pdf.printer);
    EXPECT_EQ(pages, 3);
    ASSERT_TRUE(m_view->PrintDocument(pdf.printer));
    EXPECT_EQ(PdfPages(path), pages);

    const QString first = PdfPageText(path, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Ameldo Desk - Modelagem de Dados"))) << first.left(300).toStdString();
    EXPECT_TRUE(first.contains(m_doc->GetTitle()));
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(PdfPageText(path, page).contains(QStringLiteral("%1/3").arg(page))) << page;
    // Page 3 starts with the text after the break: only the header lines
    // come before it.
    const QString third = PdfPageText(path, 3);
    const QStringList body = third.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(body.size(), 3);
    EXPECT_TRUE(body[2].trimmed().startsWith(QStringLiteral("Depois da quebra"))) << body[2].toStdString();
    EXPECT_FALSE(third.contains(QStringLiteral("Linha 100")));

    // 1134 twips = 1134 / 20 = 56.7 pt from the paper's left edge.
    EXPECT_NEAR(PdfFirstWordX(path, 1, QStringLiteral("Primeira")), 56.7, 3.0);
}

TEST_F(ReportPrintTest, TheLeftMarginMovesTheText)
{
    rtf::PageSetup page = m_doc->m_PageSetup;
    page.left = ReportPageSetupDialog::Twips(25.0);
    m_doc->SetPageSetup(page);
    const QString path = Path(QStringLiteral("margem.pdf"));
    PdfPrinter pdf(path);
    ASSERT_TRUE(m_view->PrintDocument(pdf.printer));
    // 25 mm = 25 / 25.4 x 72 = 70.87 pt.
    EXPECT_NEAR(PdfFirstWordX(path, 1, QStringLiteral("Primeira")), 70.9, 3.0);
}

TEST_F(ReportPrintTest, PrintDialogPageRange)
{
    const QString path = Path(QStringLiteral("intervalo.pdf"));
    ScopedPrompt prompt;
    prompt->ExpectDialog([&path](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        EXPECT_NE(print, nullptr);
        if (!print)
            return int(QDialog::Rejected);
        EXPECT_EQ(print->minPage(), 1);
        EXPECT_EQ(print->maxPage(), 3);
        QPrinter* printer = print->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 3);
        // OK without the dialog's accept(), which would read its (never
        // shown) widgets back over the printer.
        print->setResult(QDialog::Accepted);
        return int(QDialog::Accepted);
    });
    m_view->OnFilePrint();
    EXPECT_EQ(PdfPages(path), 2);
}

TEST_F(ReportPrintTest, PreviewDrawsEveryPage)
{
    const QString path = Path(QStringLiteral("previa.pdf"));
    ScopedPrompt prompt;
    prompt->ExpectDialog([&path](QDialog& dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
        EXPECT_NE(preview, nullptr);
        if (preview) {
            PdfPrinter pdf(path);
            emit preview->paintRequested(&pdf.printer);
        }
        return int(QDialog::Rejected);
    });
    m_view->OnFilePrintPreview();
    EXPECT_EQ(PdfPages(path), m_view->PageCount());
}
