// Windows the program had built but gave no way into, reached as the user
// reaches them: the outliers of the fitted equation from the ribbon, the
// linearisation of one variable from the models dialog, and the help of the
// start dialog.
//
// The figures of the stack-loss fit are worked out independently in plain
// Python (least squares on the centred normal equations). "Calcular" with the
// model's options ranks first the equation ln(stack.loss) ~ 1/Air.Flow +
// ln(Water.Temp) + Acid.Conc., in R:
//   m <- lm(log(stack.loss) ~ I(1/Air.Flow) + log(Water.Temp) + Acid.Conc., stackloss)
//   summary(m)$r.squared                                  # 0.9263641 (R 0.9624781)
//   which(abs(residuals(m) / summary(m)$sigma) > 2)       # 4 and 21
//   residuals(m)[c(4, 21)]                                # 0.3143262, -0.3401407
//   residuals(m)[c(4, 21)] / summary(m)$sigma             # 2.039874, -2.207401

#include "JourneyFixture.h"

#include "app/ShellContext.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/StartDialogLauncher.h"
#include "kit/CMarkupListCtrl.h"
#include "kit/CMarkupListItem.h"
#include "shell/CommandIds.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kModelos = QString::fromUtf8("Opções - Equações de regressão");

// The correlations of a models-list entry: the regression's, the estimate's.
std::vector<double> Correlations(CMarkupListCtrl& list, int entry)
{
    static const QRegularExpression block(QStringLiteral(">([-0-9.,]+)</TextBlock>"));
    std::vector<double> values;
    auto it = block.globalMatch(list.ItemAt(entry)->GetMarkup());
    while (it.hasNext())
        values.push_back(ShownNumber(it.next().captured(1)));
    return values;  // the equation's number, then the two correlations
}

class Reach : public JourneyFixture
{
protected:
    // Opens the stack-loss model, runs "Calcular" with the options as they
    // are and lets script answer the models dialog that follows. The
    // dialog opens by itself once the fit's follow-up runs; until then the
    // user opens it from the ribbon.
    void OpenAndCalculate(std::function<int(QDialog&)> script)
    {
        const QString model = WriteStacklossModel();
        Script().ExpectOpenFile(model);
        ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
        Script().ExpectDialog([](QDialog& options) {
            EXPECT_EQ(options.windowTitle(), QString::fromUtf8("Regressão Linear"));
            Press(options, QStringLiteral("Calcular"));
            return options.result();
        });
        Script().ExpectDialog(std::move(script));
        ASSERT_TRUE(Click(ID_RL_CALCULAR));
        if (!DialogsShown().contains(kModelos)) {
            ASSERT_TRUE(Click(QStringLiteral("Modelos")));
        }
        ASSERT_TRUE(DialogsShown().contains(kModelos));
    }
};

TEST_F(Reach, TheRibbonShowsTheOutliersOfTheFittedEquation)
{
    OpenAndCalculate([](QDialog& models) {
        EXPECT_EQ(models.windowTitle(), kModelos);
        Press(models, QStringLiteral("Aplicar"));  // the first equation
        return models.result();
    });

    QStringList rows;
    QString total;
    Script().ExpectDialog([&](QDialog& outliers) {
        EXPECT_EQ(outliers.windowTitle(), QStringLiteral("Outliers do Modelo"));
        auto* list = outliers.findChild<QTreeWidget*>(QStringLiteral("1101"));
        for (int r = 0; list && r < list->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = list->topLevelItem(r);
            rows << item->text(0) + QLatin1Char(' ') + item->text(1);
            EXPECT_NEAR(ShownNumber(item->text(2)), r == 0 ? 0.3143 : -0.3401, 5e-5) << r;
            EXPECT_NEAR(ShownNumber(item->text(3)), r == 0 ? 2.04 : -2.21, 5e-3) << r;
        }
        total = outliers.findChild<QLabel*>(QStringLiteral("1069"))->text();
        Press(outliers, QStringLiteral("Fechar"));
        return outliers.result();
    });
    ASSERT_TRUE(Click(QStringLiteral("Outliers")));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("4 dia 4"), QStringLiteral("21 dia 21")}));
    EXPECT_EQ(total, QStringLiteral("2"));
}

// "&Linearizar" on the highlighted equation, Air.Flow (1/x) ticked:
// the search of its power from -1 downwards in steps of 0.1 takes all ten
// steps (every one raises R²est, the criterion of the model's options), so
// Air.Flow^-2 replaces 1/Air.Flow. In R:
//   m2 <- lm(log(stack.loss) ~ I(Air.Flow^-2) + log(Water.Temp) + Acid.Conc., stackloss)
//   summary(m2)$r.squared                                 # 0.9319006 (R 0.9653500)
//   1 - sum((stackloss$stack.loss - exp(fitted(m2)))^2) /
//       sum((stackloss$stack.loss - mean(stackloss$stack.loss))^2)   # 0.9283938
// where the first equation had 0.9263641 and 0.9241071.
TEST_F(Reach, LinearizarRefitsAVariableOfTheHighlightedEquation)
{
    std::vector<double> before, after;
    QString determinationBefore, determinationAfter, power;
    OpenAndCalculate([&](QDialog& models) {
        auto* list = models.findChild<CMarkupListCtrl*>(QStringLiteral("1098"));
        auto* determination = models.findChild<QLineEdit*>(QStringLiteral("1132"));
        before = Correlations(*list, 0);
        determinationBefore = determination->text();
        Script().ExpectDialog([&](QDialog& linear) {
            EXPECT_EQ(linear.windowTitle(), QString::fromUtf8("Linearizar variáveis"));
            auto* variables = linear.findChild<QTreeWidget*>(QStringLiteral("1082"));
            variables->setFocus();
            variables->setCurrentItem(variables->topLevelItem(0));  // Air.Flow
            QTest::keyClick(variables, Qt::Key_Space);
            EXPECT_EQ(variables->topLevelItem(0)->checkState(0), Qt::Checked);
            Press(linear, QStringLiteral("Ajustar"));
            power = variables->topLevelItem(0)->text(1);
            Press(linear, QStringLiteral("Aplicar"));
            return linear.result();
        });
        Press(models, QStringLiteral("Linearizar"));
        after = Correlations(*list, 0);
        determinationAfter = determination->text();
        Press(models, QStringLiteral("Aplicar"));
        return models.result();
    });
    EXPECT_EQ(DialogsShown().filter(QString::fromUtf8("Linearizar variáveis")).size(), 1);

    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NEAR(before[1], 0.9625, 5e-5);
    EXPECT_NEAR(after[1], 0.9653, 5e-5);
    EXPECT_EQ(power.replace(QLatin1Char(','), QLatin1Char('.')), QStringLiteral("x^-2.00"));
    // "1 -  R²  /  R²est".
    const QRegularExpression figures(QStringLiteral("^1 -\\s+(\\S+)\\s+/\\s+(\\S+)$"));
    const auto was = figures.match(determinationBefore);
    const auto now = figures.match(determinationAfter);
    ASSERT_TRUE(was.hasMatch()) << determinationBefore.toStdString();
    ASSERT_TRUE(now.hasMatch()) << determinationAfter.toStdString();
    EXPECT_NEAR(ShownNumber(was.captured(1)), 0.9263641, 5e-8);
    EXPECT_NEAR(ShownNumber(was.captured(2)), 0.9241071, 5e-8);
    EXPECT_NEAR(ShownNumber(now.captured(1)), 0.9319006, 5e-8);
    EXPECT_NEAR(ShownNumber(now.captured(2)), 0.9283938, 5e-8);
}

TEST_F(Reach, AjudaOnLineOfTheStartDialogOpensTheUsersGuide)
{
    std::vector<QUrl> opened;
    m_shell->SetDesktopOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    Script().ExpectDialog([](QDialog& start) {
        Press(start, QStringLiteral("Ajuda On Line"));
        return start.result();
    });
    m_app->StartDialog()->Run();
    Drain();
    // The guide is shipped in the program's folder, in docs/ beside data/.
    const QString guide = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("docs/guia.md"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(guide));
}

}  // namespace
