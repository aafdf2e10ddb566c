// An exact fit does not stop the search: it ranks after every real score.
#include "SearchTestSupport.h"
#include "core/qdlCalcular/FitLR.h"

#include <gtest/gtest.h>

using namespace searchtest;

TEST(Degenerate, ExactFitRanksLastAndTheSearchGoesOn)
{
    Eigen::MatrixXd d(4, 2);
    d << 1, 5, 2, 8, 3, 11, 4, 14;  // y = 3x + 2 exactly
    auto m = MakeModel(d, Options{});
    RecordingUi ui;
    FitLR search(m->model, m->data);
    ASSERT_EQ(search.Run(m->model, ui, 1), FitLR::Outcome::Done);
    EXPECT_TRUE(ui.failures.empty());
    const dadoRL& rl = m->model.m_RL;
    ASSERT_EQ(rl.Ne, 9);
    EXPECT_EQ(rl.EQ(0, 8), 1);
    EXPECT_EQ(rl.EQ(1, 8), 1);
    EXPECT_EQ(rl.SQRes(8), 0.0);  // the fixture is exact in floating point
    EXPECT_TRUE(std::isnan(rl.ProbF(8)));
    for (int eq = 0; eq < 8; ++eq) {
        EXPECT_TRUE(std::isfinite(rl.CorrReg(eq))) << eq;
    }
}
