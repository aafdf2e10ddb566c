// A data set generated from y = exp(1 + 0.5 ln x1 - 2 / x2) with small
// noise: every method and ranking score finds (ln x1, 1/x2, ln y) first.
// References from R lm on the transformed columns.
#include "SearchTestSupport.h"
#include "core/qdlCalcular/FitLR.h"

#include <gtest/gtest.h>

using namespace searchtest;

namespace {

// Each case is one setting of the search, run on the same data. All of them must put the same
// equation first, with coefficients and statistics checked against fixed references; the cases
// with second set also check the codes and the score of the runner-up, codes1 and score1. The
// other cases leave those two fields at zero, unread.
struct Case {
    int metodo;
    int lastCode;
    // Tells which score ranks the list: the check of equation 1 reads CorrEst when true and
    // CorrReg when false.
    bool seleMod;
    bool second;  // an equation 1 to check
    int codes1[3];
    double score1;
};

void ExpectRelative(double actual, double expected, double tol)
{
    // The tolerance scales with the reference: 1e-9 on a value near 2 allows about 2e-9.
    EXPECT_NEAR(actual, expected, tol * std::fabs(expected));
}

}  // namespace

TEST(Synthetic, RecoversTheGeneratingTransformations)
{
    const Case cases[] = {
        {1, 3, false, true, {1, 2, 3}, 0.987984410230},
        {1, 3, true, true, {1, 2, 3}, 0.980978268234},
        {1, 7, false, true, {5, 2, 3}, 0.996199827416},
        {1, 7, true, true, {5, 2, 3}, 0.993918648686},
        {2, 3, false, false, {0, 0, 0}, 0.0},
        {2, 3, true, false, {0, 0, 0}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Metodo " << c.metodo << ", codes 1-" << c.lastCode
                                        << ", SeleMod " << c.seleMod);
        Options o;
        o.metodo = c.metodo;
        o.lastCode = c.lastCode;
        o.seleMod = c.seleMod;
        auto m = MakeModel(Synthetic(), o);
        RecordingUi ui;
        FitLR search(m->model, m->data);
        ASSERT_EQ(search.Run(m->model, ui, 2), FitLR::Outcome::Done);
        const dadoRL& rl = m->model.m_RL;
        EXPECT_EQ(rl.EQ(0, 0), 3);
        EXPECT_EQ(rl.EQ(1, 0), 2);
        EXPECT_EQ(rl.EQ(2, 0), 3);
        // The coefficients follow the regressors and end with the constant: about 0.5 for ln x1,
        // -2 for 1/x2 and 1 for the constant, as in the generating formula.
        ExpectRelative(rl.b(0, 0), 0.49916651147489255, 1e-9);
        ExpectRelative(rl.b(1, 0), -1.99739511442964934, 1e-9);
        ExpectRelative(rl.b(2, 0), 1.00236525633226581, 1e-9);
        ExpectRelative(rl.DPReg(0), 0.014467886524430781, 1e-9);
        ExpectRelative(rl.CorrReg(0), 0.999839423602097, 1e-9);
        ExpectRelative(rl.CorrEst(0), 0.99956287583231, 1e-9);
        if (c.second) {
            ASSERT_GE(rl.Ne, 2);
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(rl.EQ(j, 1), c.codes1[j]) << "position " << j;
            }
            EXPECT_NEAR(c.seleMod ? rl.CorrEst(1) : rl.CorrReg(1), c.score1, 1e-10);
        }
    }
}
