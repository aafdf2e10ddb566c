// DEA inputs, network matrices, network scale and network view data.

#include "BuildersFixture.h"

#include <cmath>

namespace builders {
namespace {

// Checks the builders that feed the DEA and the network, and the scaling of further rows. The
// network builders stretch each enabled column's range so that its minimum lands on 0.2 and its
// maximum on 0.8; BuildNetworkMatrices also stores the limits lInf and lSup in the model, while
// the view builder leaves those alone. ScaleNetworkInputs and ScaleNetworkInput work in place with
// the ranges of the last data build, so some build must have run before them.
TEST(DEAMatrices, OutputAndTransformedInputs)
{
    Fixture f;
    ASSERT_EQ(f.dados.BuildDEAMatrices(), 1);
    const CDados_Ameldo& d = f.dados;
    EXPECT_TRUE(Close(d.m_MatrizDEA, Mat({{4, 2, 1}, {9, 8, 2}, {16, 32, 1}})));
    EXPECT_TRUE(Close(d.m_SaidaDEA, Col({2, 8, 32})));
    // A by ln (setting 2), E by the power grau(2, NeSelec) = 2 (setting -1).
    EXPECT_TRUE(Close(d.m_EntradasDEA, Mat({{std::log(4.0), 1},
                                            {std::log(9.0), 4},
                                            {std::log(16.0), 1}})));

    f.modelo.m_RL.Calculado = 0;
    ASSERT_EQ(f.dados.BuildDEAMatrices(), 1);
    EXPECT_TRUE(Close(d.m_EntradasDEA, Mat({{4, 1}, {9, 2}, {16, 1}})));
}

TEST(DEAMatrices, OnlyTheDependentVariableEnabledGivesNoInputs)
{
    Fixture f;
    f.Disable(0);
    f.Disable(4);
    ASSERT_EQ(f.dados.BuildDEAMatrices(), 1);
    // D goes to the output, which leaves an input matrix with three rows and no columns; this
    // counts as a success.
    EXPECT_EQ(f.dados.m_EntradasDEA.rows(), 3);
    EXPECT_EQ(f.dados.m_EntradasDEA.cols(), 0);
    // Settings follow enabled positions: D now holds position 0, setting 2 (ln).
    EXPECT_TRUE(Close(f.dados.m_SaidaDEA, std::log(2.0) * Col({1, 3, 5})));
}

TEST(NetworkMatrices, ScaledDataLimitsAndSplit)
{
    // A: min 4, max 16 -> lInf (16 - 16)/3 = 0, lSup (4 - 0)/0.2 = 20.
    // D: min 2, max 32 -> lInf (8 - 32)/3 = -8, lSup (2 + 6.4)/0.2 = 42.
    // E: min 1, max 2 -> lInf 2/3, lSup (1 - 8/15)/0.2 = 7/3.
    Fixture f;
    ASSERT_EQ(f.dados.BuildNetworkMatrices(), 1);
    const CDados_Ameldo& d = f.dados;
    EXPECT_TRUE(Close(f.modelo.m_RNA.lInf, Col({0, -8, 2.0 / 3})));
    EXPECT_TRUE(Close(f.modelo.m_RNA.lSup, Col({20, 42, 7.0 / 3})));
    // Each cell is (x - lInf) / (lSup - lInf). For D's 8 this is (8 + 8) / 50 = 0.32.
    EXPECT_TRUE(Close(d.m_MatrizRNA, Mat({{0.2, 0.2, 0.2}, {0.45, 0.32, 0.8}, {0.8, 0.8, 0.2}})));
    EXPECT_TRUE(Close(d.m_EntradaRNA, Mat({{0.2, 0.2}, {0.45, 0.8}, {0.8, 0.2}})));
    EXPECT_TRUE(Close(d.m_SaidaRNA, Col({0.2, 0.32, 0.8})));
    // The three vectors hold the mean, minimum and maximum of each scaled column; A's mean is (0.2
    // + 0.45 + 0.8) / 3.
    EXPECT_TRUE(Close(d.m_VetorRNA1, Col({1.45 / 3, 0.44, 0.4})));
    EXPECT_TRUE(Close(d.m_VetorRNA2, Col({0.2, 0.2, 0.2})));
    EXPECT_TRUE(Close(d.m_VetorRNA3, Col({0.8, 0.8, 0.8})));

    // Rows to evaluate must meet the network exactly where its data did.
    Eigen::MatrixXd copy = d.m_MatrizDados;
    ASSERT_EQ(f.dados.ScaleNetworkInputs(copy), 1);
    EXPECT_TRUE((copy.array() == d.m_MatrizRNA.array()).all());
}

TEST(NetworkViewData, EnabledColumnsScaledDisabledRaw)
{
    Fixture f;
    ASSERT_EQ(f.dados.BuildNetworkViewData(), 1);
    const CDados_Ameldo& d = f.dados;
    // The second column is the disabled variable 2. It is shown but is no part of the network, so
    // it keeps its raw values, and so do its summaries below.
    EXPECT_TRUE(Close(d.m_MatrizRNAVista, Mat({{0.2, 100, 0.2, 0.2},
                                               {0.45, 200, 0.32, 0.8},
                                               {0.8, 400, 0.8, 0.2}})));
    EXPECT_TRUE(Close(d.m_VetorRNA1, Col({1.45 / 3, 700.0 / 3, 0.44, 0.4})));
    EXPECT_TRUE(Close(d.m_VetorRNA2, Col({0.2, 100, 0.2, 0.2})));
    EXPECT_TRUE(Close(d.m_VetorRNA3, Col({0.8, 400, 0.8, 0.8})));
    EXPECT_EQ(d.m_MediaVar.size(), 4);
    // -7 is the value the fixture starts these limits with, so the view builder must not have
    // written them.
    EXPECT_TRUE(Close(f.modelo.m_RNA.lInf, Col({-7})));
    EXPECT_TRUE(Close(f.modelo.m_RNA.lSup, Col({-7})));
}

// One enabled regressor X (variable 0) and the dependent Y (variable 1).
class TwoVariables {
public:
    // Declared before dados, which is bound to it, so that it is destroyed after dados.
    dadoModelo modelo;
    CDados_Ameldo dados;

    explicit TwoVariables(const double (&x)[3])
    {
        modelo.Initialize(2, 2, 3, 0, 1);
        modelo.m_RL.VarDep = 1;
        dados.SetModelo(&modelo, true, false);
        for (int i = 0; i < 3; ++i)
            dados.m_Linhas[i]->m_Valores << x[i], i + 1.0;
    }
};

TEST(NetworkScale, WidensTheRangeByAThirdOnEachSide)
{
    {
        // lInf is (4 * 10 - 40) / 3 = 0 and lSup is (10 - 0.8 * 0) / 0.2 = 50, which adds 10 on
        // either side of a range of 30.
        TwoVariables t({10, 25, 40});
        ASSERT_EQ(t.dados.BuildNetworkMatrices(), 1);
        EXPECT_TRUE(Close(Col({t.modelo.m_RNA.lInf[0], t.modelo.m_RNA.lSup[0]}), Col({0, 50})));

        // One column, the regressor without Y, is accepted as well as the full set of enabled
        // columns. Values beyond the range are not clamped: 55 / 50 gives 1.1.
        Eigen::MatrixXd rows = Col({10, 25, 40, 0, 50, 55});
        ASSERT_EQ(t.dados.ScaleNetworkInputs(rows), 1);
        EXPECT_TRUE(Close(rows, Col({0.2, 0.5, 0.8, 0, 1.0, 1.1})));
        Eigen::MatrixXd none(0, 2);
        EXPECT_EQ(t.dados.ScaleNetworkInputs(none), 1);

        ASSERT_EQ(t.dados.BuildNetworkViewData(), 1);
        EXPECT_TRUE(Close(Col({t.dados.m_VetorRNA1[0], t.dados.m_VetorRNA3[0] - t.dados.m_VetorRNA2[0]}),
                          Col({0.5, 0.6})));
    }
    {
        TwoVariables t({100, 115, 130});
        ASSERT_EQ(t.dados.BuildNetworkMatrices(), 1);
        const double lInf = t.modelo.m_RNA.lInf[0];
        const double lSup = t.modelo.m_RNA.lSup[0];
        EXPECT_TRUE(Close(Col({lInf, lSup, lInf + 0.5 * (lSup - lInf)}), Col({90, 140, 115})));
    }
    {
        // Not refused here: the training command refuses such a model.
        TwoVariables t({5, 5, 5});
        ASSERT_EQ(t.dados.BuildNetworkMatrices(), 1);
        // Both limits come out as 5, so the division is by a range of zero and no cell is finite,
        // yet the build returns 1.
        EXPECT_FALSE(t.dados.m_MatrizRNA.col(0).array().isFinite().any());
    }
}

TEST(NetworkScale, OneRowUsesTheRangesOfTheLastDataBuild)
{
    TwoVariables t({10, 25, 40});
    // The data matrix build is enough here, since it sets the column minima and maxima from which
    // the limits are worked out.
    ASSERT_EQ(t.dados.BuildDataMatrix(), 1);
    Eigen::VectorXd row(2);
    row << 55, 2;  // Y: min 1, max 3 -> lInf 1/3, lSup 11/3
    ASSERT_EQ(t.dados.ScaleNetworkInput(row), 1);
    // X gives 55 / 50 = 1.1 and Y gives (2 - 1/3) / (10/3) = 0.5.
    EXPECT_TRUE(Close(row, Col({1.1, 0.5})));

    Eigen::VectorXd empty;
    // An empty row is refused, unlike a matrix without rows, which ScaleNetworkInputs accepts.
    EXPECT_EQ(t.dados.ScaleNetworkInput(empty), 0);
}

TEST(NetworkViewData, ModelWithoutNumericVariables)
{
    // The view still gets its (empty) data; the numeric matrix has nothing
    // to build.
    dadoModelo modelo;
    modelo.Initialize(1, 0, 2, 0, 1);
    modelo.m_Variaveis.Tipo[0] = 2;
    // The only variable is not numeric, so the count must be 0 too; a count that disagrees with
    // the table would be refused for that reason instead.
    modelo.m_RL.NvConsid = 0;
    CDados_Ameldo dados;
    dados.SetModelo(&modelo, true, false);
    FillSentinels(dados);
    EXPECT_EQ(dados.BuildNumericMatrix(), 0);
    EXPECT_TRUE(KeepsSentinels(dados));
    ASSERT_EQ(dados.BuildNetworkViewData(), 1);
    EXPECT_EQ(dados.m_MatrizRNAVista.rows(), 2);
    EXPECT_EQ(dados.m_MatrizRNAVista.cols(), 0);
    EXPECT_EQ(dados.m_MediaVar.size() + dados.m_VetorRNA1.size(), 0);
}

}  // namespace
}  // namespace builders
