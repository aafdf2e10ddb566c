// The outliers of the selected equation, listed row by row.
#include "AnalysisDialogsFixture.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "support/analysis/AnalysisFixture.h"
#include "views/analysis/COutliers.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <string>

namespace {

// Brownlee's stack-loss model behind a text variable "Endereço" holding
// "Rua 1" to "Rua 21": ln(stack.loss) on ln(Air.Flow), Water.Temp and
// 1/Acid.Conc., the coefficients of the shared stack-loss fixture (R's lm)
// and its residual standard deviation s = 0.163312395395627 (R's
// summary(lm)$sigma). Worked out by hand from row 4 (62, 24, 87, 28):
// e4 = ln 28 - (2.29201 ln 62 + 0.0618751 x 24 - 3.87916 / 87 - 7.91114)
//    = 0.343505, e4 / s = 2.1034; every other row lies within 2 s.
void FillStacklossWithAddresses(dadoModelo& modelo, CDados_Ameldo& dados)
{
    // A scratch model and data set receive the shared fixture; their figures are then copied into
    // a model with one variable more.
    dadoModelo stack;
    CDados_Ameldo stackData;
    FillStacklossFixture(stack, stackData);
    const int nd = static_cast<int>(stackData.m_Linhas.size());
    // Sizes the model before anything is filled in: the comma initialiser of Tipo needs room for
    // exactly five values.
    modelo.Initialize(5, 4, nd, 0, 1);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"Endereço", L"Air.Flow", L"Water.Temp", L"Acid.Conc.", L"stack.loss"};
    // Type 2 marks Endereço as text; the four numeric variables have type 0.
    v.Tipo << 2, 0, 0, 0, 0;
    v.Habilitada.setOnes();
    dadoRL& rl = modelo.m_RL;
    // Indexes count the text variable too, so stack.loss, the fifth name, is 4.
    rl.VarDep = 4;
    // The text variable is not counted: three regressors and the dependent variable.
    rl.NvConsid = 4;
    // Has to come before the loop, which writes into rows the data set must already hold.
    dados.SetModelo(&modelo, true, false);
    for (int r = 0; r < nd; ++r) {
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        // Texts live apart from the numbers, so the numeric values are copied without any shift
        // and the address goes into m_Textos.
        linha.m_Valores = stackData.m_Linhas[static_cast<std::size_t>(r)]->m_Valores;
        linha.m_Textos = {L"Rua " + std::to_wstring(r + 1)};
    }
    const dadoRL& s = stack.m_RL;
    // The text variable takes no part in the regression, so the matrices of the four-variable
    // model fit as they are.
    rl.EQ = s.EQ;
    rl.grau = s.grau;
    rl.b = s.b;
    rl.t = s.t;
    rl.stdt = s.stdt;
    rl.DW = s.DW;
    rl.crescReg = s.crescReg;
    rl.crescEst = s.crescEst;
    // The divisor of the last column of the list.
    rl.DPReg(0, 0) = 0.163312395395627;
    rl.nOutliers(0) = 1;
    rl.Calculado = 1;
    // Selects the equation in column 0, the one whose deviation and outlier count are set above.
    rl.NeSelec = 0;
}

class OutliersDialog : public AnalysisDialogsTest
{
protected:
    // Reads the cells as displayed, so the number format is checked along with the values.
    static std::vector<QStringList> Rows(COutliers& dialog)
    {
        std::vector<QStringList> rows;
        QTreeWidget* list = Child<QTreeWidget>(dialog, "1101");
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(r)->text(c);
            rows.push_back(cells);
        }
        return rows;
    }
    static QString Total(COutliers& dialog) { return Child<QLabel>(dialog, "1069")->text(); }
};

TEST_F(OutliersDialog, ListsTheStacklossOutlierWithItsAddress)
{
    // Replaces the model and the data of the fixture before the dialog is made, which lists the
    // outliers on opening.
    FillStacklossWithAddresses(h.doc->m_Modelo, h.doc->m_Dados);
    COutliers dialog(h.doc.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Outliers do Modelo"));
    EXPECT_EQ(dialog.m_pDoc, h.doc.get());
    QTreeWidget* list = Child<QTreeWidget>(dialog, "1101");
    ASSERT_EQ(list->columnCount(), 4);
    const char* titles[] = {"Dados", "Endereço", "Resíduo", "Resíduo/DP"};
    const int widths[] = {60, 220, 100, 90};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(list->headerItem()->text(c), QString::fromUtf8(titles[c]));
        EXPECT_EQ(list->columnWidth(c), widths[c]);
    }
    // Rows are numbered from 1 and the figures rounded: 0.343505 becomes 0,3435 and 2.1034 becomes
    // 2,10.
    EXPECT_EQ(Rows(dialog), (std::vector<QStringList>{{"4", "Rua 4", "0,3435", "2,10"}}));
    // The mask drops the vertical flags, leaving only the horizontal alignment to compare.
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(Total(dialog), QStringLiteral("1"));
    EXPECT_EQ(Child<QPushButton>(dialog, "1")->text(), QStringLiteral("&Fechar"));
    EXPECT_TRUE(Drawn(dialog));
    h.prompt->ExpectDialog([](QDialog& d) {
        Child<QPushButton>(d, "1")->click();
        return d.result();
    });
    EXPECT_EQ(Prompt().RunDialog(dialog), QDialog::Accepted);
}

TEST_F(OutliersDialog, NoOutlierOnTheAnalysisFixture)
{
    COutliers dialog(h.doc.get());
    EXPECT_TRUE(Rows(dialog).empty());
    // Agrees with the "0   (0,00%)" that the linearisation dialog shows for the same equation.
    EXPECT_EQ(Total(dialog), QStringLiteral("0"));
}

TEST_F(OutliersDialog, DamagedCoefficientsGiveTheMismatchMessage)
{
    dadoRL& rl = h.doc->m_Modelo.m_RL;
    rl.b.conservativeResize(2, rl.b.cols());  // NvConsid is 3
    // Announced before the dialog is made, because the constructor itself raises the message.
    h.prompt->ExpectMessage(QString::fromUtf8("não correspondem"), UserPrompt::Answer::Ok);
    COutliers dialog(h.doc.get());
    EXPECT_TRUE(Rows(dialog).empty());
}

}  // namespace
