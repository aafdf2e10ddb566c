// The report file the command writes, judged by LibreOffice as a client's
// word processor reads it: printed to PDF, the words' boxes say under which
// header each value stands and how each label is aligned.
//
// The model is the report fixtures' stack-loss fit, in R:
//   m <- lm(stack.loss ~ Air.Flow + Water.Temp + Acid.Conc., stackloss)
//   summary(m)$fstatistic                  # F 59.90223
//   deviance(m) / 17                       # residual mean square 10.519
//   df.residual(m) + 3                     # total df 20

#include "document/CAmeldoDoc.h"
#include "report/model/ModelReportFile.h"
#include "support/TestApplication.h"
#include "support/report/ReportOracleFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

class ReportTrustOracle : public ReportOracleTest
{
protected:
    // The composed report of the linear stack-loss model printed to PDF by
    // LibreOffice.
    QString Pdf()
    {
        EnsureTestApplication();
        const std::unique_ptr<CAmeldoDoc> model = ReportDocument(ReportFit::Linear);
        QFile templateFile(CommittedReportTemplate());
        EXPECT_TRUE(templateFile.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> bytes = ModelReportFile::Compose(*model, templateFile.readAll());
        EXPECT_TRUE(bytes.has_value());
        QFile out(Path(QStringLiteral("relatorio.rtf")));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.value_or(QByteArray()));
        out.close();
        const oracle::SofficeRun run =
            oracle::ConvertWithSoffice({out.fileName()}, QStringLiteral("pdf"), Path(QStringLiteral("pdf")));
        EXPECT_TRUE(run.ok) << run.error.toStdString();
        return run.ok ? run.outputs.front() : QString();
    }

    // The first page whose text holds `text`; 0 when none does.
    static int PageWith(const QString& pdf, const QString& text)
    {
        for (int p = 1; p <= oracle::PdfPageCount(pdf); ++p)
            if (oracle::PdfPageText(pdf, p).contains(text))
                return p;
        return 0;
    }
};

const oracle::WordBox* Word(const std::vector<oracle::WordBox>& words, const QString& text, double below = -1)
{
    for (const oracle::WordBox& w : words)
        if (w.text == text && w.yMin > below)
            return &w;
    return nullptr;
}

// On the same line (within 2 points) as `line`, the word `text`.
const oracle::WordBox* WordOnLine(const std::vector<oracle::WordBox>& words, const QString& text,
                                  const oracle::WordBox& line)
{
    for (const oracle::WordBox& w : words)
        if (w.text == text && std::fabs(w.yMin - line.yMin) < 2)
            return &w;
    return nullptr;
}

TEST_F(ReportTrustOracle, VarianceValuesStandUnderTheirHeadersAndLabelsAreLeft)
{
    const QString pdf = Pdf();
    ASSERT_FALSE(pdf.isEmpty());
    const int page = PageWith(pdf, QStringLiteral("Fonte de variação"));
    ASSERT_GT(page, 0);
    // The heading is not left alone at the foot of the page before.
    EXPECT_EQ(PageWith(pdf, QStringLiteral("ANÁLISE DA VARIÂNCIA")), page);
    const std::vector<oracle::WordBox> words = oracle::PdfWordBoxes(pdf, page);
    const oracle::WordBox* fonte = Word(words, QStringLiteral("Fonte"));
    ASSERT_NE(fonte, nullptr);
    const oracle::WordBox* f = WordOnLine(words, QStringLiteral("F"), *fonte);
    const oracle::WordBox* quadrado = WordOnLine(words, QStringLiteral("Quadrado"), *fonte);
    const oracle::WordBox* graus = WordOnLine(words, QStringLiteral("Graus"), *fonte);
    ASSERT_TRUE(f && quadrado && graus);

    const oracle::WordBox* fValue = Word(words, QStringLiteral("59,902"), fonte->yMax);
    const oracle::WordBox* residualSquare = Word(words, QStringLiteral("10,519"), fonte->yMax);
    const oracle::WordBox* totalDf = Word(words, QStringLiteral("20"), fonte->yMax);
    ASSERT_TRUE(fValue && residualSquare && totalDf);
    // The F statistic stands in the F column; the residual mean square
    // before it, in "Quadrado Médio"; the total's degrees of freedom before
    // "Quadrado Médio", in "Graus de Liberdade".
    EXPECT_GT(fValue->xMin, f->xMin - 1);
    EXPECT_LT(residualSquare->xMax, f->xMin);
    EXPECT_GT(residualSquare->xMin, quadrado->xMin - 1);
    EXPECT_LT(totalDf->xMax, quadrado->xMin);
    EXPECT_GT(totalDf->xMin, graus->xMin - 1);

    // Labels start where the header's label does.
    for (const char* label : {"Explicada", "Não", "Total"}) {
        SCOPED_TRACE(label);
        const oracle::WordBox* w = Word(words, QString::fromUtf8(label), fonte->yMax);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->xMin, fonte->xMin, 1.5);
    }
    const int outliersPage = PageWith(pdf, QStringLiteral("Quantidade de outliers"));
    ASSERT_GT(outliersPage, 0);
    const std::vector<oracle::WordBox> outlierWords = oracle::PdfWordBoxes(pdf, outliersPage);
    const oracle::WordBox* quantidade = Word(outlierWords, QStringLiteral("Quantidade"));
    ASSERT_NE(quantidade, nullptr);
    const oracle::WordBox* outliers = Word(outlierWords, QStringLiteral("%"), quantidade->yMax);
    ASSERT_NE(outliers, nullptr);  // "% de outliers:"
    ASSERT_NE(quantidade, nullptr);
    EXPECT_NEAR(outliers->xMin, quantidade->xMin, 1.5);
}

// The sample table's "Desabilitado" header is one word on one line.
TEST_F(ReportTrustOracle, DisabledHeaderIsNotBroken)
{
    const QString pdf = Pdf();
    ASSERT_FALSE(pdf.isEmpty());
    const int page = PageWith(pdf, QStringLiteral("TABELA DE DADOS"));
    ASSERT_GT(page, 0);
    int whole = 0;
    int broken = 0;
    for (const oracle::WordBox& w : oracle::PdfWordBoxes(pdf, page)) {
        if (w.text == QStringLiteral("Desabilitado"))
            ++whole;
        else if (w.text.startsWith(QStringLiteral("Desabilit")))
            ++broken;
    }
    EXPECT_GE(whole, 1);
    EXPECT_EQ(broken, 0);
}

}  // namespace
