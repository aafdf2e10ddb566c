// The estimation as the model report calls it: on a whole model with data
// rows and rows to evaluate, whatever the work matrices held before.
// References: R predict(lm(...), newdata, se.fit = TRUE) on Brownlee's
// stack-loss data, t = qt(0.9, 17); for the log model the mode and mean as
// exp(fit - s²) and exp(fit + s²/2) with their bounds moved alike.
#include "../qdlCalcular/FitTestSupport.h"

#include "core/model/CDados_Ameldo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using fittest::LoadTable;

constexpr double kSentinel = 777.0;

// Stack-loss model (Air.Flow, Water.Temp, Acid.Conc., stack.loss; the last
// one dependent) with three equations:
//   0 every code 1
//   1 ln Air.Flow, Water.Temp, 1/Acid.Conc., ln stack.loss
//   2 regressors code 1, 1/stack.loss
// Rows to evaluate P1 (70, 20, 85), P2 (58, 18, 89), P3 (80, 27, 89) and
// a fourth at the regressor means as the regression builder computes them.
struct StackLossDocument {
    dadoModelo modelo;
    CDados_Ameldo dados;

    explicit StackLossDocument(int ndProj = 4)
    {
        const Eigen::MatrixXd data = LoadTable("stackloss.txt");
        modelo.Initialize(4, 4, 21, ndProj, 3);
        dadoRL& rl = modelo.m_RL;
        rl.VarDep = 3;
        dados.SetModelo(&modelo, true, true);
        for (int i = 0; i < 21; ++i)
            for (int k = 0; k < 4; ++k)
                dados.m_Linhas[size_t(i)]->m_Valores[k] = data(i, k);

        rl.EQ.resize(4, 3);
        rl.EQ << 1, 3, 1,
                 1, 1, 1,
                 1, 2, 1,
                 1, 3, 2;
        rl.b.resize(4, 3);
        rl.b << 0.715640200485283, 2.2920090505503, -0.00221621765278506,
                1.29528612438857, 0.0618751038959285, -0.00316758220284738,
                -0.152122519148653, -3.87915971966761, -0.000800287727072605,
                -39.919674420124, -7.91114462575274, 0.34362152049183;
        rl.DPReg.resize(3, 1);
        rl.DPReg << 3.24336391818523, 0.163312395395627, 0.0174580072722672;

        const double items[3][3] = {{70, 20, 85}, {58, 18, 89}, {80, 27, 89}};
        for (int i = 0; i < ndProj && i < 3; ++i)
            dados.m_LinhasProj[size_t(i)]->m_Valores << items[i][0], items[i][1], items[i][2], 1,
                0, 0;
        if (ndProj > 3) {
            // Untransformed model: the means of the raw columns.
            EXPECT_EQ(dados.BuildRegressionMatrix(0), 1);
            dados.m_LinhasProj[3]->m_Valores << dados.m_MediaReg(0), dados.m_MediaReg(1),
                dados.m_MediaReg(2), 1, 0, 0;
        }
        rl.Calculado = 1;
    }
};

// The nine result vectors, each starting as two sentinels.
struct Results {
    Eigen::VectorXd v[9];
    Eigen::VectorXd &moda = v[0], &estimativa = v[1], &media = v[2], &minimo = v[3],
                    &maximo = v[4], &modaMinimo = v[5], &modaMaximo = v[6], &mediaMinimo = v[7],
                    &mediaMaximo = v[8];

    Results()
    {
        for (Eigen::VectorXd& x : v)
            x.setConstant(2, kSentinel);
    }
    int Run(CDados_Ameldo& d)
    {
        return d.EstimateValues(moda, estimativa, media, minimo, maximo, modaMinimo, modaMaximo,
                                mediaMinimo, mediaMaximo);
    }
};

bool IsSentinel(const Eigen::VectorXd& x)
{
    return x.size() == 2 && x(0) == kSentinel && x(1) == kSentinel;
}

bool IsSentinel(const Eigen::MatrixXd& x)
{
    return x.rows() == 1 && x.cols() == 1 && x(0, 0) == kSentinel;
}

void ExpectTriple(const Eigen::VectorXd& low, const Eigen::VectorXd& mid,
                  const Eigen::VectorXd& high, Eigen::Index i, const double (&e)[3])
{
    SCOPED_TRACE(testing::Message() << "item " << i);
    EXPECT_NEAR(low(i), e[0], 1e-9 * std::fabs(e[0]));
    EXPECT_NEAR(mid(i), e[1], 1e-9 * std::fabs(e[1]));
    EXPECT_NEAR(high(i), e[2], 1e-9 * std::fabs(e[2]));
}

}  // namespace

// Each equation in turn, with the regression matrix last built for another
// equation: the estimation rebuilds it for the selected one.
TEST(EstimateValuesModel, SelectedEquationDespiteStaleRegressionMatrix)
{
    struct Triple {
        double v[3];
    };
    struct Case {
        int eq;
        int stale;
        std::vector<Triple> estimate;    // [minimo, estimativa, maximo] per item
        std::vector<Triple> mode, mean;  // log model only
    };
    const Case cases[] = {
        {0, 1,
         {{{20.7241257951417, 23.1504479739819, 25.576770152822}},
          {{9.66091064666886, 11.3637032427867, 13.0664958389045}},
          {{36.3905300558221, 38.7653627729601, 41.1401954900981}},
          // At the means h = 1/21, the narrowest interval.
          {{16.5800968849468, 17.5238095238095, 18.4675221626723}}},
         {},
         {}},
        {1, 2,
         {{{18.0611093350867, 20.456687067239, 23.1700078883849}},
          {{10.8002000422063, 11.7704636088559, 12.8278932821599}},
          {{38.256170621204, 42.9287524448498, 48.1720401322594}}},
         {{{17.5857696536239, 19.9182995887115, 22.5602101198857}},
          {{10.5159559488591, 11.4606837211037, 12.4902835266652}},
          {{37.2493290358013, 41.798935935014, 46.9042286270492}}},
         {{{18.303575812041, 20.7313136558568, 23.4810602207456}},
          {{10.9451903861575, 11.9284795308244, 13.0001049682288}},
          {{38.7697514173882, 43.5050616389437, 48.8187393267479}}}},
        // 1/y is decreasing: bounds exchanged, kept even where the transformed
        // interval crosses zero (P3's upper bound comes out negative).
        {2, 1,
         {{{14.25104096266, 17.5100118933668, 22.7014471363129}},
          {{10.4161886136301, 11.5155885762506, 12.8744513909513}},
          {{44.7292040159616, 104.451939245684, -311.604520227707}}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "equation " << c.eq);
        StackLossDocument m;
        ASSERT_EQ(m.dados.BuildRegressionMatrix(c.stale), 1);
        m.modelo.m_RL.NeSelec = c.eq;
        Results r;
        ASSERT_EQ(r.Run(m.dados), 1);

        ASSERT_EQ(r.estimativa.size(), 4);
        for (size_t i = 0; i < c.estimate.size(); ++i)
            ExpectTriple(r.minimo, r.estimativa, r.maximo, Eigen::Index(i), c.estimate[i].v);
        if (c.mode.empty()) {
            for (const Eigen::VectorXd* x : {&r.moda, &r.media, &r.modaMinimo, &r.modaMaximo,
                                             &r.mediaMinimo, &r.mediaMaximo})
                EXPECT_TRUE(IsSentinel(*x));
        } else {
            for (size_t i = 0; i < c.mode.size(); ++i) {
                ExpectTriple(r.modaMinimo, r.moda, r.modaMaximo, Eigen::Index(i), c.mode[i].v);
                ExpectTriple(r.mediaMinimo, r.media, r.mediaMaximo, Eigen::Index(i),
                             c.mean[i].v);
            }
        }
    }
}

TEST(EstimateValuesModel, LeavesTheItemsWithTheColumnOfOnesInFront)
{
    StackLossDocument m;
    m.modelo.m_RL.NeSelec = 1;
    Results r;
    ASSERT_EQ(r.Run(m.dados), 1);
    const Eigen::MatrixXd& x = m.dados.m_MatrizProjRegressao;
    ASSERT_EQ(x.rows(), 4);
    ASSERT_EQ(x.cols(), 4);  // NvConsid
    EXPECT_TRUE((x.col(0).array() == 1.0).all());
    // P1 = (70, 20, 85) under ln, x, 1/x.
    EXPECT_NEAR(x(0, 1), 4.248495242049359, 1e-15);
    EXPECT_EQ(x(0, 2), 20.0);
    EXPECT_NEAR(x(0, 3), 0.011764705882352941, 1e-17);
    // The regression matrix now belongs to the selected equation: ln 80.
    EXPECT_NEAR(m.dados.m_MatrizRegressao(0, 0), 4.382026634673881, 1e-15);
}

TEST(EstimateValuesModel, NoItemsGiveEmptyResults)
{
    StackLossDocument m(0);
    m.modelo.m_RL.NeSelec = 1;
    Results r;
    ASSERT_EQ(r.Run(m.dados), 1);
    for (const Eigen::VectorXd& x : r.v)
        EXPECT_EQ(x.size(), 0);
    EXPECT_EQ(m.dados.m_MatrizProjRegressao.rows(), 0);
    EXPECT_EQ(m.dados.m_MatrizProjRegressao.cols(), 4);
}

TEST(EstimateValuesModel, RefusalsWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void(StackLossDocument&)> fault;
        bool workMatricesKept;
    };
    const Case cases[] = {
        {"not calculated", [](StackLossDocument& m) { m.modelo.m_RL.Calculado = 0; }, true},
        {"as many rows as parameters",
         [](StackLossDocument& m) {
             for (unsigned i = 4; i < 21; ++i)
                 m.dados.DisableRow(i);
         },
         true},
        {"NeSelec = Ne", [](StackLossDocument& m) { m.modelo.m_RL.NeSelec = 3; }, true},
        {"NeSelec -1", [](StackLossDocument& m) { m.modelo.m_RL.NeSelec = -1; }, true},
        {"dependent disabled",
         [](StackLossDocument& m) {
             m.modelo.m_Variaveis.Habilitada(3) = 0;
             m.modelo.m_RL.NvConsid = 3;
         },
         true},
        {"EQ without the equation",
         [](StackLossDocument& m) { m.modelo.m_RL.EQ.conservativeResize(4, 1); }, true},
        {"b short of the intercept",
         [](StackLossDocument& m) { m.modelo.m_RL.b.conservativeResize(3, 3); }, true},
        {"DPReg without the equation",
         [](StackLossDocument& m) { m.modelo.m_RL.DPReg.conservativeResize(1, 1); }, true},
        {"considered count disagrees with the rows",
         [](StackLossDocument& m) { m.modelo.m_RL.NdConsid = 20; }, true},
        {"row to evaluate missing", [](StackLossDocument& m) { m.dados.m_LinhasProj.pop_back(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StackLossDocument m;
        m.modelo.m_RL.NeSelec = 1;
        c.fault(m);
        m.dados.m_MatrizRegressao.setConstant(1, 1, kSentinel);
        m.dados.m_MatrizProjRegressao.setConstant(1, 1, kSentinel);
        Results r;
        EXPECT_EQ(r.Run(m.dados), 0);
        for (const Eigen::VectorXd& x : r.v)
            EXPECT_TRUE(IsSentinel(x));
        EXPECT_TRUE(IsSentinel(m.dados.m_MatrizProjRegressao));
        if (c.workMatricesKept) {
            EXPECT_TRUE(IsSentinel(m.dados.m_MatrizRegressao));
        }
    }
}
