// Raw, numeric, regression and projection matrices on the shared fixture.

#include "../../support/TestNumbers.h"
#include "BuildersFixture.h"

#include <functional>
#include <limits>

namespace builders {
namespace {

// Builds the raw, numeric, regression and projection matrices from one small fixture and compares
// them and their column summaries with values worked out by hand. Each test makes its own Fixture,
// because the builders write their results into members of the data object and a later build
// replaces what an earlier one left. The Variants table goes further: an entry changes a fresh
// fixture, then calls the builders and checks what they give. The dependent D holds 2, 8 and 32,
// so its logarithms can be written as 1, 3 and 5 times the constant below.
const double kLn2 = std::log(2.0);

TEST(DataMatrix, EnabledColumnsOfTheConsideredRows)
{
    Fixture f;
    ASSERT_EQ(f.dados.BuildDataMatrix(), 1);
    const CDados_Ameldo& d = f.dados;
    // The columns are variables 0, 3 and 4 (A, D and E). D is the dependent, so it goes to
    // m_MatrizYBruta, and the other two keep their order in m_MatrizRegressaoBruta.
    EXPECT_TRUE(Close(d.m_MatrizDados, Mat({{4, 2, 1}, {9, 8, 2}, {16, 32, 1}})));
    EXPECT_TRUE(Close(d.m_MatrizYBruta, Col({2, 8, 32})));
    EXPECT_TRUE(Close(d.m_MatrizRegressaoBruta, Mat({{4, 1}, {9, 2}, {16, 1}})));
    EXPECT_TRUE(Close(d.m_MediaVar, Col({29.0 / 3, 14, 4.0 / 3})));
    EXPECT_TRUE(Close(d.m_MinVar, Col({4, 2, 1})));
    EXPECT_TRUE(Close(d.m_MaxVar, Col({16, 32, 2})));
    // E holds just 1 and 2 and is flagged as two-valued; A and D have three different values each.
    EXPECT_EQ(d.m_ColunaDicotomica, Eigen::Vector3i(0, 0, 1));
}

TEST(DataMatrix, ValuesAreNotTested)
{
    // A NaN flows into mean, minimum and maximum and clears the two-valued
    // flag; an infinity flows into the mean; a constant column is two-valued.
    Fixture f;
    f.dados.m_Linhas[1]->m_Valores[3] = kNaN;     // E of r1
    f.dados.m_Linhas[3]->m_Valores[2] = -kInf;    // D of r3
    for (int i : {0, 1, 3})
        f.dados.m_Linhas[i]->m_Valores[0] = 5.0;  // A constant
    ASSERT_EQ(f.dados.BuildDataMatrix(), 1);
    const CDados_Ameldo& d = f.dados;
    // D now holds 2, 8 and -infinity, so its mean and minimum are -infinity while its maximum is
    // still 8. A single NaN in E turns all three of its summaries into NaN: the minimum and
    // maximum do not skip it.
    EXPECT_TRUE(Close(d.m_MediaVar, Col({5, -kInf, kNaN})));
    EXPECT_TRUE(Close(d.m_MinVar, Col({5, -kInf, kNaN})));
    EXPECT_TRUE(Close(d.m_MaxVar, Col({5, 8, kNaN})));
    // E's other two values are both 1, so it is the NaN alone that clears its flag.
    EXPECT_EQ(d.m_ColunaDicotomica, Eigen::Vector3i(1, 0, 0));
}

TEST(NumericMatrix, EveryNumericVariableEnabledOrNot)
{
    Fixture f;
    ASSERT_EQ(f.dados.BuildNumericMatrix(), 1);
    const CDados_Ameldo& d = f.dados;
    // The column 100, 200, 400 is variable 2, which is disabled and therefore absent from the data
    // matrix. The text variable 1 is left out of both.
    EXPECT_TRUE(Close(d.m_MatrizNumerica,
                      Mat({{4, 100, 2, 1}, {9, 200, 8, 2}, {16, 400, 32, 1}})));
    // These are the same members that BuildDataMatrix fills, now with four entries instead of
    // three, so what they describe depends on which build ran last.
    EXPECT_TRUE(Close(d.m_MediaVar, Col({29.0 / 3, 700.0 / 3, 14, 4.0 / 3})));
    EXPECT_TRUE(Close(d.m_MinVar, Col({4, 100, 2, 1})));
    EXPECT_TRUE(Close(d.m_MaxVar, Col({16, 400, 32, 2})));
}

TEST(RegressionMatrix, SelectedEquationTransformsEveryEnabledColumn)
{
    // A by sqrt (power 0.5), D by ln, E by 1/x^2.
    for (int eq : {-1, 1}) {
        // -1 stands for the equation selected in the model, here 1, so both passes must give the
        // same matrices.
        SCOPED_TRACE(eq);
        Fixture f;
        ASSERT_EQ(f.dados.BuildRegressionMatrix(eq), 1);
        const CDados_Ameldo& d = f.dados;
        EXPECT_TRUE(Close(d.GetMatrizRegressao(), Mat({{2, 1}, {3, 0.25}, {4, 1}})));
        EXPECT_TRUE(Close(d.GetMatrizY(), kLn2 * Col({1, 3, 5})));
        // Here the dependent keeps its place between the regressors, whereas the regression matrix
        // leaves it out.
        EXPECT_TRUE(Close(d.m_MatrizDadosTransf,
                          Mat({{2, kLn2, 1}, {3, 3 * kLn2, 0.25}, {4, 5 * kLn2, 1}})));
        // The summaries are taken after the transformation and without the dependent: (2 + 3 + 4)
        // / 3 = 3 and (1 + 0.25 + 1) / 3 = 0.75.
        EXPECT_TRUE(Close(d.GetRegressorMean(), Col({3, 0.75})));
        EXPECT_TRUE(Close(d.GetRegressorMin(), Col({2, 0.25})));
        EXPECT_TRUE(Close(d.GetRegressorMax(), Col({4, 1})));
    }
}

TEST(RegressionMatrix, EquationOfCodeOneIsRaw)
{
    Fixture f;
    ASSERT_EQ(f.dados.BuildRegressionMatrix(0), 1);
    EXPECT_TRUE(Close(f.dados.m_MatrizRegressao, Mat({{4, 1}, {9, 2}, {16, 1}})));
    EXPECT_TRUE(Close(f.dados.m_MatrizY, Col({2, 8, 32})));
}

TEST(ProjectionMatrix, EveryRowToEvaluateTransformed)
{
    Fixture f;
    ASSERT_EQ(f.dados.BuildProjectionMatrix(-1), 1);
    const CDados_Ameldo& d = f.dados;
    // The raw rows to evaluate are (36, 0, 0.5) and (0.25, 9, 4). In the first, sqrt(36) = 6 and
    // 1/0.5^2 = 4; its dependent of 0 becomes -infinity under ln and is passed on, not refused.
    EXPECT_TRUE(Close(d.m_MatrizProjRegressao, Mat({{6, 4}, {0.5, 0.0625}})));
    EXPECT_TRUE(Close(d.m_MatrizProjY, Col({-kInf, std::log(9.0)})));
    EXPECT_TRUE(Close(d.m_MatrizProjDadosTransf,
                      Mat({{6, -kInf, 4}, {0.5, std::log(9.0), 0.0625}})));

    f.modelo.m_RL.Calculado = 0;
    ASSERT_EQ(f.dados.BuildProjectionMatrix(-1), 1);
    EXPECT_TRUE(Close(d.m_MatrizProjRegressao, Mat({{36, 0.5}, {0.25, 4}})));
}

// One change to the fixture each, with what it must give.
struct Variant {
    const char* name;
    std::function<void(Fixture&)> change;
    std::function<void(Fixture&)> check;
};

// Shared by the entries whose VarDep names no enabled numeric variable: -1, 1 (text), 2 (disabled)
// and 5 (past the last variable). The builders still succeed: Y becomes a zero for each considered
// row, and D stays among the regressors, so the regression matrix has three columns.
void ExpectNoDependent(Fixture& f)
{
    CDados_Ameldo& d = f.dados;
    ASSERT_EQ(d.BuildDataMatrix(), 1);
    EXPECT_TRUE(Close(d.m_MatrizYBruta, Col({0, 0, 0})));
    EXPECT_TRUE(Close(d.m_MatrizRegressaoBruta, d.m_MatrizDados));
    ASSERT_EQ(d.BuildRegressionMatrix(-1), 1);
    EXPECT_TRUE(Close(d.m_MatrizY, Col({0, 0, 0})));
    EXPECT_TRUE(Close(d.m_MatrizRegressao,
                      Mat({{2, kLn2, 1}, {3, 3 * kLn2, 0.25}, {4, 5 * kLn2, 1}})));
    EXPECT_TRUE(Close(d.m_MediaReg, Col({3, 3 * kLn2, 0.75})));
    EXPECT_TRUE(Close(d.m_MinReg, Col({2, kLn2, 0.25})));
    EXPECT_TRUE(Close(d.m_MaxReg, Col({4, 5 * kLn2, 1})));
}

TEST(Builders, Variants)
{
    const Variant variants[] = {
        {"dependent at enabled position 0", [](Fixture& f) { f.modelo.m_RL.VarDep = 0; },
         [](Fixture& f) {
             CDados_Ameldo& d = f.dados;
             ASSERT_EQ(d.BuildDataMatrix(), 1);
             EXPECT_TRUE(Close(d.m_MatrizYBruta, Col({4, 9, 16})));
             EXPECT_TRUE(Close(d.m_MatrizRegressaoBruta, Mat({{2, 1}, {8, 2}, {32, 1}})));
             ASSERT_EQ(d.BuildRegressionMatrix(1), 1);
             EXPECT_TRUE(Close(d.m_MatrizY, Col({2, 3, 4})));
             EXPECT_TRUE(Close(d.m_MatrizRegressao,
                               Mat({{kLn2, 1}, {std::log(8.0), 0.25}, {std::log(32.0), 1}})));
             EXPECT_TRUE(Close(d.m_MediaReg, Col({3 * kLn2, 0.75})));
         }},
        {"no dependent variable", [](Fixture& f) { f.modelo.m_RL.VarDep = -1; },
         ExpectNoDependent},
        {"text dependent variable", [](Fixture& f) { f.modelo.m_RL.VarDep = 1; },
         ExpectNoDependent},
        {"disabled dependent variable", [](Fixture& f) { f.modelo.m_RL.VarDep = 2; },
         ExpectNoDependent},
        {"dependent variable beyond the table", [](Fixture& f) { f.modelo.m_RL.VarDep = 5; },
         ExpectNoDependent},
        {"not calculated: raw values whatever eq says",
         [](Fixture& f) { f.modelo.m_RL.Calculado = 0; },
         [](Fixture& f) {
             CDados_Ameldo& d = f.dados;
             // The fixture has two equations, so 7 would be out of range if the model were
             // calculated; with Calculado at 0 the index does not matter.
             ASSERT_EQ(d.BuildRegressionMatrix(7), 1);
             EXPECT_TRUE(Close(d.m_MatrizRegressao, Mat({{4, 1}, {9, 2}, {16, 1}})));
             EXPECT_TRUE(Close(d.m_MatrizY, Col({2, 8, 32})));
             EXPECT_TRUE(Close(d.m_MatrizDadosTransf, Mat({{4, 2, 1}, {9, 8, 2}, {16, 32, 1}})));
             ASSERT_EQ(d.BuildProjectionMatrix(7), 1);
             EXPECT_TRUE(Close(d.m_MatrizProjDadosTransf, Mat({{36, 0, 0.5}, {0.25, 9, 4}})));
         }},
        {"code outside 0..7 gives a zero column", [](Fixture& f) { f.modelo.m_RL.EQ(0, 1) = 9; },
         [](Fixture& f) {
             CDados_Ameldo& d = f.dados;
             ASSERT_EQ(d.BuildRegressionMatrix(-1), 1);
             // Only A's column is zeroed; E still gets 1/x^2, and the build returns 1.
             // BuildValueProjection treats such a code differently and leaves the values
             // unchanged.
             EXPECT_TRUE(Close(d.m_MatrizRegressao, Mat({{0, 1}, {0, 0.25}, {0, 1}})));
             EXPECT_TRUE(Close(d.m_MatrizDadosTransf.col(0), Col({0, 0, 0})));
             EXPECT_TRUE(Close(d.m_MediaReg, Col({0, 0.75})));
             EXPECT_TRUE(Close(d.m_MinReg, Col({0, 0.25})));
             EXPECT_TRUE(Close(d.m_MaxReg, Col({0, 1})));
         }},
        {"ln of a zero regressor",
         [](Fixture& f) {
             f.modelo.m_RL.EQ(0, 1) = 3;
             f.dados.m_Linhas[0]->m_Valores[0] = 0.0;
         },
         [](Fixture& f) {
             CDados_Ameldo& d = f.dados;
             ASSERT_EQ(d.BuildRegressionMatrix(-1), 1);
             EXPECT_TRUE(Close(d.m_MatrizRegressao.col(0),
                               Col({-kInf, std::log(9.0), std::log(16.0)})));
             // One -infinity is enough to carry the mean and the minimum with it, while the
             // maximum is still ln 16.
             EXPECT_EQ(d.m_MediaReg[0], -kInf);
             EXPECT_EQ(d.m_MinReg[0], -kInf);
             EXPECT_TRUE(Close(d.m_MaxReg, Col({std::log(16.0), 1})));
         }},
        {"every numeric variable disabled",
         [](Fixture& f) {
             for (int var : {0, 3, 4})
                 f.Disable(var);
         },
         [](Fixture& f) {
             CDados_Ameldo& d = f.dados;
             FillSentinels(d);
             EXPECT_EQ(d.BuildDataMatrix(), 0);
             EXPECT_TRUE(KeepsSentinels(d));
             // Having no enabled column is refused by BuildDataMatrix but accepted here: the
             // matrices keep a row per considered row and have no columns. D is disabled too, so Y
             // is all zeros.
             ASSERT_EQ(d.BuildRegressionMatrix(-1), 1);
             EXPECT_EQ(d.m_MatrizRegressao.rows(), 3);
             EXPECT_EQ(d.m_MatrizRegressao.cols(), 0);
             EXPECT_EQ(d.m_MatrizDadosTransf.rows(), 3);
             EXPECT_EQ(d.m_MatrizDadosTransf.cols(), 0);
             EXPECT_EQ(d.m_MediaReg.size() + d.m_MinReg.size() + d.m_MaxReg.size(), 0);
             EXPECT_TRUE(Close(d.m_MatrizY, Col({0, 0, 0})));
         }},
        {"every row left out",
         [](Fixture& f) {
             for (unsigned row : {0u, 1u, 3u})
                 f.dados.DisableRow(row);
         },
         [](Fixture& f) {
             CDados_Ameldo& d = f.dados;
             const std::pair<const char*, std::function<int()>> refusing[] = {
                 {"data", [&] { return d.BuildDataMatrix(); }},
                 {"regression", [&] { return d.BuildRegressionMatrix(-1); }},
                 {"DEA", [&] { return d.BuildDEAMatrices(); }},
                 {"network", [&] { return d.BuildNetworkMatrices(); }},
                 {"network view", [&] { return d.BuildNetworkViewData(); }},
             };
             for (const auto& [name, build] : refusing) {
                 SCOPED_TRACE(name);
                 // Filled again for each builder, so that a write by one cannot be blamed on the
                 // next.
                 FillSentinels(d);
                 EXPECT_EQ(build(), 0);
                 EXPECT_TRUE(KeepsSentinels(d));
             }
             // The numeric matrix accepts having no rows. It keeps its four columns, with means of
             // 0 and NaN for the minima and maxima, which no row can supply.
             ASSERT_EQ(d.BuildNumericMatrix(), 1);
             EXPECT_EQ(d.m_MatrizNumerica.rows(), 0);
             EXPECT_EQ(d.m_MatrizNumerica.cols(), 4);
             EXPECT_TRUE(Close(d.m_MediaVar, Col({0, 0, 0, 0})));
             EXPECT_TRUE(Close(d.m_MinVar, Col({kNaN, kNaN, kNaN, kNaN})));
             EXPECT_TRUE(Close(d.m_MaxVar, Col({kNaN, kNaN, kNaN, kNaN})));
         }},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        Fixture f;
        v.change(f);
        v.check(f);
    }
}

}  // namespace
}  // namespace builders
