// Estimates of a stored network and of an ensemble, against values worked
// out independently (R) for a one-input network with dependent limits
// lo = 100 and hi = 600.
#include "document/rna/NetworkEvaluation.h"
#include "document/rna/NetworkPacking.h"
#include "document/rna/TeacherModel.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

using Answer = UserPrompt::Answer;

const QString kEngine = QStringLiteral(ALDRNA_FOLDER);

// The tolerance is a fraction of the expected value: at 241.3 and 1e-14 it is about 2.4e-12. An
// expected value of 0 would leave no tolerance, so such a check would become exact equality.
void ExpectRel(double actual, double expected, double rel)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

// Variables 0 "x" and 1 "y" (dependent), both enabled; one hidden unit.
struct HandModel {
    dadoModelo m;
    HandModel(int funcao = 3, int linearOutput = 1)
    {
        m.Initialize(2, 2, 1, 0, 1);
        // NvConsid counts the dependent too, so 2 means one input, and W1 gets 2 columns: the
        // input's weight and the bias.
        m.m_RL.NvConsid = 2;
        m.m_RL.VarDep = 1;
        dadoRNA& rna = m.m_RNA;
        rna.NEUROh = 1;
        rna.funcao = funcao;
        rna.m_bRNA_linear_S = linearOutput;
        rna.lInf.resize(2);
        rna.lSup.resize(2);
        // Only the dependent's pair shows in the results: an output v becomes 100 + 500 * v. The
        // tests hand in inputs that are already scaled, so -3 and 7 are not applied to them.
        rna.lInf << -3.0, 100.0;
        rna.lSup << 7.0, 600.0;
        rna.W1.resize(1, 2);
        rna.W1 << 0.5, 0.1;
        rna.W2.resize(1, 2);
        // The weight of the hidden unit, then the output bias.
        rna.W2 << 2.0, -0.3;
    }
};

// For the one-input network each column is an item, the orientation EvaluateNetwork takes; rows
// are inputs. newmat indexes from 1.
NEWMAT::Matrix Row(std::initializer_list<double> values)
{
    NEWMAT::Matrix x(1, static_cast<int>(values.size()));
    int c = 1;
    for (double v : values)
        x(1, c++) = v;
    return x;
}

NEWMAT::Matrix Pack(std::initializer_list<double> w1, std::initializer_list<double> w2)
{
    NEWMAT::Matrix a(1, 2), b(1, 2);
    // newmat's << on a pointer copies as many values as the matrix has elements, so each list must
    // hold at least 2.
    a << w1.begin();
    b << w2.begin();
    return PackNetwork(a, b);
}

NEWMAT::Matrix ThreeNetworks()
{
    // Each column is one packed network: 2 entries of W2 and 2 of W1 make 4 rows.
    NEWMAT::Matrix bag(4, 3);
    bag.Column(1) = Pack({0.5, 0.1}, {2.0, -0.3});
    bag.Column(2) = Pack({-1.0, 0.2}, {1.5, 0.1});
    bag.Column(3) = Pack({0.3, -0.4}, {-0.5, 0.6});
    return bag;
}

}  // namespace

TEST(NetworkEvaluation, OneHiddenUnitByHand)
{
    ScopedPrompt prompt;
    struct Case {
        int funcao, linearOutput;
        double input, expected;
    };
    // For 0.4 the hidden sum is 0.5 * 0.4 + 0.1 = 0.3. A linear hidden unit gives 2 * 0.3 - 0.3 =
    // 0.3 and so 100 + 500 * 0.3 = 250. With tanh(0.3) = 0.29131 the raw output is 0.28263 and the
    // estimate 241.31. A tanh output unit squashes 0.28263 once more, to 0.27533.
    const Case cases[] = {
        {3, 1, 0.4, 241.312612451590894},  // raw output 0.2826252249031818
        {1, 1, 0.4, 250.0},                // linear hidden unit
        {3, 0, 0.4, 237.666520525934601},  // tanh output unit
        {3, 1, 0.8, 412.1171572600097761},
    };
    for (const Case& c : cases) {
        HandModel h(c.funcao, c.linearOutput);
        NEWMAT::Matrix y;
        ASSERT_TRUE(EvaluateNetwork(h.m, Row({c.input}), y, kEngine));
        ASSERT_EQ(y.Nrows(), 1);
        ASSERT_EQ(y.Ncols(), 1);
        ExpectRel(y(1, 1), c.expected, 1e-14);
    }

    HandModel h;
    NEWMAT::Matrix y;
    ASSERT_TRUE(EvaluateNetwork(h.m, Row({0.4, 0.8}), y, kEngine));
    // ProjectNetwork takes one item per row, the transpose of what EvaluateNetwork takes. Both
    // must agree exactly, not just within a tolerance.
    Eigen::MatrixXd items(2, 1);
    items << 0.4, 0.8;
    Eigen::VectorXd p;
    ASSERT_TRUE(ProjectNetwork(h.m, items, p, kEngine));
    ASSERT_EQ(p.size(), 2);
    ExpectRel(p[0], 241.312612451590894, 1e-14);
    ExpectRel(p[1], 412.1171572600097761, 1e-14);
    EXPECT_EQ(p[0], y(1, 1));
    EXPECT_EQ(p[1], y(1, 2));
}

TEST(NetworkEvaluation, ScaledBoundsGiveTheObservedExtremes)
{
    ScopedPrompt prompt;
    teacher::Model t;
    ASSERT_EQ(t.dados.BuildNetworkMatrices(), 1);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (int i = 1; i <= 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double v = teacher::Valor(10.0 * i, 100.0 + 10.0 * j);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    const Eigen::MatrixXd items = t.dados.m_EntradaRNA;
    ASSERT_EQ(items.rows(), 16);
    for (double level : {0.2, 0.8}) {
        // With both hidden weights 0 only the bias is left, so every item gets the same output.
        // For 0.2 to give lo and 0.8 to give hi, the dependent's limits must lie a third of the
        // observed span beyond the extremes: extremes 0 and 60 would need limits -20 and 80, and
        // -20 + 0.2 * 100 = 0.
        t.modelo.m_RNA.W2 << 0.0, 0.0, level;
        Eigen::VectorXd p;
        ASSERT_TRUE(ProjectNetwork(t.modelo, items, p, kEngine));
        ASSERT_EQ(p.size(), 16);
        for (Eigen::Index k = 0; k < p.size(); ++k)
            ExpectRel(p[k], level == 0.2 ? lo : hi, 1e-12);
    }
}

TEST(NetworkEvaluation, EnsembleRowsAndTheirMean)
{
    ScopedPrompt prompt;
    HandModel h;
    h.m.m_RNA.bagging = 1;
    h.m.m_RNA.nRNAS = 3;
    NEWMAT::Matrix y;
    ASSERT_TRUE(EvaluateBaggedNetworks(h.m, ThreeNetworks(), Row({0.4}), y, kEngine));
    // One row per network, one column per item.
    ASSERT_EQ(y.Nrows(), 3);
    ASSERT_EQ(y.Ncols(), 1);
    ExpectRel(y(1, 1), 241.312612451590894, 1e-14);
    // The hidden sum is -0.4 + 0.2 = -0.2 and the raw output 1.5 * tanh(-0.2) + 0.1 = -0.19606, so
    // 100 - 98.03 leaves 1.97. That subtraction cancels leading digits and raises the relative
    // rounding error, hence the wider 1e-12.
    ExpectRel(y(2, 1), 1.968509831321995, 1e-12);
    ExpectRel(y(3, 1), 468.226270140783186, 1e-14);

    Eigen::MatrixXd items(1, 1);
    items << 0.4;
    Eigen::VectorXd p;
    ASSERT_TRUE(ProjectBaggedNetworks(h.m, ThreeNetworks(), items, p, kEngine));
    ASSERT_EQ(p.size(), 1);
    // (241.3126 + 1.9685 + 468.2263) / 3 = 237.1691: the mean is taken over the estimates, not
    // over the weights.
    ExpectRel(p[0], 237.1691308078987, 1e-14);
}

TEST(NetworkEvaluation, WhatDoesNotFitIsRefusedWithoutAMessage)
{
    ScopedPrompt prompt;  // any message fails the test
    NEWMAT::Matrix y;
    {
        HandModel h;  // no bagging result
        h.m.m_RNA.nRNAS = 3;
        EXPECT_FALSE(EvaluateBaggedNetworks(h.m, ThreeNetworks(), Row({0.4}), y, kEngine));
    }
    {
        HandModel h;  // stored W1 of another variable set
        // setConstant also resizes: W1 becomes 1 x 3, while one input and the bias need 1 x 2.
        h.m.m_RNA.W1.setConstant(1, 3, 0.1);
        EXPECT_FALSE(EvaluateNetwork(h.m, Row({0.4}), y, kEngine));
    }
    {
        HandModel h;  // W2 without its bias
        h.m.m_RNA.W2.setConstant(1, 1, 0.1);
        EXPECT_FALSE(EvaluateNetwork(h.m, Row({0.4}), y, kEngine));
    }
    {
        HandModel h;  // two inputs for a one-input network
        NEWMAT::Matrix x(2, 1);
        x = 0.4;
        EXPECT_FALSE(EvaluateNetwork(h.m, x, y, kEngine));
    }
    {
        HandModel h;  // dependent disabled
        h.m.m_Variaveis.Habilitada[1] = 0;
        EXPECT_FALSE(EvaluateNetwork(h.m, Row({0.4}), y, kEngine));
    }
    {
        HandModel h;  // an ensemble of 3 rows
        h.m.m_RNA.bagging = 1;
        h.m.m_RNA.nRNAS = 1;
        // The column count agrees with nRNAS, so the rows alone cause the refusal: this network
        // needs 2 + 2 = 4.
        NEWMAT::Matrix bag(3, 1);
        bag = 0.5;
        EXPECT_FALSE(EvaluateBaggedNetworks(h.m, bag, Row({0.4}), y, kEngine));
        Eigen::VectorXd p;
        EXPECT_FALSE(ProjectBaggedNetworks(h.m, bag, Eigen::MatrixXd::Constant(1, 1, 0.4), p,
                                           kEngine));
    }
    {
        HandModel h;  // fewer columns than networks, and no network at all
        h.m.m_RNA.bagging = 1;
        h.m.m_RNA.nRNAS = 4;
        EXPECT_FALSE(EvaluateBaggedNetworks(h.m, ThreeNetworks(), Row({0.4}), y, kEngine));
        h.m.m_RNA.nRNAS = 0;
        EXPECT_FALSE(EvaluateBaggedNetworks(h.m, ThreeNetworks(), Row({0.4}), y, kEngine));
    }
}

TEST(NetworkEvaluation, MissingEngineOrExportIsReportedOncePerCall)
{
    ScopedPrompt prompt;
    QTemporaryDir empty;
    HandModel h;
    h.m.m_RNA.bagging = 1;
    h.m.m_RNA.nRNAS = 3;
    NEWMAT::Matrix y;
    // Three networks and two items still give a single message. The temporary folder holds no
    // library, so loading fails.
    prompt->ExpectMessage(QStringLiteral("Não foi possível carregar a biblioteca libaldRNA.so!"),
                          Answer::Ok);
    EXPECT_FALSE(EvaluateBaggedNetworks(h.m, ThreeNetworks(), Row({0.4, 0.8}), y, empty.path()));
    prompt->ExpectMessage(QStringLiteral("Não foi possível carregar a biblioteca libaldRNA.so!"),
                          Answer::Ok);
    Eigen::VectorXd p;
    EXPECT_FALSE(ProjectNetwork(h.m, Eigen::MatrixXd::Constant(5, 1, 0.4), p, empty.path()));
    prompt->ExpectMessage(QStringLiteral("Não foi possível executar a rotina de cálculo !"),
                          Answer::Ok);
    // Here loading succeeds and finding the routine fails, which has a message of its own.
    EXPECT_FALSE(EvaluateBaggedNetworks(h.m, ThreeNetworks(), Row({0.4}), y,
                                        QStringLiteral(STAND_IN_FOLDER "/empty")));
}

TEST(NetworkPacking, OutputWeightsFirstThenHiddenRowByRow)
{
    NEWMAT::Matrix w1(2, 3), w2(1, 3);
    w1 << 1 << 2 << 3 << 4 << 5 << 6;
    w2 << 7 << 8 << 9;
    const NEWMAT::ColumnVector c = PackNetwork(w1, w2);
    ASSERT_EQ(c.Nrows(), 9);
    const double expected[] = {7, 8, 9, 1, 2, 3, 4, 5, 6};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(c(k + 1), expected[k]);
    NEWMAT::Matrix a, b;
    // The sizes must account for the whole column: 2 hidden units and 3 columns of W1 need 3 + 2 *
    // 3 = 9 entries, while the 4 columns tried below would need 3 + 2 * 4 = 11.
    ASSERT_TRUE(UnpackNetwork(c, 2, 3, a, b));
    EXPECT_EQ(a.Nrows(), 2);
    EXPECT_EQ(a.Ncols(), 3);
    EXPECT_EQ(b.Nrows(), 1);
    EXPECT_EQ(b.Ncols(), 3);
    for (int r = 1; r <= 2; ++r)
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(a(r, col), w1(r, col));
    for (int col = 1; col <= 3; ++col)
        EXPECT_EQ(b(1, col), w2(1, col));
    // A column of another network size is not read.
    EXPECT_FALSE(UnpackNetwork(c, 2, 4, a, b));
    EXPECT_FALSE(UnpackNetwork(c, 0, 3, a, b));
}
