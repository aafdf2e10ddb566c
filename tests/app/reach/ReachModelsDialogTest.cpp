// "&Linearizar" of the models dialog opens the linearisation dialog on the
// highlighted equation, and its adjustment shows in the list on return.
#include "AnalysisDialogsFixture.h"

#include "kit/CMarkupListCtrl.h"
#include "kit/CMarkupListItem.h"
#include "views/analysis/CResultados.h"
#include "views/analysis/CResultadosLinear.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

using ReachModelsDialog = AnalysisDialogsTest;

TEST_F(ReachModelsDialog, LinearizarOpensTheLinearisationDialogOnTheHighlightedEquation)
{
    h.doc->Services().linearisationFactory = &CResultadosLinear::Create;
    h.doc->m_Modelo.m_RL.NeSelec = 1;
    CResultados results(h.doc.get(), nullptr);
    auto* linearizar = Child<QPushButton>(results, "453");
    ASSERT_NE(linearizar, nullptr);
    EXPECT_TRUE(linearizar->isEnabled());

    // Equation 1 opened, equation 0 highlighted: the linearisation dialog
    // works on 0, and the record's selection stays 1.
    Child<CMarkupListCtrl>(results, "1098")->setCurrentIndex(0);
    EXPECT_TRUE(linearizar->isEnabled());
    bool opened = false;
    h.prompt->ExpectDialog([&](QDialog& d) {
        opened = true;
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Linearizar variáveis"));
        EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 1);
        auto* dialog = dynamic_cast<CResultadosLinear*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        EXPECT_EQ(dialog->m_nNeSelec, 0);
        // x2, the second row, searched for its power; then "&Aplicar".
        dialog->m_listVariaveis->topLevelItem(1)->setCheckState(0, Qt::Checked);
        Child<QPushButton>(d, "1108")->click();
        Child<QPushButton>(d, "1")->click();
        return d.result();
    });
    linearizar->click();
    h.doc->Services().linearisationFactory = nullptr;
    EXPECT_TRUE(opened);

    // Equation 0 refitted with x2^1.8: R's lm of ln y on x1 and x2^1.8 gives
    // R 0.989056035315459 (the fixture's equation 1), shown 0,9891; it was
    // 0,9865 before.
    EXPECT_EQ(results.HighlightedEquation(), 0);
    const QString markup = results.m_wndCorrelacao->ItemAt(0)->GetMarkup();
    EXPECT_TRUE(markup.contains(QStringLiteral(">0,9891</TextBlock>"))) << markup.toStdString();
    EXPECT_TRUE(linearizar->isEnabled());
}

TEST_F(ReachModelsDialog, LinearizarStaysShutWithoutEquations)
{
    h.doc->Services().linearisationFactory = &CResultadosLinear::Create;
    h.doc->m_Modelo.m_RL.Calculado = 0;
    h.doc->m_Modelo.m_RL.Ne = 0;
    {
        CResultados results(h.doc.get(), nullptr);
        EXPECT_FALSE(Child<QPushButton>(results, "453")->isEnabled());
    }
    h.doc->Services().linearisationFactory = nullptr;
}

}  // namespace
