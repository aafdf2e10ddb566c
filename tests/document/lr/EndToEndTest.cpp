// The whole run on real model files and the built search library.
#include "LrDocument.h"
#include "LrFixture.h"

#include "shell/CommandIds.h"
#include "document/CFitRLDlg.h"
#include "document/FitRLOptionsModel.h"
#include "modelfile/ModelFile.h"

#include <QDialog>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lrtest::LrDocument;
using lrtest::Model;

// Expected log of a successful run up to the command's return. The order counts: the file is
// written before any view is told of the change.
const std::vector<std::string> kSavedAndShown = {
    "write",     "hint 1 (sender null)", "send 32922",  "send 32923",
    "send 32921", "hint 2 (sender null)", "reset panes",
};

void ScriptModels(LrDocument& d, double models, int selecao = -1)
{
    d.prompt->ExpectDialog([models, selecao](QDialog& dialog) {
        auto& options = dynamic_cast<CFitRLDlg&>(dialog).Options();
        options.numeroModelos.current = models;
        // A negative selecao leaves the dialog's own ranking choice alone; 0 or more replaces it.
        if (selecao >= 0)
            options.selecao.current = selecao;
        return QDialog::Accepted;
    });
}

// Loads the saved file into a separate model, so the checks see what was written to disk and not
// what the document holds in memory.
bool ReadBack(const LrDocument& d, Model& m)
{
    ModelFileError error;
    return ReadModelFile(m.dados, QFile::encodeName(d.ModelPath()).toStdString(), error) == 1;
}

// Reads one equation's transformation codes down its column, one per enabled variable with the
// dependent last.
std::vector<int> Codes(const dadoRL& rl, int eq)
{
    std::vector<int> codes;
    for (int r = 0; r < rl.NvConsid; ++r)
        codes.push_back(rl.EQ(r, eq));
    return codes;
}

void ExpectRelative(double actual, double expected, const char* what)
{
    // The tolerance scales with the expected value: about 17 for 16788040000, but about 8e-12 for
    // 0.00844631251304838. An expected value of zero would leave no tolerance.
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-9) << what;
}

bool Has(const std::vector<std::string>& points, const char* point)
{
    return std::find(points.begin(), points.end(), point) != points.end();
}

// References: R's lm() on the eleven considered houses for each of the 27
// combinations of codes 1 to 3 of (Area, Idade, Valor); the estimate-scale
// statistics from the fitted values taken back to Valor's scale.
TEST(LrEndToEnd, SearchStoresRanksAndSaves)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(d.OpenHouses());
    ScriptModels(d, 5);

    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_EQ(d.log, kSavedAndShown);
    EXPECT_FALSE(d.doc->IsModified());
    // The two posted messages reach the log once the event queue runs, so the log is checked
    // before and after this call.
    LrDocument::RunPosted();
    std::vector<std::string> expected = kSavedAndShown;
    expected.push_back("post 32921");
    expected.push_back("post 32849");
    EXPECT_EQ(d.log, expected);

    const std::vector<std::string> points = d.CheckPoints();
    for (const char* p : {"#RL01", "#RL02", "#RL03", "#RL04", "#RL05", "#RL06", "#RL07", "#RL08",
                          "#RL10"})
        EXPECT_TRUE(Has(points, p)) << p;
    EXPECT_FALSE(Has(points, "#RL09"));

    Model m;
    ASSERT_TRUE(ReadBack(d, m));
    const dadoRL& rl = m.modelo.m_RL;
    EXPECT_EQ(m.modelo.m_Variaveis.Nome,
              (std::vector<std::wstring>{L"Bairro", L"Area", L"Idade", L"Frente", L"Valor"}));
    EXPECT_EQ(rl.VarDep, 4);
    EXPECT_EQ(rl.NvConsid, 3);
    EXPECT_EQ(rl.NdConsid, 11);
    const dadoLinha& row0 = *m.dados.m_Linhas[0];
    // Valor now stands last among the row's values, as it does in the list of names. Rows that are
    // not considered and projection rows must be rearranged in the same way, which the checks on
    // row 6 and the first projection row confirm.
    EXPECT_EQ(row0.m_Valores.head(4), Eigen::Vector4d(120, 5, 10, 76100));
    EXPECT_EQ(row0.m_Textos, std::vector<std::wstring>{L"Centro"});
    const dadoLinha& row6 = *m.dados.m_Linhas[6];
    EXPECT_TRUE(row6.m_bNaoConsiderado);
    EXPECT_EQ(row6.m_Valores.head(4), Eigen::Vector4d(175, 15, 12, 999900));
    EXPECT_EQ(m.dados.m_LinhasProj[0]->m_Valores.head(4), Eigen::Vector4d(140, 7, 10, 0));
    EXPECT_EQ(m.modelo.m_Opcoes.neModelos, 5);
    EXPECT_EQ(rl.Ne, 5);
    EXPECT_EQ(rl.NeSelec, 0);
    EXPECT_EQ(rl.Calculado, 1);
    EXPECT_TRUE((rl.DW.array() == 0).all());
    EXPECT_EQ(rl.VarDW, -1);
    EXPECT_FALSE(rl.CalculadoDW);

    // Codes are in the order Area, Idade, Valor. {1, 3, 1} means Valor = 32734.28 + 464.63 Area -
    // 8544.73 ln Idade; the first house (120, 5) gives about 74737 against its 76100.
    const std::vector<std::vector<int>> codes = {{1, 3, 1}, {3, 1, 3}, {1, 1, 1}, {1, 2, 1}, {3, 3, 3}};
    const double corrEst[] = {0.998182268599307, 0.998075723382422, 0.998012558773894,
                              0.995293213317060, 0.993949090543115};
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(Codes(rl, e), codes[static_cast<std::size_t>(e)]) << "eq" << e;
        EXPECT_NEAR(rl.CorrEst(e, 0), corrEst[e], 1e-10) << "eq" << e;
    }
    ExpectRelative(rl.b(0, 0), 464.625198904937, "eq0 b Area");
    ExpectRelative(rl.b(1, 0), -8544.73154266445, "eq0 b Idade");
    ExpectRelative(rl.b(2, 0), 32734.2781108867, "eq0 intercept");
    // Eleven houses less three coefficients leave 8 degrees of freedom: sqrt(60976824.77 / 8) =
    // 2760.82. The F below follows as ((16788040000 - 60976824.77) / 2) / 7622103.1 = 1097.27.
    ExpectRelative(rl.DPReg(0, 0), 2760.81565775226, "eq0 DPReg");
    ExpectRelative(rl.SQRes(0, 0), 60976824.7687204, "eq0 SQRes");
    ExpectRelative(rl.SQTot(0, 0), 16788040000, "eq0 SQTot");
    ExpectRelative(rl.FCalc(0, 0), 1097.27347979666, "eq0 FCalc");
    ExpectRelative(rl.CorrReg(0, 0), 0.998182268599307, "eq0 CorrReg");
    ExpectRelative(rl.b(0, 1), 0.869375016489053, "eq1 b Area");
    ExpectRelative(rl.b(1, 1), -0.0106761267489217, "eq1 b Idade");
    ExpectRelative(rl.b(2, 1), 7.08735063187812, "eq1 intercept");
    ExpectRelative(rl.DPReg(1, 0), 0.0324929079051267, "eq1 DPReg");
    ExpectRelative(rl.SQRes(1, 0), 0.00844631251304838, "eq1 SQRes");
    ExpectRelative(rl.SQTot(1, 0), 2.44010915772559, "eq1 SQTot");
    ExpectRelative(rl.FCalc(1, 0), 1151.58554290098, "eq1 FCalc");
    ExpectRelative(rl.CorrReg(1, 0), 0.998267775381479, "eq1 CorrReg");
    // Equation 1 fits ln Valor, so its residual deviation of 0.0325 is in logarithms, while this
    // one is on Valor's own scale.
    ExpectRelative(rl.DPEst(1, 0), 2840.49956476573, "eq1 DPEst");

    // A second run on the saved model ranks by the regression's r; the
    // dependent variable is already last.
    d.log.clear();
    ScriptModels(d, 5, 0);
    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_EQ(d.log, kSavedAndShown);
    Model again;
    ASSERT_TRUE(ReadBack(d, again));
    const dadoRL& rl2 = again.modelo.m_RL;
    EXPECT_EQ(again.modelo.m_Variaveis.Nome, m.modelo.m_Variaveis.Nome);
    EXPECT_FALSE(again.modelo.m_Opcoes.SeleMod);
    // The first two equations swap places: {3, 1, 3} has the higher regression r, 0.998268 against
    // 0.998182, but the lower correlation on the estimate scale, 0.998076 against 0.998182.
    const std::vector<std::vector<int>> codes2 = {{3, 1, 3}, {1, 3, 1}, {1, 1, 1}, {2, 1, 2}, {3, 3, 3}};
    const double corrReg[] = {0.998267775381479, 0.998182268599307, 0.998012558773894,
                              0.996870149462541, 0.996868946660767};
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(Codes(rl2, e), codes2[static_cast<std::size_t>(e)]) << "eq" << e;
        EXPECT_NEAR(rl2.CorrReg(e, 0), corrReg[e], 1e-10) << "eq" << e;
    }
}

// Results of other fits that the new equations make stale.
TEST(LrEndToEnd, StaleResultsAreCleared)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(d.OpenHouses());
    dadoModelo& m = d.doc->m_Modelo;
    CDados_Ameldo& data = d.doc->m_Dados;
    // Called again before each run, because the run before it may have cleared these marks. The
    // nonzero values, with 2 for m_RNA, show whether a result was kept or reset.
    const auto setFlags = [&m, &data] {
        // DEA results come with their efficiencies, one per considered row.
        data.m_EficienciaDEA.ReSize(1, 11);
        data.m_EficienciaDEA2.ReSize(1, 11);
        data.m_EficienciaDEA = 1.0;
        data.m_EficienciaDEA2 = 1.0;
        m.m_RNL.Calculado = 1;
        m.m_RNA.Calculado = 2;
        m.m_RNA.bagging = 1;
        m.m_DEA.Calculado = 1;
    };
    setFlags();
    ScriptModels(d, 5);
    d.doc->OnCommand(ID_RL_CALCULAR);
    // The dependent variable moved to the end: every enabled position changed.
    EXPECT_EQ(m.m_RL.Calculado, 1);
    EXPECT_EQ(m.m_RNL.Calculado, 0);
    EXPECT_EQ(m.m_RNA.Calculado, 0);
    EXPECT_EQ(m.m_RNA.bagging, 0);
    EXPECT_EQ(m.m_DEA.Calculado, 0);

    // Same enabled variables in the same places: only the non-linear fit,
    // which starts from an equation of the list, goes.
    setFlags();
    // The first run already put Valor last, so this one changes no enabled position and the
    // results in m_RNA and m_DEA stay valid.
    ScriptModels(d, 5);
    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_FALSE(d.doc->IsModified());
    EXPECT_EQ(m.m_RNL.Calculado, 0);
    EXPECT_EQ(m.m_RNA.Calculado, 2);
    EXPECT_EQ(m.m_RNA.bagging, 1);
    EXPECT_EQ(m.m_DEA.Calculado, 1);

    // A changed enabled set counts too.
    setFlags();
    d.prompt->ExpectDialog([](QDialog& dialog) {
        auto& options = dynamic_cast<CFitRLDlg&>(dialog).Options();
        // Index 2 follows the new order Area, Idade, Frente, Valor, as Bairro, being text, has no
        // row here.
        options.rows[2].independent = true;  // Frente
        return QDialog::Accepted;
    });
    d.doc->OnCommand(ID_RL_CALCULAR);
    // Enabling Frente raises the count from 3 to 4, which is enough to clear the other fits
    // although the order of the variables stays the same.
    EXPECT_EQ(m.m_RL.NvConsid, 4);
    EXPECT_EQ(m.m_RNA.Calculado, 0);
    EXPECT_EQ(m.m_DEA.Calculado, 0);
}

}  // namespace
