// The correlation engine on the analysis fixture and on Brownlee's
// stack-loss data. References: exact rational arithmetic and mpmath at 40
// digits (cor() and the partial correlations -cov2cor(solve(cov(G))) of the
// transformed columns G, as R gives them), tolerance 1e-10 unless stated.
#include "core/analysis/CCorrelacoes.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "support/analysis/AnalysisFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace correlationtest {

struct Tables {
    Eigen::MatrixXd isoladas;
    Eigen::MatrixXd parciais;
};

Tables Correlate(const dadoModelo& modelo, CDados_Ameldo& dados)
{
    Tables t;
    // The view passes a filled matrix; the engine must size it itself.
    t.isoladas.setConstant(7, 2, 9.0);
    t.parciais.setConstant(1, 5, 9.0);
    CCorrelacoes(&modelo, &dados, t.isoladas, t.parciais);
    return t;
}

struct Model {
    dadoModelo modelo;
    CDados_Ameldo dados;
};

std::unique_ptr<Model> Fixture()
{
    auto m = std::make_unique<Model>();
    FillAnalysisFixture(m->modelo, m->dados);
    return m;
}

std::unique_ptr<Model> Stackloss()
{
    auto m = std::make_unique<Model>();
    FillStacklossFixture(m->modelo, m->dados);
    return m;
}

// Upper triangle, row by row.
void ExpectPairs(const Eigen::MatrixXd& t, std::initializer_list<double> upper, double tol,
                 const char* what)
{
    const Eigen::Index n = t.rows();
    auto it = upper.begin();
    for (Eigen::Index i = 0; i < n; ++i)
        for (Eigen::Index j = i + 1; j < n; ++j, ++it) {
            ASSERT_NE(it, upper.end());
            EXPECT_NEAR(t(i, j), *it, tol) << what << " (" << i << ", " << j << ")";
        }
    EXPECT_EQ(it, upper.end());
}

// Symmetric, diagonal exactly 0, nothing with influence negative.
void ExpectShape(const Tables& t, Eigen::Index n)
{
    ASSERT_EQ(t.isoladas.rows(), n);
    ASSERT_EQ(t.isoladas.cols(), n);
    ASSERT_EQ(t.parciais.rows(), n);
    ASSERT_EQ(t.parciais.cols(), n);
    for (Eigen::Index i = 0; i < n; ++i) {
        EXPECT_EQ(t.isoladas(i, i), 0.0);
        EXPECT_EQ(t.parciais(i, i), 0.0);
        for (Eigen::Index j = 0; j < n; ++j) {
            EXPECT_EQ(t.isoladas(i, j), t.isoladas(j, i)) << i << ", " << j;
            EXPECT_EQ(t.parciais(i, j), t.parciais(j, i)) << i << ", " << j;
            EXPECT_GE(t.parciais(i, j), 0.0) << i << ", " << j;
        }
    }
}

void ExpectOffDiagonalNaN(const Eigen::MatrixXd& t)
{
    for (Eigen::Index i = 0; i < t.rows(); ++i)
        for (Eigen::Index j = 0; j < t.cols(); ++j) {
            if (i == j)
                EXPECT_EQ(t(i, j), 0.0);
            else
                EXPECT_TRUE(std::isnan(t(i, j))) << i << ", " << j << ": " << t(i, j);
        }
}

void ExpectAllNaN(const Tables& t, Eigen::Index n)
{
    ASSERT_EQ(t.isoladas.rows(), n);
    ASSERT_EQ(t.isoladas.cols(), n);
    ASSERT_EQ(t.parciais.rows(), n);
    ASSERT_EQ(t.parciais.cols(), n);
    EXPECT_TRUE(t.isoladas.array().isNaN().all());
    EXPECT_TRUE(t.parciais.array().isNaN().all());
}

// Numeric positions of the fixture's variables in a row's values.
constexpr int kX1 = 0;
constexpr int kEsquina = 1;
constexpr int kX2 = 2;
constexpr int kPreco = 3;

const double kIsolated[] = {0.477455260559423, 0.956706365668655, 0.668320717950731};
const double kInfluence[] = {0.747923779649100, 0.975527224056879, 0.827162812506654};

TEST(CCorrelacoes, FixtureTablesOfX1X2AndLnY)
{
    auto m = Fixture();
    const Tables t = Correlate(m->modelo, m->dados);
    ExpectShape(t, 3);
    ExpectPairs(t.isoladas, {kIsolated[0], kIsolated[1], kIsolated[2]}, 1e-10, "isolated");
    ExpectPairs(t.parciais, {kInfluence[0], kInfluence[1], kInfluence[2]}, 1e-10, "influence");
    // The raw data matrix the views read was rebuilt on the way.
    EXPECT_EQ(m->dados.m_MatrizDados.rows(), 8);
    EXPECT_EQ(m->dados.m_MatrizDados.cols(), 3);
}

// Pairs with the dependent variable take its regression from the stored b.
TEST(CCorrelacoes, StoredCoefficientsEnterOnlyThePairsOfTheLastPosition)
{
    auto m = Fixture();
    m->modelo.m_RL.b(0, 0) = 0.2;
    Tables t = Correlate(m->modelo, m->dados);
    ExpectShape(t, 3);
    ExpectPairs(t.isoladas, {kIsolated[0], kIsolated[1], kIsolated[2]}, 1e-10, "isolated");
    EXPECT_NEAR(t.parciais(0, 1), kInfluence[0], 1e-10);
    EXPECT_NEAR(t.parciais(1, 2), kInfluence[2], 1e-10);
    // sqrt(|0.2 x coefficient of ln y in the regression of x1|): the latter
    // is 7.54493761122895 (mpmath), the ln y coefficient of x1 ~ x2 + ln y.
    EXPECT_NEAR(t.parciais(0, 2), std::sqrt(0.2 * 7.54493761122895), 1e-9);

    // x2's stored coefficient moves the x2-y value alone.
    m->modelo.m_RL.b(1, 0) = 0.5;
    t = Correlate(m->modelo, m->dados);
    EXPECT_NEAR(t.parciais(0, 1), kInfluence[0], 1e-10);
    EXPECT_NEAR(t.parciais(0, 2), std::sqrt(0.2 * 7.54493761122895), 1e-9);
    EXPECT_GT(std::fabs(t.parciais(1, 2) - kInfluence[2]), 0.1);
}

TEST(CCorrelacoes, StacklossFourVariables)
{
    auto m = Stackloss();
    const Tables t = Correlate(m->modelo, m->dados);
    ExpectShape(t, 4);
    ExpectPairs(t.isoladas,
                {0.773740305487507, -0.529914408023885, 0.928095526988829, -0.385873999565066,
                 0.867888080567620, -0.486917256216746},
                1e-9, "isolated");
    ExpectPairs(t.parciais,
                {0.156429581099497, 0.229558107518724, 0.789541457723628, 0.045435688714911,
                 0.635018923260723, 0.016892229520537},
                1e-9, "influence");
}

// Two variables: the value with influence of the least-squares slope is
// |r| of the pair.
TEST(CCorrelacoes, TwoVariablesGiveTheIsolatedMagnitude)
{
    auto m = Fixture();
    dadoModelo& mo = m->modelo;
    mo.m_Variaveis.Habilitada(3) = 0;  // x2
    dadoRL& rl = mo.m_RL;
    rl.NvConsid = 2;
    rl.Ne = 1;
    rl.EQ.resize(2, 1);
    rl.EQ << 1, 3;
    rl.grau.setOnes(2, 1);
    rl.b.resize(2, 1);
    rl.b << 0.14611081724178193, 2.2214684390851448;
    const Tables t = Correlate(mo, m->dados);
    ExpectShape(t, 2);
    EXPECT_NEAR(t.isoladas(0, 1), 0.956706365668655, 1e-10);
    EXPECT_NEAR(t.parciais(0, 1), 0.956706365668655, 1e-10);
}

// A UTM-like coordinate: the centred sums lose nothing to the translation.
TEST(CCorrelacoes, TranslationLeavesBothTablesUnchanged)
{
    auto m = Fixture();
    for (auto& linha : m->dados.m_Linhas) {
        linha->m_Valores(kX1) += 7400000.37;
        linha->m_Valores(kX2) += 7400000.37;
    }
    const Tables t = Correlate(m->modelo, m->dados);
    ExpectShape(t, 3);
    ExpectPairs(t.isoladas, {kIsolated[0], kIsolated[1], kIsolated[2]}, 1e-12, "isolated");
    ExpectPairs(t.parciais, {kInfluence[0], kInfluence[1], kInfluence[2]}, 1e-12, "influence");
}

// Units do not decide whether a system is singular: a raw price in the
// hundreds of thousands beside a regressor of thousandths is regular.
// References for x1, x2, y (code 1): cor() and -cov2cor(solve(cov())), and
// the least squares of y on x1 and x2 (6.0034995625546807 the constant).
TEST(CCorrelacoes, ScaleOfTheVariablesDoesNotMatter)
{
    const double kRawIsolated[] = {0.477455260559423, 0.946497915142601, 0.722084803568101};
    const double kRawInfluence[] = {0.922707612939114, 0.989926048423321, 0.952824583551254};
    for (const auto& [scaleX2, scaleY] : {std::pair{1.0, 1.0}, std::pair{1e-3, 1e5}}) {
        auto m = Fixture();
        dadoRL& rl = m->modelo.m_RL;
        rl.EQ(2, 0) = 1;
        rl.b.col(0) << 2.1272965879265092 * scaleY, 0.85126859142607174 * scaleY / scaleX2,
            6.0034995625546807 * scaleY;
        for (auto& linha : m->dados.m_Linhas) {
            linha->m_Valores(kX2) *= scaleX2;
            linha->m_Valores(kPreco) *= scaleY;
        }
        const Tables t = Correlate(m->modelo, m->dados);
        ExpectShape(t, 3);
        ExpectPairs(t.isoladas, {kRawIsolated[0], kRawIsolated[1], kRawIsolated[2]}, 1e-10,
                    "isolated");
        ExpectPairs(t.parciais, {kRawInfluence[0], kRawInfluence[1], kRawInfluence[2]}, 1e-10,
                    "influence");
    }
}

// Code 1, a code outside 0..7 (negative too) and a power of 1 all leave the
// variable as it is; the power uses the exponent of its own row.
TEST(CCorrelacoes, CodesThatLeaveTheValueUntransformed)
{
    const std::pair<int, double> codes[] = {{1, 1.0}, {8, 3.0}, {-2, 3.0}, {0, 1.0}};
    for (const auto& [code, grau] : codes) {
        auto m = Fixture();
        m->modelo.m_RL.EQ(0, 0) = code;
        m->modelo.m_RL.grau(0, 0) = grau;
        const Tables t = Correlate(m->modelo, m->dados);
        ExpectPairs(t.isoladas, {kIsolated[0], kIsolated[1], kIsolated[2]}, 1e-10, "isolated");
        ExpectPairs(t.parciais, {kInfluence[0], kInfluence[1], kInfluence[2]}, 1e-10, "influence");
    }
    // x1 squared: cor(x1^2, x2) 0.459180674624127, cor(x1^2, ln y)
    // 0.898790270561008 (mpmath), by code 4 and by power 2 alike.
    for (const auto& [code, grau] : {std::pair{4, 0.0}, std::pair{0, 2.0}}) {
        auto m = Fixture();
        m->modelo.m_RL.EQ(0, 0) = code;
        m->modelo.m_RL.grau(0, 0) = grau;
        const Tables t = Correlate(m->modelo, m->dados);
        EXPECT_NEAR(t.isoladas(0, 1), 0.459180674624127, 1e-10) << code;
        EXPECT_NEAR(t.isoladas(0, 2), 0.898790270561008, 1e-10) << code;
    }
}

TEST(CCorrelacoes, ConstantVariableGivesNaNNeverANumber)
{
    auto m = Fixture();
    for (auto& linha : m->dados.m_Linhas)
        linha->m_Valores(kX2) = 5.0;
    const Tables t = Correlate(m->modelo, m->dados);
    ASSERT_EQ(t.isoladas.rows(), 3);
    EXPECT_EQ(t.isoladas(1, 1), 0.0);
    for (int i : {0, 2}) {
        EXPECT_TRUE(std::isnan(t.isoladas(1, i)));
        EXPECT_TRUE(std::isnan(t.isoladas(i, 1)));
    }
    EXPECT_NEAR(t.isoladas(0, 2), kIsolated[1], 1e-10);
    ExpectOffDiagonalNaN(t.parciais);
}

// x3 = x1 + x2 beside x1 and x2: every partial correlation given the others
// is undefined (the covariance matrix is singular; R's solve() refuses it).
TEST(CCorrelacoes, ExactLinearRelationGivesNaN)
{
    dadoModelo mo;
    CDados_Ameldo dados;
    mo.Initialize(4, 4, 8, 0, 1);
    mo.m_RL.VarDep = 3;
    dados.SetModelo(&mo, true, false);
    const double x1[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double x2[] = {3, 1, 4, 1, 5, 9, 2, 6};
    const double y[] = {10, 12, 15, 16, 21, 27, 22, 28};
    for (int r = 0; r < 8; ++r)
        dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores << x1[r], x2[r], x1[r] + x2[r], y[r];
    dadoRL& rl = mo.m_RL;
    rl.EQ.resize(4, 1);
    rl.EQ << 1, 1, 1, 3;
    rl.grau.setOnes(4, 1);
    rl.b.resize(4, 1);
    rl.b << 0.1261313762833236, 0.0372949564557889, 0.0, 2.1668579671320254;
    rl.Calculado = 1;
    const Tables t = Correlate(mo, dados);
    ASSERT_EQ(t.parciais.rows(), 4);
    ExpectOffDiagonalNaN(t.parciais);
    // The isolated table is still defined: cor(x1, x1 + x2) 0.841521119134083
    // (mpmath).
    EXPECT_NEAR(t.isoladas(0, 2), 0.841521119134083, 1e-10);
}

TEST(CCorrelacoes, FewerThanTwoVariables)
{
    auto m = Fixture();
    m->modelo.m_Variaveis.Habilitada(1) = 0;  // x1
    m->modelo.m_Variaveis.Habilitada(3) = 0;  // x2
    m->modelo.m_RL.NvConsid = 1;
    Tables t = Correlate(m->modelo, m->dados);
    EXPECT_EQ(t.isoladas, Eigen::MatrixXd::Zero(1, 1));
    EXPECT_EQ(t.parciais, Eigen::MatrixXd::Zero(1, 1));

    m->modelo.m_Variaveis.Habilitada(4) = 0;
    m->modelo.m_RL.NvConsid = 0;
    t = Correlate(m->modelo, m->dados);
    EXPECT_EQ(t.isoladas.size(), 0);
    EXPECT_EQ(t.parciais.size(), 0);

    Eigen::MatrixXd iso(2, 2), par(2, 2);
    CCorrelacoes(nullptr, nullptr, iso, par);
    EXPECT_EQ(iso.size(), 0);
    EXPECT_EQ(par.size(), 0);
}

// Tables that do not match the model are never read out of range; the
// result is n x n of NaN ("Erro" in the views).
TEST(CCorrelacoes, TablesThatDoNotFitTheModelGiveNaN)
{
    const std::pair<const char*, void (*)(Model&)> cases[] = {
        {"NeSelec beyond Ne", [](Model& m) { m.modelo.m_RL.NeSelec = 2; }},
        {"NeSelec negative", [](Model& m) { m.modelo.m_RL.NeSelec = -1; }},
        {"EQ short of a row", [](Model& m) { m.modelo.m_RL.EQ.conservativeResize(2, 2); }},
        {"grau short of a column", [](Model& m) { m.modelo.m_RL.grau.conservativeResize(3, 0); }},
        {"b short of a regressor", [](Model& m) { m.modelo.m_RL.b.conservativeResize(1, 2); }},
        {"no considered row",
         [](Model& m) {
             for (unsigned r = 0; r < 9; ++r)
                 m.dados.DisableRow(r);
         }},
        {"NdConsid disagrees with the rows", [](Model& m) { m.modelo.m_RL.NdConsid = 9; }},
        {"a row short of values", [](Model& m) { m.dados.m_Linhas[2]->m_Valores.resize(2); }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        auto m = Fixture();
        damage(*m);
        ExpectAllNaN(Correlate(m->modelo, m->dados), 3);
    }
    Eigen::MatrixXd iso, par;
    auto m = Fixture();
    CCorrelacoes(&m->modelo, nullptr, iso, par);
    EXPECT_TRUE(iso.array().isNaN().all() && iso.rows() == 3);
    EXPECT_TRUE(par.array().isNaN().all() && par.cols() == 3);
}

// Esquina (disabled) and the text variable take no part, nor does Rua D:
// the same tables whatever they hold.
TEST(CCorrelacoes, DisabledVariableAndLeftOutRowTakeNoPart)
{
    auto m = Fixture();
    for (auto& linha : m->dados.m_Linhas) {
        linha->m_Valores(kEsquina) = -1e300;
        linha->m_Textos[0] = L"?";
    }
    m->dados.m_Linhas[3]->m_Valores << -5, 1e9, 0, -7;
    const Tables t = Correlate(m->modelo, m->dados);
    ExpectPairs(t.isoladas, {kIsolated[0], kIsolated[1], kIsolated[2]}, 1e-10, "isolated");
    ExpectPairs(t.parciais, {kInfluence[0], kInfluence[1], kInfluence[2]}, 1e-10, "influence");
}

}  // namespace correlationtest
