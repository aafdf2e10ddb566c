// The interior-point solver on single programmes: its stop rule recomputed
// from the returned iterate, and its behaviour when a programme cannot be
// solved.
#include "DeaTestSets.h"
#include "GlpkDea.h"

#include "core/dea/DeaProgram.h"
#include "core/dea/SolveLPInteriorPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct Start {
    Eigen::VectorXd x, z, u;
    explicit Start(const DeaProgram& prog)
        : x(Eigen::VectorXd::Constant(prog.A.cols(), 50.0)),
          z(Eigen::VectorXd::Constant(prog.A.cols(), 1.0)),
          u(Eigen::VectorXd::Constant(prog.A.rows(), 1.0))
    {
    }
};

DeaProgram ProgramOf(const DeaSet& s, int o, DeaOrientation orientation)
{
    DeaProgram prog;
    BuildDeaProgram(s.X.transpose(), s.y, o, orientation, prog);
    return prog;
}

constexpr int unitC = 2;  // (3, 2) of the hand-worked set

TEST(SolveLPInteriorPoint, IterationCapGivesIterationLimit)
{
    const DeaProgram prog = ProgramOf(HandWorkedDeaSet(), unitC, DeaOrientation::BestFrontier);
    Start start(prog);
    LPOptions options;
    options.maxIterations = 3;
    const LPSolution s = SolveLPInteriorPoint(prog.A, prog.b, prog.c, start.x, start.z, start.u, options);
    EXPECT_EQ(s.status, AmbrelStatus::IterationLimit);
    EXPECT_EQ(s.iterations, 3);
}

TEST(SolveLPInteriorPoint, NanInObjectiveFailsAtOnce)
{
    DeaProgram prog = ProgramOf(HandWorkedDeaSet(), unitC, DeaOrientation::BestFrontier);
    prog.c(3) = std::numeric_limits<double>::quiet_NaN();
    Start start(prog);
    const LPSolution s = SolveLPInteriorPoint(prog.A, prog.b, prog.c, start.x, start.z, start.u);
    EXPECT_EQ(s.status, AmbrelStatus::NumericalFailure);
    EXPECT_EQ(s.iterations, 0);
}

// 0 = 1 in the convexity row: no x satisfies A x = b, and A D A' is singular.
TEST(SolveLPInteriorPoint, InfeasibleProgrammeEndsWithoutConverging)
{
    for (const DeaOrientation orientation :
         {DeaOrientation::BestFrontier, DeaOrientation::WorstFrontier}) {
        DeaProgram prog = ProgramOf(HandWorkedDeaSet(), unitC, orientation);
        const Eigen::Index convexity = prog.A.rows() - 1;
        prog.A.row(convexity).setZero();
        ASSERT_EQ(prog.b(convexity), 1.0);
        Start start(prog);
        const LPSolution s = SolveLPInteriorPoint(prog.A, prog.b, prog.c, start.x, start.z, start.u);
        EXPECT_NE(s.status, AmbrelStatus::Converged);
        EXPECT_LE(s.iterations, LPOptions{}.maxIterations);
    }
}

// For every programme of the seeded sets: the three stop measures, recomputed
// here from the returned x, z and u, are within 1e-9, x and z are positive,
// and the value is GLPK's exact optimum.
class SolveLPInteriorPointStopRule : public testing::TestWithParam<int> {};

DeaSet SeededSet(int which)
{
    if (which <= 5)
        return UniformDeaSet(static_cast<unsigned>(which), 100, 3);
    if (which == 6)
        return IntegerDeaSet(6, 100, 3);
    if (which == 7)
        return FrontierDeaSet(8);
    // Inputs in the tens of thousands, unscaled: one programme diverged
    // (iterates near 1e55) while the step length was not capped at 1.
    return ScaledDeaSet(UniformDeaSet(1, 100, 3), 1, 1e4);
}

TEST_P(SolveLPInteriorPointStopRule, MeasuresHoldAtTheReturnedIterate)
{
    const DeaSet set = SeededSet(GetParam());
    const double tol = LPOptions{}.tol;
    for (int o = 0; o < set.y.size(); ++o) {
        for (const DeaOrientation orientation :
             {DeaOrientation::BestFrontier, DeaOrientation::WorstFrontier}) {
            const bool best = orientation == DeaOrientation::BestFrontier;
            SCOPED_TRACE("unit " + std::to_string(o) + (best ? " best" : " worst"));
            const DeaProgram prog = ProgramOf(set, o, orientation);
            Start start(prog);
            const LPSolution s =
                SolveLPInteriorPoint(prog.A, prog.b, prog.c, start.x, start.z, start.u);
            ASSERT_EQ(s.status, AmbrelStatus::Converged);

            const Eigen::VectorXd& x = start.x;
            const Eigen::VectorXd& z = start.z;
            const Eigen::VectorXd& u = start.u;
            const double cx = prog.c.dot(x);
            const double gap = std::max(x.dot(z), std::abs(cx - prog.b.dot(u))) / (1 + std::abs(cx));
            const double primal = (prog.A * x - prog.b).norm() / (1 + prog.b.norm());
            const double dual = (prog.c - prog.A.transpose() * u + z).norm() / (1 + prog.c.norm());
            EXPECT_LE(gap, tol);
            EXPECT_LE(primal, tol);
            EXPECT_LE(dual, tol);
            EXPECT_GT(x.minCoeff(), 0.0);
            EXPECT_GT(z.minCoeff(), 0.0);
            EXPECT_EQ(s.value, cx);

            const GlpkResult ref = best ? GlpkBestPhi(set, o, GlpkMode::SimplexExact)
                                        : GlpkWorstPhi(set, o, GlpkMode::SimplexExact);
            ASSERT_TRUE(ref.optimal);
            EXPECT_NEAR(best ? s.value : -s.value, ref.phi, 1e-6);
        }
    }
}

std::string SeededSetName(const testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"Uniform1",    "Uniform2",    "Uniform3",
                                        "Uniform4",    "Uniform5",    "IntegerTies",
                                        "FrontierWithDuplicates", "LargeAreas"};
    return names[info.param - 1];
}

INSTANTIATE_TEST_SUITE_P(SeededSets, SolveLPInteriorPointStopRule, testing::Range(1, 9),
                         SeededSetName);

}  // namespace
