/*
 * Checks how a stored network record is turned into the engine's layout matrix and its training
 * options. The table runs BuildNetLayout over pairs of funcao and m_bRNA_linear_S with 1 or 3
 * hidden units, so the hidden and the output code are seen to vary independently. The remaining
 * tests pass a record to MakeTrainingParameters and compare the result field by field, telling
 * values taken from the record from fixed ones. No engine is loaded.
 */
#include "document/rna/NetworkLayout.h"
#include "document/rna/TrainNetwork.h"
#include "core/model/dadoRNA.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LayoutCase {
    int funcao;
    int linearOutput;
    int hidden;
    int hiddenCode;
    int outputCode;
};

class NetLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(NetLayoutTable, HiddenRowAllOneCodeOutputInFirstColumnOnly)
{
    const LayoutCase c = GetParam();
    dadoRNA rna;
    rna.funcao = c.funcao;
    rna.m_bRNA_linear_S = c.linearOutput;
    rna.NEUROh = c.hidden;
    const NEWMAT::Matrix layout = BuildNetLayout(rna);
    ASSERT_EQ(layout.Nrows(), 2);
    ASSERT_EQ(layout.Ncols(), c.hidden);
    for (int col = 1; col <= c.hidden; ++col) {
        EXPECT_EQ(layout(1, col), c.hiddenCode) << "column " << col;
        // There is one output unit, so the columns after the first hold 0 and only pad the row to
        // the hidden row's width.
        EXPECT_EQ(layout(2, col), col == 1 ? c.outputCode : 0) << "column " << col;
    }
}

// 76 'L' linear, 72 'H' tanh. Only 2 and 3 give tanh hidden units; 0 and 7
// are values the dialog reads as "Linear".
INSTANTIATE_TEST_SUITE_P(
    Codes, NetLayoutTable,
    ::testing::Values(LayoutCase{0, 0, 1, 76, 72}, LayoutCase{0, 1, 3, 76, 76},
                      LayoutCase{1, 0, 3, 76, 72}, LayoutCase{1, 1, 1, 76, 76},
                      LayoutCase{2, 0, 1, 72, 72}, LayoutCase{2, 1, 3, 72, 76},
                      LayoutCase{3, 0, 3, 72, 72}, LayoutCase{3, 1, 1, 72, 76},
                      LayoutCase{7, 0, 3, 76, 72}, LayoutCase{7, 1, 1, 76, 76}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // googletest needs unique names of letters, digits and underscores; the first case becomes
        // funcao0_linearOut0_H1.
        const LayoutCase& c = info.param;
        return "funcao" + std::to_string(c.funcao) + "_linearOut" +
               std::to_string(c.linearOutput) + "_H" + std::to_string(c.hidden);
    });

TEST(TrainingParameters, EveryFieldFromTheRecordOrItsConstant)
{
    dadoRNA rna;
    rna.k = 321;
    rna.toler = 1e-4;
    rna.FatorConv = 0.037;
    rna.Momentum_RNA = 0.61;
    // The record's own option block must not leak into the engine's record.
    rna.maxiter = 9;
    rna.critmin = 9;
    rna.critterm = 9;
    rna.gradterm = 9;
    rna.eta = 9;
    rna.alpha = 9;
    rna.repeat = 9;
    // Each source field has its own value, so a swapped mapping shows: k goes to maxiter, toler to
    // critmin, FatorConv to eta and Momentum_RNA to alpha.
    const tparms p = MakeTrainingParameters(rna, 4242u);
    EXPECT_EQ(p.infolevel, 0);
    EXPECT_EQ(p.maxiter, 321);
    EXPECT_EQ(p.critmin, 1e-4);
    EXPECT_EQ(p.critterm, 1e-7);
    EXPECT_EQ(p.gradterm, 1e-4);
    EXPECT_EQ(p.paramterm, 0.001);
    EXPECT_EQ(p.D, 0.0);
    EXPECT_EQ(p.lambda, 1.0);
    EXPECT_EQ(p.eta, 0.037);
    EXPECT_EQ(p.alph, 0.0);
    EXPECT_STREQ(p.method, "ff");
    EXPECT_EQ(p.fflambda, 0.995);
    EXPECT_EQ(p.p0, 10.0);
    EXPECT_EQ(p.alpha_min, 0.001);
    EXPECT_EQ(p.alpha_max, 10.0);
    EXPECT_EQ(p.eflambda, 0.995);
    EXPECT_EQ(p.alpha, 0.61);
    EXPECT_EQ(p.beta, 0.001);
    EXPECT_EQ(p.delta, 0.001);
    EXPECT_EQ(p.skip, 0);
    EXPECT_EQ(p.repeat, 5);
    EXPECT_EQ(p.seed, 4242u);
}

TEST(TrainingParameters, ZeroToleranceSwitchesBothCriterionTestsOff)
{
    dadoRNA rna;
    rna.toler = 0.0;
    const tparms p = MakeTrainingParameters(rna);
    EXPECT_EQ(p.critmin, 0.0);
    // critterm is 1e-7 with a tolerance of 1e-4, but drops to 0 together with the tolerance.
    EXPECT_EQ(p.critterm, 0.0);
    EXPECT_EQ(p.seed, 0u);
}

}  // namespace
