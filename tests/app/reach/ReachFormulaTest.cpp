// A formula variable appended to a fitted model keeps what the user set:
// the dependent variable, the search options, identification, password and
// page set-up, compared member by member; the fits go, after a question
// that says so, and the new variable is linked to nothing.
#include "../../core/model/RecordFields.h"
#include "formulas/COperarVarDlg.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/ModelFixtures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using recordfields::PartsEqual;
using recordfields::RecordsEqual;

const QString kQuestion = QString::fromUtf8("apaga os resultados calculados das regressões");

class ReachFormula : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dadoModelo& m = h.doc->m_Modelo;
        FillFiveRowModel(m, h.doc->m_Dados);
        m.m_Variaveis.Classificacao << 1, 1, 1, 7;  // A is x1 in formulas
        m.m_RL.Calculado = 1;
        m.m_RNL.Calculado = 1;
        m.m_Variaveis.Unitario(3) = 1;  // "Categoria": "Unitário"
        m.m_Opcoes.Metodo = 2;
        m.m_Opcoes.neModelos = 100;
        m.m_Opcoes.SeleMod = true;
        m.m_Opcoes.transf[3] = true;
        m.m_Pagina.m_Esq = 25;
        m.m_Pagina.m_Sup = 12;
        m.m_Pagina.m_Cabecalho = L"Laudo &d";
        m.m_Pagina.m_Rodape = L"Página &p";
        m.m_Ident.m_Nome = L"Terrenos";
        m.m_Ident.m_Autor = L"Avaliadora";
        m.m_Ident.m_AreaConcentracao = 3;
        m.m_Senha.m_Texto = L"segredo1";
        m.m_Senha.m_bProtegido = true;
        m.m_Senha.m_bLiberado = true;
        h.doc->SetPathName(QStringLiteral("/modelos/terrenos.ald"));
        h.doc->SetModifiedFlag(false);
        before = std::make_unique<dadoModelo>(m);
        h.files->onWrite = [this](const CDados_Ameldo&) { ++saves; };
        dialog = CreateFormulaDialog(*h.doc);
    }
    void TearDown() override { dialog.reset(); }

    void Apply(const QString& formula)
    {
        auto* dlg = dynamic_cast<COperarVarDlg*>(dialog.get());
        ASSERT_NE(dlg, nullptr);
        dlg->FormulaEdit()->setText(formula);
        QTest::mouseClick(dlg->ApplyButton(), Qt::LeftButton);
    }

    DocumentTestHarness h;
    std::unique_ptr<dadoModelo> before;
    std::unique_ptr<QDialog> dialog;
    int saves = 0;
};

TEST_F(ReachFormula, AppendingKeepsTheDependentTheOptionsAndThePageSetUp)
{
    h.prompt->ExpectMessage(kQuestion, UserPrompt::Answer::Yes);
    Apply(QStringLiteral("E = x1 * 2"));
    EXPECT_EQ(saves, 1);

    dadoModelo& m = h.doc->m_Modelo;
    ASSERT_EQ(m.m_RL.Nv, 5);
    EXPECT_EQ(m.m_Variaveis.Nome.back(), L"E");
    EXPECT_EQ(m.m_RL.VarDep, before->m_RL.VarDep);
    EXPECT_EQ(m.m_Variaveis.Unitario.head(4), before->m_Variaveis.Unitario);
    EXPECT_TRUE(PartsEqual(m.m_Opcoes, before->m_Opcoes));
    EXPECT_TRUE(PartsEqual(m.m_Pagina, before->m_Pagina));
    EXPECT_TRUE(PartsEqual(m.m_Ident, before->m_Ident));
    EXPECT_TRUE(PartsEqual(m.m_Senha, before->m_Senha));
    EXPECT_EQ(m.m_RL.NvConsid, before->m_RL.NvConsid);
    // Linked to nothing, as the names page gives a new variable.
    EXPECT_EQ(m.m_Variaveis.VarVinculada(4), -1);
    EXPECT_EQ(m.m_Variaveis.VarVinculada.head(4), before->m_Variaveis.VarVinculada);
    // The tables change shape: the fits are to be calculated again.
    EXPECT_EQ(m.m_RL.Calculado, 0);
    EXPECT_EQ(m.m_RNL.Calculado, 0);
}

TEST_F(ReachFormula, NoToTheQuestionLeavesTheModelAsItWas)
{
    h.prompt->ExpectMessage(kQuestion, UserPrompt::Answer::No);
    Apply(QStringLiteral("E = x1 * 2"));
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(RecordsEqual(h.doc->m_Modelo, *before));
    EXPECT_FALSE(h.doc->IsModified());
}

}  // namespace
