// Estimates of appraised items with their 80 % interval of the mean response.
// References: R predict(lm, newdata, se.fit = TRUE) with t = qt(0.9, df);
// the mode and mean of the log model as exp(fit - s²) and exp(fit + s²/2).
#include "core/numeric/ValueEstimate.h"

#include "../qdlCalcular/FitTestSupport.h"

#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <vector>

namespace {

using fittest::Apply;
using fittest::LoadTable;

// Applies to each column the transformation of its own code. The codes may outnumber the columns,
// as the dependent variable's code does here, but must not be fewer.
Eigen::MatrixXd Transform(const Eigen::MatrixXd& raw, const std::vector<int>& codes)
{
    Eigen::MatrixXd t(raw.rows(), raw.cols());
    for (Eigen::Index i = 0; i < raw.rows(); ++i)
        for (Eigen::Index j = 0; j < raw.cols(); ++j) t(i, j) = Apply(raw(i, j), codes[size_t(j)]);
    return t;
}

// Stack-loss model: regressors transformed by codes[0..2], dependent code
// codes[3]; items P1, P2, P3 of the table.
ValueEstimateInput StackLoss(const std::vector<int>& codes, const std::vector<double>& b,
                             double dpReg)
{
    // The first three columns are the regressors; the dependent column is not needed because the
    // coefficients are given.
    const Eigen::MatrixXd data = LoadTable("stackloss.txt");
    ValueEstimateInput in;
    in.regressors = Transform(data.leftCols(3), codes);
    // Means of the transformed columns, not transformed means: the interval measures an item's
    // distance from the centre of the design actually fitted.
    in.regressorMeans = in.regressors.colwise().mean().transpose();
    Eigen::MatrixXd items(3, 3);
    // Raw values, one item per row. They go through the same codes as the regressors, otherwise
    // the coefficients would not apply to them.
    items << 70, 20, 85, 58, 18, 89, 80, 27, 89;
    in.items = Transform(items, codes);
    // Reads exactly four numbers, three slopes and then the intercept, so b must hold at least
    // four.
    in.coefficients = Eigen::Map<const Eigen::VectorXd>(b.data(), 4);
    in.dpReg = dpReg;
    in.depCode = codes[3];
    return in;
}

// Keeps the nine output vectors in the order of the routine's parameters. They are not cleared
// between runs, so a test can fill some beforehand and see which ones the routine left alone.
struct Result {
    Eigen::VectorXd moda, estimativa, media, minimo, maximo, modaMinimo, modaMaximo, mediaMinimo,
        mediaMaximo;
    // Returns 1 when estimates were written and 0 when the input was refused.
    int Run(const ValueEstimateInput& in)
    {
        return ComputeValueEstimates(in, moda, estimativa, media, minimo, maximo, modaMinimo,
                                     modaMaximo, mediaMinimo, mediaMaximo);
    }
};

// Compares one item's lower bound, estimate and upper bound, given in that order. The absolute
// value in the tolerances matters because an exchanged bound may be negative.
void ExpectTriple(const Eigen::VectorXd& low, const Eigen::VectorXd& mid,
                  const Eigen::VectorXd& high, Eigen::Index i, double l, double m, double h,
                  double tol = 1e-9)
{
    SCOPED_TRACE(testing::Message() << "item " << i);
    EXPECT_NEAR(mid(i), m, tol * std::fabs(m));
    EXPECT_NEAR(low(i), l, tol * std::fabs(l));
    EXPECT_NEAR(high(i), h, tol * std::fabs(h));
}

}  // namespace

// With an untransformed dependent variable, mode, median and mean coincide, so only the estimate
// and its bounds are produced.
TEST(EstimateValues, UntransformedStackLossWithMeanRow)
{
    ValueEstimateInput in =
        StackLoss({1, 1, 1, 1},
                  {0.715640200485283, 1.29528612438857, -0.152122519148653, -39.919674420124},
                  3.24336391818523);
    // Unlike resize, this keeps the three items already there while adding a row.
    in.items.conservativeResize(4, Eigen::NoChange);
    // An item at the means is estimated at the mean of y, with the smallest leverage possible.
    // With 21 - 4 = 17 degrees of freedom, t = 1.3334 and the half-width is 1.3334 × 3.2434 ×
    // √(1/21) ≈ 0.944, the distance from 17.524 to 18.468.
    in.items.row(3) = in.regressorMeans.transpose();
    Result r;
    // Markers of a size the routine would not produce for four items: if it cleared, resized or
    // wrote these vectors, the comparisons at the end would fail.
    r.moda = Eigen::VectorXd::Constant(2, 7.0);
    r.mediaMaximo = Eigen::VectorXd::Constant(1, 8.0);
    ASSERT_EQ(r.Run(in), 1);
    ExpectTriple(r.minimo, r.estimativa, r.maximo, 0, 20.7241257951417, 23.1504479739819,
                 25.576770152822);
    ExpectTriple(r.minimo, r.estimativa, r.maximo, 1, 9.66091064666886, 11.3637032427867,
                 13.0664958389045);
    ExpectTriple(r.minimo, r.estimativa, r.maximo, 2, 36.3905300558221, 38.7653627729601,
                 41.1401954900981);
    // At the means h = 1/21: the narrowest interval.
    ExpectTriple(r.minimo, r.estimativa, r.maximo, 3, 16.5800968849468, 17.5238095238095,
                 18.4675221626723);
    EXPECT_EQ(r.moda, Eigen::VectorXd::Constant(2, 7.0));
    EXPECT_EQ(r.mediaMaximo, Eigen::VectorXd::Constant(1, 8.0));
    EXPECT_EQ(r.media.size(), 0);
}

TEST(EstimateValues, LogModelGivesMedianModeAndMean)
{
    // The codes give ln x1, x2 and 1/x3 as regressors, and ln y as the dependent variable.
    const ValueEstimateInput in =
        StackLoss({3, 1, 2, 3},
                  {2.2920090505503, 0.0618751038959285, -3.87915971966761, -7.91114462575274},
                  0.163312395395627);
    Result r;
    ASSERT_EQ(r.Run(in), 1);
    struct Row { double est[3], moda[3], media[3]; };
    // The three estimates differ by fixed factors of s² = 0.02667. For the first item the median
    // 20.4567 times exp(-s²) = 0.97368 gives the mode 19.9183, and times exp(s²/2) = 1.01342 the
    // mean 20.7313. The bounds are scaled by the same factors.
    const Row rows[] = {
        {{18.0611093350867, 20.456687067239, 23.1700078883849},
         {17.5857696536239, 19.9182995887115, 22.5602101198857},
         {18.303575812041, 20.7313136558568, 23.4810602207456}},
        {{10.8002000422063, 11.7704636088559, 12.8278932821599},
         {10.5159559488591, 11.4606837211037, 12.4902835266652},
         {10.9451903861575, 11.9284795308244, 13.0001049682288}},
        {{38.256170621204, 42.9287524448498, 48.1720401322594},
         {37.2493290358013, 41.798935935014, 46.9042286270492},
         {38.7697514173882, 43.5050616389437, 48.8187393267479}},
    };
    for (Eigen::Index i = 0; i < 3; ++i) {
        const Row& e = rows[i];
        ExpectTriple(r.minimo, r.estimativa, r.maximo, i, e.est[0], e.est[1], e.est[2]);
        ExpectTriple(r.modaMinimo, r.moda, r.modaMaximo, i, e.moda[0], e.moda[1], e.moda[2]);
        ExpectTriple(r.mediaMinimo, r.media, r.mediaMaximo, i, e.media[0], e.media[1],
                     e.media[2]);
    }
}

// Bounds are symmetric in 1/y and change places on inversion. The third item shows the limit of
// this: 1/104.45 = 0.00957 with a half-width of 0.01278 runs from -0.00321 to 0.02236, which
// inverts to -311.6 and 44.73.
TEST(EstimateValues, ReciprocalDependentExchangesBounds)
{
    const ValueEstimateInput in = StackLoss(
        {1, 1, 1, 2},
        {-0.00221621765278506, -0.00316758220284738, -0.000800287727072605, 0.34362152049183},
        0.0174580072722672);
    Result r;
    ASSERT_EQ(r.Run(in), 1);
    ExpectTriple(r.minimo, r.estimativa, r.maximo, 0, 14.25104096266, 17.5100118933668,
                 22.7014471363129);
    ExpectTriple(r.minimo, r.estimativa, r.maximo, 1, 10.4161886136301, 11.5155885762506,
                 12.8744513909513);
    // The transformed interval crosses zero: the exchanged bounds are kept as
    // they come out, the upper one negative.
    ExpectTriple(r.minimo, r.estimativa, r.maximo, 2, 44.7292040159616, 104.451939245684,
                 -311.604520227707);
    // Mode and mean belong to the log model only, so the vector stays empty.
    EXPECT_EQ(r.moda.size(), 0);
}

TEST(EstimateValues, LongleyWithCertifiedCoefficients)
{
    const Eigen::MatrixXd data = LoadTable("longley.txt");
    ValueEstimateInput in;
    in.regressors = data.leftCols(6);
    in.regressorMeans = in.regressors.colwise().mean().transpose();
    in.items.resize(3, 6);
    // An item at the means, whose estimate must be the mean of y, 65317.
    in.items.row(0) = in.regressorMeans.transpose();
    // A row of the data itself, followed by a new point beyond the last observed year.
    in.items.row(1) = in.regressors.row(0);
    in.items.row(2) << 120, 600000, 4000, 2700, 133000, 1963;
    in.coefficients.resize(7);
    // The regressors differ in size by orders of magnitude and are nearly collinear, so the bounds
    // depend heavily on how accurately the leverage is computed.
    in.coefficients << 15.0618722713733, -0.0358191792925910, -2.02022980381683,
        -1.03322686717359, -0.0511041056535807, 1829.15146461355, -3482258.63459582;
    in.dpReg = 304.854073561965;
    Result r;
    ASSERT_EQ(r.Run(in), 1);
    const double expected[3][3] = {
        {65211.5945138116, 65317.0, 65422.4054861884},
        {59780.9458738239, 60055.6599702397, 60330.3740666556},
        {70186.3841377265, 71014.1297290316, 71841.8753203367},
    };
    for (Eigen::Index i = 0; i < 3; ++i) {
        ExpectTriple(r.minimo, r.estimativa, r.maximo, i, expected[i][0], expected[i][1],
                     expected[i][2]);
        const double width = expected[i][2] - expected[i][0];
        EXPECT_NEAR(r.maximo(i) - r.minimo(i), width, 1e-6 * width);
    }
}

// Each refused input is a copy with a single defect, so no refusal can be due to another one.
TEST(EstimateValues, NoResidualDegreeOrMismatchWritesNothing)
{
    ValueEstimateInput in =
        StackLoss({1, 1, 1, 1},
                  {0.715640200485283, 1.29528612438857, -0.152122519148653, -39.919674420124},
                  3.24336391818523);
    Result r;
    // One result serves all three calls; finding this marker intact at the end shows that none of
    // them wrote to it.
    r.estimativa = Eigen::VectorXd::Constant(2, 5.0);

    ValueEstimateInput fourRows = in;
    fourRows.regressors.conservativeResize(4, Eigen::NoChange);  // 4 rows, 4 parameters
    EXPECT_EQ(r.Run(fourRows), 0);
    // Three regressors need four coefficients.
    ValueEstimateInput shortCoefficients = in;
    shortCoefficients.coefficients.conservativeResize(3);
    EXPECT_EQ(r.Run(shortCoefficients), 0);
    // Only the width counts here: Eigen leaves the added column uninitialised, and the input is
    // refused for having more columns than regressors.
    ValueEstimateInput wideItems = in;
    wideItems.items.conservativeResize(Eigen::NoChange, 4);
    EXPECT_EQ(r.Run(wideItems), 0);
    EXPECT_EQ(r.estimativa, Eigen::VectorXd::Constant(2, 5.0));
    EXPECT_EQ(r.minimo.size(), 0);
}

TEST(EstimateValues, IdenticalRegressorsGiveAResultWithoutCrashing)
{
    ValueEstimateInput in =
        StackLoss({1, 1, 1, 1},
                  {0.715640200485283, 1.29528612438857, -0.152122519148653, -39.919674420124},
                  3.24336391818523);
    in.regressors.col(1) = in.regressors.col(0);
    // Keeps the means consistent with the duplicated column, so the singular design is the only
    // irregularity.
    in.regressorMeans(1) = in.regressorMeans(0);
    Result r;
    // A singular design is not refused, unlike a size mismatch: callers get 1 and must check the
    // bounds for finiteness.
    EXPECT_EQ(r.Run(in), 1);
    ASSERT_EQ(r.estimativa.size(), 3);
    // The estimates need only the coefficients; both interval bounds need
    // the inverse of a singular cross-product, so neither is finite (the
    // untransformed dependent variable has no mode or mean bounds).
    ASSERT_EQ(r.minimo.size(), 3);
    ASSERT_EQ(r.maximo.size(), 3);
    for (Eigen::Index i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i);
        EXPECT_TRUE(std::isfinite(r.estimativa(i)));
        EXPECT_FALSE(std::isfinite(r.minimo(i)));
        EXPECT_FALSE(std::isfinite(r.maximo(i)));
    }
}

namespace {

// A calculated stack-loss model whose selected equation 1 is the one of the
// log model (equation 0 holds other numbers).
struct StackLossModel {
    dadoModelo modelo;
    // Regressors and items already transformed by the codes of equation 1, passed beside the
    // record and not stored in it.
    Eigen::MatrixXd regressao, projRegressao;
    Eigen::VectorXd mediaReg;

    StackLossModel()
    {
        const ValueEstimateInput log =
            StackLoss({3, 1, 2, 3},
                      {2.2920090505503, 0.0618751038959285, -3.87915971966761,
                       -7.91114462575274},
                      0.163312395395627);
        regressao = log.regressors;
        mediaReg = log.regressorMeans;
        projRegressao = log.items;
        // A whole record (every table of the two equations), as the record's
        // rules ask of any calculated model; then the Stackloss fit.
        modelo.Initialize(4, 4, 21, 0, 2);
        dadoRL& rl = modelo.m_RL;
        rl.Calculado = 1;
        rl.Nv = 4;
        rl.NvConsid = 4;
        // Must equal the number of rows of the regressor matrix; the guard test below shows a
        // mismatch is refused.
        rl.NdConsid = 21;
        rl.Ne = 2;
        // Zero-based: of the two equations, 1 selects the second, and 2 is already out of range.
        rl.NeSelec = 1;
        // Also zero-based, the fourth variable. It has to be enabled and of type 0 for the
        // estimate to be prepared.
        rl.VarDep = 3;
        modelo.m_Variaveis.Tipo.setZero(4);
        modelo.m_Variaveis.Habilitada.setOnes(4);
        // One row per variable and one column per equation. Equation 0 gets different codes,
        // coefficients and deviation, so reading the wrong column would change the results.
        rl.EQ.setOnes(4, 2);
        rl.EQ.col(1) << 3, 1, 2, 3;
        rl.grau.setOnes(4, 2);
        rl.b.setConstant(4, 2, 0.5);
        // Four rows: three slopes and the intercept, in the order the estimate expects.
        rl.b.col(1) = log.coefficients;
        rl.DPReg.setConstant(2, 1, 9.0);
        rl.DPReg(1, 0) = log.dpReg;
    }
};

}  // namespace

// Goes from the record through PrepareValueEstimate to the estimates, and must reproduce the first
// item of the log model test.
TEST(EstimateValues, SelectedEquationOfTheModelRecord)
{
    StackLossModel m;
    ValueEstimateInput in;
    ASSERT_EQ(PrepareValueEstimate(m.modelo, m.regressao, m.mediaReg, m.projRegressao, in), 1);
    Result r;
    ASSERT_EQ(r.Run(in), 1);
    ExpectTriple(r.minimo, r.estimativa, r.maximo, 0, 18.0611093350867, 20.456687067239,
                 23.1700078883849);
    ExpectTriple(r.modaMinimo, r.moda, r.modaMaximo, 0, 17.5857696536239, 19.9182995887115,
                 22.5602101198857);
}

TEST(EstimateValues, RecordGuardsRefuseWithoutTouchingTheInput)
{
    // Each entry spoils one aspect of an otherwise valid model: its state, its indices, or the
    // size of a table.
    const std::vector<std::function<void(StackLossModel&)>> faults = {
        [](StackLossModel& m) { m.modelo.m_RL.Calculado = 0; },
        [](StackLossModel& m) {  // as many rows as parameters
            // The count and the matrix shrink together, so they still agree and the refusal can
            // only come from having no residual degrees of freedom.
            m.modelo.m_RL.NdConsid = 4;
            m.regressao.conservativeResize(4, Eigen::NoChange);
        },
        [](StackLossModel& m) { m.modelo.m_RL.NeSelec = 2; },
        [](StackLossModel& m) { m.modelo.m_RL.NeSelec = -1; },
        [](StackLossModel& m) { m.modelo.m_Variaveis.Habilitada(3) = 0; },
        [](StackLossModel& m) { m.modelo.m_Variaveis.Tipo(3) = 2; },
        [](StackLossModel& m) { m.modelo.m_RL.VarDep = -1; },
        [](StackLossModel& m) { m.modelo.m_RL.EQ.conservativeResize(3, Eigen::NoChange); },
        [](StackLossModel& m) { m.modelo.m_RL.grau.conservativeResize(Eigen::NoChange, 1); },
        [](StackLossModel& m) { m.modelo.m_RL.b.conservativeResize(3, Eigen::NoChange); },
        [](StackLossModel& m) { m.modelo.m_RL.DPReg.resize(1, 1); },
        [](StackLossModel& m) { m.projRegressao.conservativeResize(Eigen::NoChange, 2); },
        [](StackLossModel& m) { m.regressao.conservativeResize(20, Eigen::NoChange); },
    };
    for (size_t f = 0; f < faults.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "fault " << f);
        // Built afresh for every fault, so that defects do not add up.
        StackLossModel m;
        faults[f](m);
        ValueEstimateInput in;
        // A marker: a refusal must leave the caller's input as it was, with neither this value
        // replaced nor the regressors filled in.
        in.dpReg = 42.0;
        EXPECT_EQ(PrepareValueEstimate(m.modelo, m.regressao, m.mediaReg, m.projRegressao, in), 0);
        EXPECT_EQ(in.dpReg, 42.0);
        EXPECT_EQ(in.regressors.size(), 0);
    }
}
