// Positions whose values a transformation could not take, and two-valued
// regressors, keep x; a code set for a variable is kept in every equation.
#include "SearchTestSupport.h"
#include "core/qdlCalcular/FitLR.h"

#include <gtest/gtest.h>

using namespace searchtest;

namespace {

// Four positions x1, x2, x3, y over 12 rows; column `col` replaced.
Eigen::MatrixXd Base()
{
    Eigen::MatrixXd d(12, 4);
    for (int i = 0; i < 12; ++i) {
        // The unedited columns are positive and take more than two values (x1 2 to 13, x2 1 to 5,
        // x3 3 to 9), so a position is held only through a case's edit or its set code.
        d(i, 0) = 2.0 + i;
        d(i, 1) = 1.0 + (i * 7 % 5);
        d(i, 2) = 3.0 + (i * 5 % 7);
        // The small term in i % 3 keeps the fit from being exact when x2 is taken as its
        // logarithm.
        d(i, 3) = 10.0 + 2.0 * d(i, 0) + std::log(d(i, 1)) + 0.3 * d(i, 2) + 0.1 * (i % 3);
    }
    return d;
}

}  // namespace

TEST(Forced, PositionsKeepTheirCodeInEveryEquation)
{
    struct Case {
        const char* name;
        void (*edit)(Eigen::MatrixXd&);
        std::vector<int> transformacaoRL;
        std::vector<int> kept;  // per position: the code every equation holds, 0 searched
        // The number of fits is 3 to the power of the searched positions: two zeros in kept give
        // 9, three give 27. In the last case the set code 2 gives way to 1 because x1 takes a
        // negative value.
        int fits;
    };
    const Case cases[] = {
        {"x2 dummy, x3 one negative value",
         [](Eigen::MatrixXd& d) {
             for (int i = 0; i < 12; ++i) d(i, 1) = i % 2;
             d(4, 2) = -1.0;
         },
         {}, {0, 1, 1, 0}, 9},
        {"x2 only 5 and 10",
         [](Eigen::MatrixXd& d) {
             // Two values other than 0 and 1 count as two-valued as well.
             for (int i = 0; i < 12; ++i) d(i, 1) = i % 3 == 0 ? 5.0 : 10.0;
         },
         {}, {0, 1, 0, 0}, 27},
        {"dependent with minimum 0", [](Eigen::MatrixXd& d) { d(3, 3) = 0.0; }, {},
         {0, 0, 0, 1}, 27},
        {"x1 set to 1/x", [](Eigen::MatrixXd&) {}, {2, 0, 0, 0}, {2, 0, 0, 0}, 27},
        {"x1 set to 1/x but taking a negative value", [](Eigen::MatrixXd& d) { d(0, 0) = -2.0; },
         {2, 0, 0, 0}, {1, 0, 0, 0}, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Eigen::MatrixXd d = Base();
        c.edit(d);
        Options o;
        // More than the largest number of fits, 27, so nothing is dropped and the check below sees
        // each equation that was fitted.
        o.neModelos = 100;
        o.transformacaoRL = c.transformacaoRL;
        auto m = MakeModel(d, o);
        RecordingUi ui;
        FitLR search(m->model, m->data);
        ASSERT_EQ(search.Run(m->model, ui, 1), FitLR::Outcome::Done);
        EXPECT_EQ(static_cast<int>(ui.sequence.size()), c.fits);
        EXPECT_EQ(m->model.m_RL.Ne, c.fits);
        for (int eq = 0; eq < m->model.m_RL.Ne; ++eq) {
            for (int j = 0; j < 4; ++j) {
                if (c.kept[static_cast<size_t>(j)] != 0) {
                    EXPECT_EQ(m->model.m_RL.EQ(j, eq), c.kept[static_cast<size_t>(j)])
                        << "equation " << eq << " position " << j;
                }
            }
        }
    }
}
