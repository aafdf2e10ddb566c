// fnAmbrel against hand-worked scores, against GLPK, and on bad input.
#include "DeaTestSets.h"
#include "GlpkDea.h"

#include "core/dea/Ambrel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// The 3 by 3 matrix of sevens is a sentinel. A successful run yields 2 rows, so neither the shape
// nor the values can pass for scores, and a failed run must hand it back unchanged.
NEWMAT::Matrix Sevens()
{
    NEWMAT::Matrix m(3, 3);
    m = 7.0;
    return m;
}

// Compares the stored doubles byte by byte, so a NaN equals the same NaN and 0.0 differs from
// -0.0. Dimensions are compared first, because memcmp reads as many doubles from b as a holds.
// Empty matrices match without memcmp, which must not be given null pointers.
bool BitwiseEqual(const NEWMAT::Matrix& a, const NEWMAT::Matrix& b)
{
    return a.Nrows() == b.Nrows() && a.Ncols() == b.Ncols() &&
           (a.Storage() == 0 ||
            std::memcmp(a.Store(), b.Store(), sizeof(double) * a.Storage()) == 0);
}

// Holds the outcome of one call. The results start as sentinels, so a test can tell results that
// were written from results left alone.
struct Scored {
    bool ok = false;
    NEWMAT::Matrix res1 = Sevens();
    NEWMAT::Matrix res2 = Sevens();
    param p;
};

// Fills a run the caller has already created, so that a test can set run.p beforehand: the
// progress tests install a callback there and the junk test leaves stale values.
void Score(const DeaSet& s, Scored& run)
{
    NEWMAT::ColumnVector y = ToNewmat(s.y);
    NEWMAT::Matrix X = ToNewmat(s.X);
    run.ok = fnAmbrel(y, X, run.res1, run.res2, run.p);
}

TEST(AmbrelHandWorked, ScoresMatchTheFrontiersWorkedByHand)
{
    const DeaSet s = HandWorkedDeaSet();
    NEWMAT::ColumnVector y = ToNewmat(s.y);
    NEWMAT::Matrix X = ToNewmat(s.X);
    const NEWMAT::ColumnVector yBefore = y;
    const NEWMAT::Matrix XBefore = X;
    NEWMAT::Matrix res1 = Sevens(), res2 = Sevens();
    param p;
    ASSERT_TRUE(fnAmbrel(y, X, res1, res2, p));

    // Output divided by the height of the upper frontier at the same input. G is (6, 3); the
    // segment from E (5, 4) to H (8, 5) stands at 4 + 1/3 = 13/3 there, so G scores 3 / (13/3) =
    // 9/13.
    const double best[8] = {1, 1, 2.0 / 3, 6.0 / 7, 1, 1.0 / 2, 9.0 / 13, 1};
    // Height of the lower frontier divided by the output. B is (3, 3); the segment from A (2, 1)
    // to F (5, 2) stands at 1 + 1/3 = 4/3 there, giving 4/9. G lies on the segment from F to H,
    // hence its 1.
    const double worst[8] = {1, 4.0 / 9, 2.0 / 3, 5.0 / 9, 1.0 / 2, 1, 1, 1};
    ASSERT_EQ(res1.Nrows(), 2);
    ASSERT_EQ(res1.Ncols(), 8);
    ASSERT_EQ(res2.Nrows(), 2);
    ASSERT_EQ(res2.Ncols(), 8);
    for (int o = 0; o < 8; ++o) {
        SCOPED_TRACE("unit " + std::string(1, static_cast<char>('A' + o)));
        // Row 1 carries the unit number counted from 1 and row 2 the score. Matrix columns count
        // from 1 while the status vectors count from 0, so unit o is column o + 1 but status1[o].
        EXPECT_EQ(res1(1, o + 1), o + 1);
        EXPECT_EQ(res2(1, o + 1), o + 1);
        EXPECT_NEAR(res1(2, o + 1), best[o], 1e-7);
        EXPECT_NEAR(res2(2, o + 1), worst[o], 1e-7);
        EXPECT_EQ(p.status1[o], AmbrelStatus::Converged);
        EXPECT_EQ(p.status2[o], AmbrelStatus::Converged);
    }
    EXPECT_EQ(p.error, AmbrelError::None);
    EXPECT_EQ(p.errorUnit, -1);

    // The inputs are only read.
    EXPECT_TRUE(BitwiseEqual(X, XBefore));
    EXPECT_TRUE(BitwiseEqual(y, yBefore));
}

// Every score against GLPK's exact optimum of the inequality form.
struct GlpkCase {
    const char* name;
    // A plain function pointer, so the lambdas in the suite list must capture nothing and write
    // their seeds out as constants.
    DeaSet (*make)();
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as raw bytes, pointers included.
void PrintTo(const GlpkCase& c, std::ostream* os)
{
    *os << c.name;
}

class AmbrelAgreesWithGlpk : public testing::TestWithParam<GlpkCase> {};

TEST_P(AmbrelAgreesWithGlpk, EveryScoreWithin1e6)
{
    const DeaSet s = GetParam().make();
    Scored run;
    Score(s, run);
    ASSERT_TRUE(run.ok);
    const int n = static_cast<int>(s.y.size());
    for (int o = 0; o < n; ++o) {
        SCOPED_TRACE("unit " + std::to_string(o));
        const GlpkResult best = GlpkBestPhi(s, o, GlpkMode::SimplexExact);
        const GlpkResult worst = GlpkWorstPhi(s, o, GlpkMode::SimplexExact);
        // Both optima are asserted before phi is used, since phi stands for a score only when GLPK
        // has reached an optimum.
        ASSERT_TRUE(best.optimal);
        ASSERT_TRUE(worst.optimal);
        EXPECT_EQ(run.p.status1[o], AmbrelStatus::Converged);
        EXPECT_EQ(run.p.status2[o], AmbrelStatus::Converged);
        // The first score is the reciprocal of GLPK's phi, while the second is phi itself. A unit
        // whose output could grow by half has phi 1.5 and scores 2/3.
        EXPECT_NEAR(run.res1(2, o + 1), 1.0 / best.phi, 1e-6);
        EXPECT_NEAR(run.res2(2, o + 1), worst.phi, 1e-6);
    }
}

DeaSet Uniform(unsigned seed)
{
    return UniformDeaSet(seed, 100, 3);
}

// The last argument turns each case name into part of the test name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SeededSets, AmbrelAgreesWithGlpk,
    testing::Values(GlpkCase{"Uniform1", [] { return Uniform(1); }},
                    GlpkCase{"Uniform2", [] { return Uniform(2); }},
                    GlpkCase{"Uniform3", [] { return Uniform(3); }},
                    GlpkCase{"Uniform4", [] { return Uniform(4); }},
                    GlpkCase{"Uniform5", [] { return Uniform(5); }},
                    GlpkCase{"IntegerTies", [] { return IntegerDeaSet(6, 100, 3); }},
                    GlpkCase{"FrontierWithDuplicates", [] { return FrontierDeaSet(8); }},
                    // Prices and areas in their own units. The first two
                    // diverged with uncapped steps; the skewed one reached
                    // the iteration cap unless the data were scaled.
                    GlpkCase{"PricesAndAreas", [] { return ScaledDeaSet(Uniform(3), 1e5, 100); }},
                    GlpkCase{"LargeAreas", [] { return ScaledDeaSet(Uniform(1), 1, 1e4); }},
                    GlpkCase{"SkewedPricesAndAreas",
                             [] { return ScaledDeaSet(CubedDeaSet(Uniform(5)), 1e5, 100); }}),
    [](const testing::TestParamInfo<GlpkCase>& info) { return std::string(info.param.name); });

// An empty set counts as success: the sentinels are replaced by matrices of 2 rows and no columns.
TEST(AmbrelEdges, NoUnitsGiveEmptyResults)
{
    Scored run;
    Score(DeaSet{Eigen::VectorXd(0), Eigen::MatrixXd(0, 3)}, run);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.res1.Nrows(), 2);
    EXPECT_EQ(run.res1.Ncols(), 0);
    EXPECT_EQ(run.res2.Nrows(), 2);
    EXPECT_EQ(run.res2.Ncols(), 0);
}

// The unit can be compared only with itself, so both frontiers pass through it whatever its
// values.
TEST(AmbrelEdges, ASingleUnitIsOnBothFrontiers)
{
    DeaSet s{Eigen::VectorXd(1), Eigen::MatrixXd(1, 2)};
    s.y << 4;
    s.X << 2, 3;
    Scored run;
    Score(s, run);
    ASSERT_TRUE(run.ok);
    EXPECT_NEAR(run.res1(2, 1), 1.0, 1e-7);
    EXPECT_NEAR(run.res2(2, 1), 1.0, 1e-7);
}

// Ten outputs face nine rows of inputs. The sentinels must keep both their size and their
// contents.
TEST(AmbrelFailures, SizeMismatchLeavesResultsUntouched)
{
    NEWMAT::ColumnVector y(10);
    y = 1.0;
    NEWMAT::Matrix X(9, 2);
    X = 1.0;
    NEWMAT::Matrix res1 = Sevens(), res2 = Sevens();
    param p;
    EXPECT_FALSE(fnAmbrel(y, X, res1, res2, p));
    EXPECT_EQ(p.error, AmbrelError::SizeMismatch);
    EXPECT_TRUE(BitwiseEqual(res1, Sevens()));
    EXPECT_TRUE(BitwiseEqual(res2, Sevens()));
}

TEST(AmbrelFailures, NonFiniteValueNamesItsUnit)
{
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        DeaSet s = HandWorkedDeaSet();
        s.X(3, 0) = bad;
        Scored run;
        Score(s, run);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.p.error, AmbrelError::NonFiniteData);
        // errorUnit counts from 0, so it equals the row that was spoiled, not the unit number
        // shown in row 1 of the results.
        EXPECT_EQ(run.p.errorUnit, 3);
        EXPECT_TRUE(BitwiseEqual(run.res1, Sevens()));
        EXPECT_TRUE(BitwiseEqual(run.res2, Sevens()));
    }
    // The same check has to cover the outputs, and negative infinity as well as positive.
    DeaSet s = HandWorkedDeaSet();
    s.y(6) = -std::numeric_limits<double>::infinity();
    Scored run;
    Score(s, run);
    EXPECT_EQ(run.p.error, AmbrelError::NonFiniteData);
    EXPECT_EQ(run.p.errorUnit, 6);
}

// An output <= 0 (e.g. after ln of values <= 1) makes programme 1 unbounded;
// programme 2 still has an optimum, and the other units are unaffected.
TEST(AmbrelEdges, NonPositiveOutputIsUnboundedInTheFirstProgrammeOnly)
{
    DeaSet s = UniformDeaSet(11, 20, 3);
    s.y(4) = 0.0;
    s.y(12) = -1.0;
    Scored run;
    Score(s, run);
    // An unbounded programme for single units does not fail the call; it shows only in their
    // status and in a NaN score.
    ASSERT_TRUE(run.ok);
    for (int o = 0; o < 20; ++o) {
        SCOPED_TRACE("unit " + std::to_string(o));
        const GlpkResult worst = GlpkWorstPhi(s, o, GlpkMode::SimplexExact);
        ASSERT_TRUE(worst.optimal);
        EXPECT_EQ(run.p.status2[o], AmbrelStatus::Converged);
        EXPECT_NEAR(run.res2(2, o + 1), worst.phi, 1e-6);
        if (o == 4 || o == 12) {
            EXPECT_EQ(run.p.status1[o], AmbrelStatus::Unbounded);
            EXPECT_TRUE(std::isnan(run.res1(2, o + 1)));
            // GLPK's first programme is skipped here because it has no finite optimum to compare
            // with.
            continue;
        }
        const GlpkResult best = GlpkBestPhi(s, o, GlpkMode::SimplexExact);
        ASSERT_TRUE(best.optimal);
        EXPECT_EQ(run.p.status1[o], AmbrelStatus::Converged);
        EXPECT_NEAR(run.res1(2, o + 1), 1.0 / best.phi, 1e-6);
    }
    // Column 5 is unit 4, whose output was set to 0.
    EXPECT_NEAR(run.res2(2, 5), 0.0, 1e-6);
}

// Scores are free of units: every programme row may be scaled by a positive
// constant. Powers of two scale exactly, so the results are bitwise the same;
// other factors agree to rounding.
TEST(AmbrelEdges, ScoresDoNotDependOnUnits)
{
    const DeaSet s = UniformDeaSet(2, 40, 3);
    Scored plain;
    Score(s, plain);
    ASSERT_TRUE(plain.ok);

    Scored binary;
    // The factors are 1048576 and 1/128. Multiplying by them changes only the exponents of these
    // values, never their digits.
    Score(ScaledDeaSet(s, std::ldexp(1.0, 20), std::ldexp(1.0, -7)), binary);
    ASSERT_TRUE(binary.ok);
    EXPECT_TRUE(BitwiseEqual(binary.res1, plain.res1));
    EXPECT_TRUE(BitwiseEqual(binary.res2, plain.res2));

    Scored decimal;
    Score(ScaledDeaSet(s, 1e5, 100), decimal);
    ASSERT_TRUE(decimal.ok);
    for (int o = 1; o <= 40; ++o) {
        EXPECT_NEAR(decimal.res1(2, o), plain.res1(2, o), 1e-8);
        EXPECT_NEAR(decimal.res2(2, o), plain.res2(2, o), 1e-8);
    }
}

TEST(AmbrelParam, JunkLeftByTheCallerChangesNothing)
{
    const DeaSet s = HandWorkedDeaSet();
    Scored clean;
    Score(s, clean);
    Scored junk;
    // The stale vectors have 3, 11, 5 and 2 entries, none of them the 8 units scored, so the call
    // must resize them as well as overwrite them. The stale Cancelled must not stop the run
    // either.
    junk.p.status1.assign(3, AmbrelStatus::NumericalFailure);
    junk.p.status2.assign(11, AmbrelStatus::Unbounded);
    junk.p.iterations1.assign(5, -7);
    junk.p.iterations2.assign(2, 999);
    junk.p.error = AmbrelError::Cancelled;
    junk.p.errorUnit = 42;
    Score(s, junk);
    ASSERT_TRUE(junk.ok);
    EXPECT_TRUE(BitwiseEqual(junk.res1, clean.res1));
    EXPECT_TRUE(BitwiseEqual(junk.res2, clean.res2));
    EXPECT_EQ(junk.p.status1, clean.p.status1);
    EXPECT_EQ(junk.p.status2, clean.p.status2);
    EXPECT_EQ(junk.p.iterations1, clean.p.iterations1);
    EXPECT_EQ(junk.p.iterations2, clean.p.iterations2);
    EXPECT_EQ(junk.p.error, AmbrelError::None);
    EXPECT_EQ(junk.p.errorUnit, -1);
}

TEST(AmbrelProgress, CalledOncePerUnitInOrder)
{
    std::vector<std::pair<int, int>> calls;
    Scored run;
    // Returning true lets the run continue. The calls are expected to count finished units from 1
    // to 8, with the total fixed at 8.
    run.p.progress = [&](int done, int total) {
        calls.emplace_back(done, total);
        return true;
    };
    Score(HandWorkedDeaSet(), run);
    ASSERT_TRUE(run.ok);
    std::vector<std::pair<int, int>> expected;
    for (int done = 1; done <= 8; ++done)
        expected.emplace_back(done, 8);
    EXPECT_EQ(calls, expected);
}

// Each callback stops the run after some units are done, so this checks that partial scores never
// reach the caller. Returning false reports Cancelled, while anything thrown is caught inside
// fnAmbrel and reported as Exception.
TEST(AmbrelProgress, CancelOrThrowLeavesResultsUntouched)
{
    struct Case {
        const char* name;
        std::function<bool(int, int)> progress;
        AmbrelError error;
    };
    const Case cases[] = {
        {"cancel at unit 5", [](int done, int) { return done != 5; }, AmbrelError::Cancelled},
        {"std exception", [](int done, int) -> bool {
             if (done == 5)
                 throw std::runtime_error("progress failed");
             return true;
         }, AmbrelError::Exception},
        {"matrix library exception", [](int done, int) -> bool {
             if (done == 3) {
                 NEWMAT::Matrix a(2, 3), b(4, 5);
                 a = 1.0;
                 b = 1.0;
                 // A 2 by 3 matrix cannot multiply a 4 by 5 one, so NEWMAT throws its own
                 // exception here.
                 NEWMAT::Matrix product = a * b;  // incompatible dimensions
             }
             return true;
         }, AmbrelError::Exception},
        {"foreign exception", [](int done, int) -> bool {
             if (done == 2)
                 throw 17;
             return true;
         }, AmbrelError::Exception},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scored run;
        run.p.progress = c.progress;
        Score(HandWorkedDeaSet(), run);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.p.error, c.error);
        EXPECT_TRUE(BitwiseEqual(run.res1, Sevens()));
        EXPECT_TRUE(BitwiseEqual(run.res2, Sevens()));
        // Statuses of the units finished before the stop are not handed back either.
        EXPECT_TRUE(run.p.status1.empty());
    }
}

}  // namespace
