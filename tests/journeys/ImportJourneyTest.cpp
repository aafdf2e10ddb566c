// A model brought in from the sibling product Velkor while the model it was
// exported from is still open: the import never replaces the open model's
// file, proposes a name that is free, and the imported model shows the
// analysis of variance of its equation, not zeros.

#include "JourneyFixture.h"

#include "../app/panes/StacklossModel.h"
#include "document/ExportTarget.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "shell/CommandIds.h"
#include "shell/UserPrompt.h"
#include "app/CMainFrame.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QAbstractButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Answer = UserPrompt::Answer;
using Import = JourneyFixture;

// lm(stack.loss ~ Air.Flow + Water.Temp + Acid.Conc., data = stackloss):
// the least-squares coefficients (solved exactly in rational arithmetic),
// regressors first and the intercept last, as the model keeps them.
constexpr double kCoefficients[4] = {0.7156402004852834, 1.295286124388571, -0.1521225191486518,
                                     -39.919674420124025};
// R: summary(fit)$fstatistic["value"]
constexpr double kF = 59.90222589965688;

// Brownlee's stack-loss model whose first equation is that fit, every
// variable as it is (code "x"), as the program stores a search's result.
QString WriteFittedStackloss(const QString& path)
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    dados.m_pModelo = &modelo;
    FillStackloss(modelo, dados);
    dadoRL& rl = modelo.m_RL;
    for (int k = 0; k < 4; ++k) {
        rl.EQ(k, 0) = CodeOf(Transformation::X);
        rl.grau(k, 0) = 1.0;
        rl.b(k, 0) = kCoefficients[k];
    }
    rl.FCalc(0) = kF;
    rl.CorrReg(0) = 0.9558121700735359;  // R: sqrt(summary(fit)$r.squared)
    rl.DPReg(0) = 3.243364;              // R: summary(fit)$sigma
    ModelFileError error;
    EXPECT_EQ(WriteModelFile(dados, path.toStdWString(), true, error), 1) << error.message;
    return path;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int Accept(QDialog&)
{
    return QDialog::Accepted;
}

// A number as the analysis-of-variance table shows it (no thousands
// separator), whatever the user's decimal separator.
double Shown(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    QString text = item ? item->text() : QString();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << "row " << row << ", column " << column << ": \"" << text.toStdString() << "\"";
    return ok ? value : std::nan("");
}

TEST_F(Import, VelkorBesideTheOpenModelGetsAFreeNameAndItsAnalysisOfVariance)
{
    const QString model = WriteFittedStackloss(TempFile(QStringLiteral("stackloss.ald")));
    Script().ExpectOpenFile(model);
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
    ASSERT_NE(FindWindow(QStringLiteral("stackloss.ald")), nullptr);

    // Exported as Velkor beside it.
    const QString velkor = TempFile(QStringLiteral("stackloss.vkr"));
    Script().ExpectSaveFile(velkor);
    Script().ExpectDialog(Accept);  // where the text variable "Obs" goes
    Script().ExpectMessage(QStringLiteral("exportado com sucesso"), Answer::Ok);
    ASSERT_TRUE(Click(ID_EXPORTAR_VELKOR));
    ASSERT_TRUE(QFileInfo::exists(velkor));

    // Imported with the model still open. The user types the open model's
    // name, agrees to replace it, and is refused: the file stays as it was.
    const QByteArray modelBytes = ReadAll(model);
    Script().ExpectOpenFile(velkor);
    Script().ExpectMessage(QStringLiteral("Deseja converter o modelo do Velkor"), Answer::Yes);
    Script().ExpectDialog(Accept);  // the file's header
    Script().ExpectTypedSaveFile(TempFile(QStringLiteral("stackloss")));
    Script().ExpectMessage(UserPrompt::OverwriteQuestion(QStringLiteral("stackloss.ald")), Answer::Yes);
    Script().ExpectMessage(QString::fromStdWString(OpenModelRefusal(model.toStdWString())), Answer::Ok);
    ASSERT_TRUE(Click(ID_IMPORTAR_VELKOR));
    EXPECT_EQ(ReadAll(model), modelBytes);
    EXPECT_EQ(WindowTitles().size(), 1);
    QString proposed;
    for (const ScriptedPrompt::Record& r : Script().Records())
        if (r.kind == ScriptedPrompt::Kind::SaveFile)
            proposed = r.request.proposedName;
    EXPECT_EQ(proposed, TempFile(QStringLiteral("stackloss (importado).ald")));
    EXPECT_FALSE(QFileInfo::exists(proposed));

    // Again, taking the name proposed: the imported model opens.
    Script().ExpectOpenFile(velkor);
    Script().ExpectMessage(QStringLiteral("Deseja converter o modelo do Velkor"), Answer::Yes);
    Script().ExpectDialog(Accept);
    Script().ExpectSaveFile(proposed);
    ASSERT_TRUE(Click(ID_IMPORTAR_VELKOR));
    ASSERT_NE(FindWindow(QStringLiteral("stackloss (importado).ald")), nullptr) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ReadAll(model), modelBytes);

    // The file written holds the figures the Velkor file does not carry,
    // to the digits of the exact least-squares solution (python3, rational
    // arithmetic): deviance(fit) = 178.8299615983586, the total sum of
    // squares sum((y - mean(y))^2) = 2069.2380952380954, and the growth
    // figures b_j * 0.1 * diff(range(x_j)) / predict(fit, at the means).
    {
        dadoModelo imported;
        CDados_Ameldo rows;
        rows.m_pModelo = &imported;
        ModelFileError error;
        ASSERT_EQ(ReadModelFile(rows, proposed.toStdWString(), error), 1) << error.message;
        const dadoRL& rl = imported.m_RL;
        ASSERT_EQ(rl.NeSelec, 0);
        EXPECT_NEAR(rl.SQRes(0, 0), 178.8299615983586, 1e-9);
        EXPECT_NEAR(rl.SQTot(0, 0), 2069.2380952380954, 1e-9);
        const double growth[3] = {0.12251449084394797, 0.07391578427217389, -0.018229899713194414};
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(rl.crescReg(j, 0), growth[j], 1e-12) << j;
    }

    // Its analysis of variance is R's, not zeros:
    //   anova(lm(stack.loss ~ Air.Flow + Water.Temp + Acid.Conc., data = stackloss))
    // regression (the three sequential rows together) 1890.408 on 3 df,
    // residuals 178.830 on 17 df, total 2069.238 on 20; mean squares
    // 630.1360 and 10.5194; F 59.90. (Exact: 1890.4081336, 178.8299616,
    // 2069.2380952.)
    Script().ExpectDialog([](QDialog& dialog) {
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("lista"));
        EXPECT_NE(table, nullptr);
        if (!table)
            return int(QDialog::Rejected);
        EXPECT_NEAR(Shown(*table, 0, 1), 1890.408, 0.5);  // shown without decimals above 100
        EXPECT_NEAR(Shown(*table, 1, 1), 178.830, 0.5);
        EXPECT_NEAR(Shown(*table, 2, 1), 2069.238, 0.5);
        EXPECT_EQ(Shown(*table, 0, 2), 3);
        EXPECT_EQ(Shown(*table, 1, 2), 17);
        EXPECT_EQ(Shown(*table, 2, 2), 20);
        EXPECT_NEAR(Shown(*table, 0, 3), 630.1360, 0.00005);
        EXPECT_NEAR(Shown(*table, 1, 3), 10.5194, 0.00005);
        EXPECT_NEAR(Shown(*table, 0, 4), 59.90, 0.005);
        return int(QDialog::Rejected);
    });
    // The user clicks "F Calculado" in the results pane and then its "...".
    for (QTreeWidget* pane : MainWindow().findChildren<QTreeWidget*>()) {
        if (DialogsShown().contains(QStringLiteral("Análise da Variância")))
            break;
        const QList<QTreeWidgetItem*> rows =
            pane->findItems(QStringLiteral("F Calculado"), Qt::MatchExactly | Qt::MatchRecursive, 0);
        if (rows.isEmpty() || !pane->isVisible())
            continue;
        pane->scrollToItem(rows.front());
        const QRect row = pane->visualItemRect(rows.front());
        const int value = pane->header()->sectionViewportPosition(1) + 4;
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(value, row.center().y()));
        Drain();
        for (QAbstractButton* button : pane->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == QStringLiteral("...")) {
                button->click();
                Drain();
                break;
            }
    }
    EXPECT_TRUE(DialogsShown().contains(QStringLiteral("Análise da Variância")));
}

}  // namespace
