// The model report's charts as LibreOffice prints them: the report saved
// from the editor, converted to PDF and rendered at 50 dpi; the pages of the
// two chart headings hold the pictures.

#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/NumberText.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/oracle/Oracle.h"
#include "support/report/ReportModelFixtures.h"
#include "support/report/ReportOracleFixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct PageInk {
    double nonWhite = 0.0;  // share of the page's pixels other than pure white
    int yellow = 0;         // pure yellow within 8 a channel
};

PageInk InkOf(const QImage& page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    long long ink = 0;
    PageInk out;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (p != qRgb(255, 255, 255))
                ++ink;
            if (qRed(p) >= 247 && qGreen(p) >= 247 && qBlue(p) <= 8)
                ++out.yellow;
        }
    out.nonWhite = rgb.isNull() ? 0.0 : static_cast<double>(ink) / (static_cast<double>(rgb.width()) * rgb.height());
    return out;
}

class ModelReportChartsOracle : public ReportOracleTest
{
protected:
    // The report of the model saved from the editor, as a PDF.
    QString SavedReportPdf(CAmeldoDoc& model, const QString& name)
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ScopedPrompt prompt;
        CTerDoc report;
        EXPECT_TRUE(report.OnOpenDocument(CommittedReportTemplate()));
        auto view = std::make_unique<CTerView>(&report);
        view->WriteModelReport(&model);
        const QString rtf = Path(name + QStringLiteral(".rtf"));
        EXPECT_TRUE(report.OnSaveDocument(rtf));
        QLocale::setDefault(QLocale::c());
        const auto run = oracle::ConvertWithSoffice({rtf}, QStringLiteral("pdf"), Path(name));
        EXPECT_TRUE(run.ok) << run.error.toStdString();
        return run.ok ? run.outputs.front() : QString();
    }

    static int PageOf(const QString& pdf, const QString& heading)
    {
        for (int p = 1; p <= oracle::PdfPageCount(pdf); ++p)
            if (oracle::PdfPageText(pdf, p).contains(heading))
                return p;
        return 0;
    }

};

const QString kFitHeading = QStringLiteral("GRÁFICOS DE ADERÊNCIA E DE RESÍDUOS DA REGRESSÃO:");
const QString kElasticityHeading = QStringLiteral("GRÁFICOS DE ELASTICIDADE DA FUNÇÃO NO PONTO MÉDIO:");

TEST_F(ModelReportChartsOracle, ChartPagesOfTheSavedReportHoldThePictures)
{
    const std::unique_ptr<CAmeldoDoc> stackloss = NewReportDocument();
    FillReportDocument(*stackloss, ReportFit::Linear);
    const QString pdf = SavedReportPdf(*stackloss, QStringLiteral("linear"));
    ASSERT_FALSE(pdf.isEmpty());
    const int fitPage = PageOf(pdf, kFitHeading);
    const int elasticityPage = PageOf(pdf, kElasticityHeading);
    ASSERT_GT(fitPage, 0);
    ASSERT_GT(elasticityPage, fitPage);
    for (const int page : {fitPage, elasticityPage}) {
        SCOPED_TRACE(page);
        const PageInk ink = InkOf(oracle::PdfPageImage(pdf, page, 50));
        EXPECT_GE(ink.nonWhite, 0.05);
        // Yellow points on the fit and residual charts; the curves of
        // continuous regressors have none.
        if (page == fitPage) {
            EXPECT_GT(ink.yellow, 0);
        }
    }

    // The two points of a two-valued regressor are yellow.
    const std::unique_ptr<CAmeldoDoc> dichotomous = NewReportDocument();
    FillDichotomousReport(dichotomous->m_Modelo, dichotomous->m_Dados);
    const QString dPdf = SavedReportPdf(*dichotomous, QStringLiteral("dicotomica"));
    ASSERT_FALSE(dPdf.isEmpty());
    int yellow = 0;
    for (int p = PageOf(dPdf, kElasticityHeading); p > 0 && p <= oracle::PdfPageCount(dPdf); ++p) {
        if (p > PageOf(dPdf, kElasticityHeading) && oracle::PdfPageText(dPdf, p).contains(QStringLiteral("AMOSTRA")))
            break;
        yellow += InkOf(oracle::PdfPageImage(dPdf, p, 50)).yellow;
    }
    EXPECT_GT(yellow, 0);
}

}  // namespace
