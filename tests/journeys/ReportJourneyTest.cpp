// The model report as a new user makes it: the stack-loss model opened,
// "Calcular", the first equation applied, then Exibir › Relatórios ›
// Resultados with a name typed into the save dialog. Before anything is
// saved from the report window, the file on disk is the report: it reads
// back, and its analysis of variance, coefficients and Cook's distances are
// R's; the window holds it unmodified, so closing it asks nothing.
//
// The equation "Calcular" ranks first (see ReachJourneyTest), in R:
//   m <- lm(log(stack.loss) ~ I(1/Air.Flow) + log(Water.Temp) + Acid.Conc., stackloss)
//   a <- anova(m); sqe <- sum(a$"Sum Sq"[1:3])
//   sqe, deviance(m), sqe / 3, deviance(m) / 17      # 5.078034870 0.403648754 1.692678290 0.023744044
//   summary(m)$fstatistic                             # 71.28854 on 3 and 17
//   coef(m)                                           # see kCoefficients
//   cooks.distance(m)                                 # see kCook

#include "JourneyFixture.h"

#include "report/rtfdoc/Reader.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "shell/CommandIds.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

const QString kModelos = QString::fromUtf8("Opções - Equações de regressão");

// coef(m): intercept, I(1/Air.Flow), log(Water.Temp), Acid.Conc.
constexpr std::array<double, 4> kCoefficients = {1.64818874461300, -151.450101511454, 1.29138866916341,
                                                 -0.00335252429873267};
// cooks.distance(m), rows 1 to 21.
constexpr std::array<double, 21> kCook = {
    2.96045937804810e-03, 5.94064812863492e-02, 3.98123454990623e-02, 1.43967848623661e-01,
    1.46995265185388e-04, 4.69070166520825e-03, 9.32517180952418e-03, 1.35257916742157e-05,
    1.22730447297072e-02, 7.91714149088019e-02, 6.75320231673706e-02, 1.20422175910187e-01,
    2.67882627519668e-02, 6.16228979743968e-03, 3.07995687672572e-03, 3.53967828620421e-02,
    1.28044159230140e-01, 1.61650041854799e-02, 1.65634950002053e-03, 2.88161933205450e-02,
    5.43270418204085e-01};

QString CellText(QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor from = cell.firstCursorPosition();
    from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return from.selectedText().trimmed();
}

// The tables whose first row's first cell reads `header`, in order (a long
// table is read as consecutive pieces, the later ones without the header).
std::vector<QTextTable*> TablesFrom(const QTextDocument& document, const QString& header)
{
    std::vector<QTextTable*> found;
    bool inside = false;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        if (CellText(table, 0, 0) == header)
            inside = true;
        else if (inside && table->columns() != found.back()->columns())
            inside = false;
        if (inside)
            found.push_back(table);
    }
    return found;
}

class Report : public JourneyFixture
{
protected:
    void OpenAndCalculate()
    {
        const QString model = WriteStacklossModel();
        Script().ExpectOpenFile(model);
        ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
        Script().ExpectDialog([](QDialog& options) {
            Press(options, QStringLiteral("Calcular"));
            return options.result();
        });
        Script().ExpectDialog([](QDialog& models) {
            EXPECT_EQ(models.windowTitle(), kModelos);
            Press(models, QStringLiteral("Aplicar"));  // the first equation
            return models.result();
        });
        ASSERT_TRUE(Click(ID_RL_CALCULAR));
        if (!DialogsShown().contains(kModelos)) {
            ASSERT_TRUE(Click(QStringLiteral("Modelos")));
        }
        ASSERT_TRUE(DialogsShown().contains(kModelos));
    }
};

TEST_F(Report, TheNamedFileHoldsTheReportBeforeAnySave)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndCalculate());

    // Typed as keys: plain letters (the test's keyboard has no "ó").
    Script().ExpectTypedSaveFile(TempFile(QStringLiteral("relatorio_stackloss")));
    ASSERT_TRUE(Click(ID_RESULTADOS));
    const QString path = TempFile(QStringLiteral("relatorio_stackloss.rtf"));
    ASSERT_TRUE(QFileInfo::exists(path));

    // The file as it is on disk now, read back.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    QTextDocument report;
    const rtf::ReadResult read = rtf::Reader::Replace(report, written);
    EXPECT_EQ(read.problems, 0);

    // The analysis of variance.
    const std::vector<QTextTable*> anova = TablesFrom(report, QStringLiteral("Fonte de variação"));
    ASSERT_EQ(anova.size(), 1u);
    ASSERT_EQ(anova[0]->rows(), 4);
    ASSERT_EQ(anova[0]->columns(), 5);
    EXPECT_NEAR(ShownNumber(CellText(anova[0], 1, 1)), 5.078034870, 5e-4);
    EXPECT_EQ(CellText(anova[0], 1, 2), QStringLiteral("3"));
    EXPECT_NEAR(ShownNumber(CellText(anova[0], 1, 3)), 1.692678290, 5e-4);
    EXPECT_NEAR(ShownNumber(CellText(anova[0], 1, 4)), 71.28854, 5e-4);
    EXPECT_NEAR(ShownNumber(CellText(anova[0], 2, 1)), 0.403648754, 5e-4);
    EXPECT_EQ(CellText(anova[0], 2, 2), QStringLiteral("17"));
    EXPECT_NEAR(ShownNumber(CellText(anova[0], 2, 3)), 0.023744044, 5e-4);
    EXPECT_EQ(CellText(anova[0], 2, 4), QString());
    EXPECT_NEAR(ShownNumber(CellText(anova[0], 3, 1)), 5.078034870 + 0.403648754, 5e-4);
    EXPECT_EQ(CellText(anova[0], 3, 2), QStringLiteral("20"));

    // The coefficients, as the equation writes them (ten significant digits).
    QString equation;
    for (QTextBlock block = report.begin(); block.isValid(); block = block.next())
        if (block.text().startsWith(QStringLiteral("ln (stack.loss) =")))
            equation = block.text();
    ASSERT_FALSE(equation.isEmpty());
    static const QRegularExpression number(QStringLiteral("[-+]\\s*[0-9]+(?:[.,][0-9]+)?(?:E[-+]?[0-9]+)?"));
    std::vector<double> coefficients;
    for (auto it = number.globalMatch(equation.mid(equation.indexOf(QLatin1Char('=')))); it.hasNext();)
        coefficients.push_back(ShownNumber(it.next().captured(0).remove(QLatin1Char(' '))));
    ASSERT_EQ(coefficients.size(), kCoefficients.size()) << equation.toStdString();
    for (std::size_t k = 0; k < kCoefficients.size(); ++k)
        EXPECT_NEAR(coefficients[k], kCoefficients[k], 1e-9 * std::fabs(kCoefficients[k])) << k;

    // Cook's distances, eight decimals.
    const std::vector<QTextTable*> residuals = TablesFrom(report, QStringLiteral("Dado"));
    ASSERT_FALSE(residuals.empty());
    std::size_t rows = 0;
    for (QTextTable* piece : residuals)
        for (int r = 0; r < piece->rows(); ++r) {
            const QString row = CellText(piece, r, 0);
            if (row == QStringLiteral("Dado"))
                continue;
            const int at = row.toInt() - 1;
            ASSERT_TRUE(at >= 0 && at < 21) << row.toStdString();
            EXPECT_NEAR(ShownNumber(CellText(piece, r, 6)), kCook[static_cast<std::size_t>(at)], 5e-9) << row.toStdString();
            ++rows;
        }
    EXPECT_EQ(rows, kCook.size());

    // The window shows that file, unmodified: closing it asks nothing and
    // leaves the file as it was.
    auto* view = FindView<CTerView>();
    ASSERT_NE(view, nullptr);
    CTerDoc* document = view->GetDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([document] { return !document->Reading(); }, 60000));
    Drain();
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(QFileInfo(document->GetPathName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QMdiSubWindow* window = FindWindow(QStringLiteral("relatorio_stackloss.rtf"));
    ASSERT_NE(window, nullptr) << WindowTitles().join(QLatin1Char('|')).toStdString();
    window->close();
    Drain();
    EXPECT_EQ(FindWindow(QStringLiteral("relatorio_stackloss.rtf")), nullptr);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}

}  // namespace
