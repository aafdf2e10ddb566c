// The complete model report judged by LibreOffice: every heading in order,
// the items to appraise, and the grading table and the sample data each
// starting a page of the PDF.

#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/NumberText.h"
#include "report/model/ModelReportBuilder.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/oracle/Oracle.h"
#include "support/report/ReportModelFixtures.h"
#include "support/report/ReportOracleFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each file is converted twice: its plain text shows the order of the parts, and its PDF shows
// where pages start, which the text cannot tell.
class ModelReportSectionsOracle : public ReportOracleTest
{
protected:
    // The title of section 9 depends on the fit, so the caller supplies it without its number.
    void CheckReport(const QString& rtfPath, const QString& equationHeading)
    {
        const auto textRun = oracle::ConvertWithSoffice({rtfPath}, QStringLiteral("txt:Text (encoded):UTF8"),
                                                        Path(QStringLiteral("txt")));
        ASSERT_TRUE(textRun.ok) << textRun.error.toStdString();
        QFile file(textRun.outputs.front());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());

        // The order of this list is the order required in the report. "Dados do imóvel avaliando:"
        // stands in it twice, and the second must be found after the caption of item 4, so it is
        // that item's own.
        const QStringList expected = {
            QStringLiteral("8 ) \tANÁLISE DA VARIÂNCIA:"),
            QStringLiteral("9 ) \t") + equationHeading,
            QStringLiteral("10 ) \tTESTES DE HIPÓTESES (significância dos regressores):"),
            QStringLiteral("11 ) \tCORRELAÇÕES PARCIAIS ISOLADAS:"),
            QStringLiteral("12 ) \tCORRELAÇÕES PARCIAIS INFLUÊNCIA:"),
            QStringLiteral("13 ) \tTABELA DE RESÍDUOS DA REGRESSÃO E DISTÂNCIA DE COOK"),
            QStringLiteral("14 ) \tTABELA DE FUNDAMENTAÇÃO - NBR 14653-2"),
            QStringLiteral("15 ) \tGRÁFICOS DE ADERÊNCIA E DE RESÍDUOS DA REGRESSÃO:"),
            QStringLiteral("16 ) \tGRÁFICOS DE ELASTICIDADE DA FUNÇÃO NO PONTO MÉDIO:"),
            QStringLiteral("17 ) \tTABELA DE DADOS - AMOSTRA:"),
            QStringLiteral("18 ) \tESTIMATIVAS DE VALORES:"),
            QStringLiteral("Imóvel avaliando 1:"),
            QStringLiteral("Dados do imóvel avaliando:"),
            QStringLiteral("Imóvel avaliando 2:"),
            QStringLiteral("Imóvel avaliando 3:"),
            QStringLiteral("Imóvel avaliando 4:"),
            QStringLiteral("Dados do imóvel avaliando:")};
        // The search for a part begins where the previous match ended. A part that is missing is
        // reported and leaves the offset alone: without heading 11, heading 12 is still looked for
        // after heading 10, and one gap does not fail the rest.
        qsizetype from = 0;
        for (const QString& part : expected) {
            const qsizetype at = text.indexOf(part, from);
            EXPECT_GE(at, 0) << part.toStdString() << " after offset " << from;
            if (at >= 0)
                from = at + part.size();
        }

        const auto pdfRun = oracle::ConvertWithSoffice({rtfPath}, QStringLiteral("pdf"), Path(QStringLiteral("pdf")));
        ASSERT_TRUE(pdfRun.ok) << pdfRun.error.toStdString();
        const QString pdf = pdfRun.outputs.front();
        const struct {
            QString heading;
            QString number;
        } starts[] = {{QStringLiteral("TABELA DE FUNDAMENTAÇÃO"), QStringLiteral("14 )")},
                      {QStringLiteral("TABELA DE DADOS - AMOSTRA:"), QStringLiteral("17 )")}};
        // Each of these sections is checked on its own page.
        for (const auto& [heading, number] : starts) {
            SCOPED_TRACE(heading.toStdString());
            int page = 0;
            // The loop ends at the first page containing the title, and page stays 0 when there is
            // none.
            for (int p = 1; p <= oracle::PdfPageCount(pdf) && page == 0; ++p)
                if (oracle::PdfPageText(pdf, p).contains(heading))
                    page = p;
            ASSERT_GT(page, 0);
            // The page's first text is the heading's number (pdftotext may
            // set the title itself after the first cells beside it).
            const QString first = oracle::PdfPageText(pdf, page).trimmed();
            // The first line has to be the bare number, such as "14 )". Any text of the preceding
            // section at the top of the page would take its place and fail the check.
            EXPECT_EQ(first.section(QLatin1Char('\n'), 0, 0).trimmed(), number) << first.left(120).toStdString();
        }
    }

};

TEST_F(ModelReportSectionsOracle, CompleteReportOfBothModels)
{
    const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
    const struct {
        ReportFit fit;
        const char* name;
        // The ln title ends in a colon where the linear one goes on with a slash, so neither can
        // be found in place of the other.
        const char* heading;
    } cases[] = {{ReportFit::Linear, "linear.rtf", "EQUAÇÃO DE REGRESSÃO / FUNÇÃO ESTIMATIVA (moda, mediana e média):"},
                 {ReportFit::Ln, "ln.rtf", "EQUAÇÃO DE REGRESSÃO:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CAmeldoDoc> doc = ReportDocument(c.fit);
        // The builder is given a plain pointer; doc is declared before it and so outlives it.
        ModelReportBuilder builder({doc.get(), ptBr});
        const std::string rtf = builder.WriteModelReport();
        QFile file(Path(QString::fromUtf8(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf.data(), static_cast<qint64>(rtf.size()));
        // The converter opens the file by its path, so the data must have left the buffer by then.
        file.close();
        CheckReport(file.fileName(), QString::fromUtf8(c.heading));
    }
}

TEST_F(ModelReportSectionsOracle, FileSavedFromTheView)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The ln fit takes the way through the view here, hence the short title of section 9 in the
    // check at the end.
    const std::unique_ptr<CAmeldoDoc> model = ReportDocument(ReportFit::Ln);
    ScopedPrompt prompt;
    CTerDoc report;
    ASSERT_TRUE(report.OnOpenDocument(CommittedReportTemplate()));
    auto view = std::make_unique<CTerView>(&report);
    view->WriteModelReport(model.get());
    ASSERT_TRUE(report.OnSaveDocument(Path(QStringLiteral("salvo.rtf"))));
    // The default locale is needed just for writing and saving; the check compares fixed strings.
    QLocale::setDefault(QLocale::c());
    CheckReport(Path(QStringLiteral("salvo.rtf")), QStringLiteral("EQUAÇÃO DE REGRESSÃO:"));
}

}  // namespace
