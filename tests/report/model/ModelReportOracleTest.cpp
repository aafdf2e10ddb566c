// The model report judged by LibreOffice: the builder's RTF of both
// stack-loss models and the file saved from the report view, converted to
// text and to PDF.

#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/NumberText.h"
#include "report/model/ModelReportBuilder.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "shell/StringTable.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/oracle/Oracle.h"
#include "support/report/ReportModelFixtures.h"
#include "support/report/ReportOracleFixture.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Alpha is not compared. The bounds are inclusive: with a tolerance of 8 a target red of 185
// accepts 177 to 193. A null image has no rows and gives 0.
int PixelsNear(const QImage& image, QRgb target, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(target)) <= tolerance && std::abs(qGreen(p) - qGreen(target)) <= tolerance &&
                std::abs(qBlue(p) - qBlue(target)) <= tolerance)
                ++n;
        }
    return n;
}

// The two tests make their RTF by different routes, straight from the builder and through the
// view's saved document, and hand it to the same CheckReport, so both routes are held to the same
// expectations.
class ModelReportOracle : public ReportOracleTest
{
protected:
    // LibreOffice's text of an RTF file, and the PDF file it makes of it.
    void Convert(const QString& rtfPath, QString& text, QString& pdf)
    {
        // The filter options ask for UTF-8, which the decoding with fromUtf8 below relies on. Text
        // and PDF go to separate folders.
        const auto textRun = oracle::ConvertWithSoffice({rtfPath}, QStringLiteral("txt:Text (encoded):UTF8"),
                                                        Path(QStringLiteral("txt")));
        // A fatal assertion returns from this function alone and needs it to be void, which is why
        // the results leave through reference parameters.
        ASSERT_TRUE(textRun.ok) << textRun.error.toStdString();
        QFile file(textRun.outputs.front());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        text = QString::fromUtf8(file.readAll());
        const auto pdfRun = oracle::ConvertWithSoffice({rtfPath}, QStringLiteral("pdf"), Path(QStringLiteral("pdf")));
        ASSERT_TRUE(pdfRun.ok) << pdfRun.error.toStdString();
        pdf = pdfRun.outputs.front();
    }

    void CheckReport(const QString& rtfPath, const QString& fitLine)
    {
        QString text;
        QString pdf;
        // Without this wrapper a failure in Convert would end just Convert, and the checks below
        // would run on an empty text and an empty PDF path.
        ASSERT_NO_FATAL_FAILURE(Convert(rtfPath, text, pdf));
        // The list goes from 8 to 14, and contains() does not look at the order of the headings.
        const char* headings[] = {"1 ) \tINFORMAÇÕES BÁSICAS:",
                                  "2 ) \tINFORMAÇÕES COMPLEMENTARES:",
                                  "3 ) \tDESCRIÇÃO DAS VARIÁVEIS:",
                                  "4 ) \tESTATÍSTICAS DESCRITIVAS:",
                                  "5 ) \tCOEFICIENTES DE CORRELAÇÃO, DETERMINAÇÃO E ESTATÍSTICA F:",
                                  "6 ) \tNORMALIDADE DOS RESÍDUOS:",
                                  "7 ) \tOUTLIERS DO MODELO DE REGRESSÃO:",
                                  "8 ) \tANÁLISE DA VARIÂNCIA:",
                                  "14 ) \tTABELA DE FUNDAMENTAÇÃO - NBR 14653-2",
                                  "Resíduos situados entre -1σ e + 1σ",
                                  "Resíduos situados entre -1,64σ e + 1,64σ",
                                  "Resíduos situados entre -1,96σ e + 1,96σ"};
        for (const char* expected : headings)
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(fitLine)) << fitLine.toStdString();
        EXPECT_TRUE(text.contains(StringTable::Get(513)));
        EXPECT_TRUE(text.contains(StringTable::Get(517)));
        // The points of items 2 and 6 close their rows: "2" after grade I's
        // "3 (k+1), ..." and "3" after "5%".
        const QStringList lines = text.split(QLatin1Char('\n'));
        // indexOf compares whole lines and gives -1 when none matches, hence the two assertions
        // before the line below it is read.
        const int item2 = lines.indexOf(StringTable::Get(523).trimmed());
        ASSERT_GE(item2, 0);
        ASSERT_LT(item2 + 1, lines.size());
        EXPECT_EQ(lines[item2 + 1].trimmed(), QStringLiteral("2"));
        // The last matching line is taken, so an earlier line with the same text cannot decide the
        // check.
        const int item6 = lines.lastIndexOf(StringTable::Get(535));
        ASSERT_GE(item6, 0);
        ASSERT_LT(item6 + 1, lines.size());
        EXPECT_EQ(lines[item6 + 1].trimmed(), QStringLiteral("3"));

        // Pages count from 1, so 0 stands for "not found". The loop does not stop at a match: the
        // last page with the title is the one examined.
        int page = 0;
        for (int p = 1; p <= oracle::PdfPageCount(pdf); ++p)
            if (oracle::PdfPageText(pdf, p).contains(QStringLiteral("TABELA DE FUNDAMENTAÇÃO")))
                page = p;
        ASSERT_GT(page, 0);
        const QImage image = oracle::PdfPageImage(pdf, page, 50);
        ASSERT_FALSE(image.isNull());
        // Both colours must survive the conversion to PDF; a single pixel near each is enough.
        EXPECT_GT(PixelsNear(image, qRgb(185, 249, 248), 8), 0);
        EXPECT_GT(PixelsNear(image, qRgb(244, 242, 140), 8), 0);
    }

};

TEST_F(ModelReportOracle, BuilderOutputOfBothModels)
{
    const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
    const struct {
        ReportFit fit;
        const char* name;
        // The two numbers coincide for the linear fit but differ for ln, so the ln case would show
        // one of them printed twice.
        const char* fitLine;
    } cases[] = {{ReportFit::Linear, "linear.rtf", "0,9558122 / 0,9558122"},
                 {ReportFit::Ln, "ln.rtf", "0,9577511 / 0,9557138"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CAmeldoDoc> doc = ReportDocument(c.fit);
        ModelReportBuilder builder({doc.get(), ptBr});
        const std::string rtf = builder.WriteModelReport();
        QFile file(Path(QString::fromUtf8(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf.data(), static_cast<qint64>(rtf.size()));
        // Closing flushes the buffer; LibreOffice reads the file from disk right after.
        file.close();
        CheckReport(file.fileName(), QString::fromUtf8(c.fitLine));
    }
}

TEST_F(ModelReportOracle, FileSavedFromTheView)
{
    // The view's WriteModelReport takes a model and no locale, so the process default is switched
    // while the report is made and saved.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const std::unique_ptr<CAmeldoDoc> model = ReportDocument(ReportFit::Linear);
    ScopedPrompt prompt;
    CTerDoc report;
    ASSERT_TRUE(report.OnOpenDocument(CommittedReportTemplate()));
    // Declared after the document, the view is destroyed first, while the document it points to
    // still exists.
    auto view = std::make_unique<CTerView>(&report);
    view->WriteModelReport(model.get());
    ASSERT_TRUE(report.OnSaveDocument(Path(QStringLiteral("salvo.rtf"))));
    QLocale::setDefault(QLocale::c());
    CheckReport(Path(QStringLiteral("salvo.rtf")), QStringLiteral("0,9558122 / 0,9558122"));
}

}  // namespace
