// Report statistics of the stack-loss model. References: R 4.2, lm() with
// hatvalues() and cooks.distance() on Brownlee's data; the leave-one-out
// refits and the full hat matrix are formed here with Eigen's Householder QR
// and a plain inverse, independently of the program's fit.
#include "StacklossReportModel.h"

#include "core/report/ReportStatistics.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The allowance scales with the expected value: 1e-9 around 38.765 accepts a difference of about
// 3.9e-8. An expected value of zero leaves no allowance at all and so demands exact equality.
void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what;
}

// The size check comes first because the loop indexes both vectors by the expected length. A fatal
// failure in here leaves only this helper; the calling test goes on with its next line.
void ExpectVector(const std::vector<double>& actual, const std::vector<double>& expected,
                  const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        ExpectRelative(actual[i], expected[i], 1e-9, what);
}

// The matrix comes back by value, so the caller keeps its own copy. It has one column for each
// regressor and none for the intercept, which the caller must add before solving.
Eigen::MatrixXd RegressorMatrix(const StacklossReportModel& m)
{
    return m.dados.m_MatrizRegressao;
}

}  // namespace

TEST(ReportStatistics, LinearStackloss)
{
    // Every code is 1 in this fit, so nothing is transformed and the figures in the T vectors are
    // on the same scale as the raw data.
    StacklossReportModel m(StackFit::Linear);
    const ReportStatistics r = ComputeReportStatistics(m.modelo, m.dados);
    ASSERT_EQ(r.status, ReportStatus::Ok);
    // Positions count the enabled numeric variables only. The text variable at table index 2 is
    // passed over, so the dependent at table index 4 has position 3, and Acido at table index 3
    // has position 2.
    EXPECT_EQ(r.PosVarDep, 3);
    ExpectVector(r.Medias, {60.4285714285714, 21.0952380952381, 86.2857142857143}, "Medias");
    ExpectVector(r.MediasT, r.Medias, "MediasT");
    // The regressor vectors leave the dependent out and follow the order Ar, Agua, Acido. Minima
    // and maxima are data values taken as they stand, so they are compared exactly. The disabled
    // row's 999 would show up here as a maximum if that row were counted.
    EXPECT_EQ(r.Minimos, (std::vector<double>{50, 17, 72}));
    EXPECT_EQ(r.Maximos, (std::vector<double>{80, 27, 93}));
    EXPECT_EQ(r.Dicotomico, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(r.EnabledPos, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(r.Codigo, (std::vector<int>{1, 1, 1}));
    // Exact equality is intended: the fixture stores these same literals in b, so the result must
    // hand them on unchanged and not replace them with a fresh fit, which would differ in the last
    // digits.
    EXPECT_EQ(r.Coeficientes,
              (std::vector<double>{0.715640200485283, 1.29528612438857, -0.152122519148653}));
    EXPECT_EQ(r.Intercepto, -39.919674420124);
    EXPECT_EQ(r.DesvioPadrao, 3.24336391818523);

    // The count must hold before front() and back() are called, since both are undefined on an
    // empty vector.
    ASSERT_EQ(r.EstimadosT.size(), 21u);
    ExpectRelative(r.EstimadosT.front(), 38.76536277295997, 1e-9, "first fitted");
    ExpectRelative(r.EstimadosT.back(), 22.23771285908992, 1e-9, "last fitted");
    // The residual is observed minus fitted. Repeating the same subtraction on the same doubles
    // gives the same bits, so no tolerance is needed.
    for (std::size_t i = 0; i < 21; ++i)
        EXPECT_EQ(r.ResiduosT[i], r.ObservadosT[i] - r.EstimadosT[i]);
    EXPECT_EQ(r.ObservadosBrutos.front(), 42.0);
    EXPECT_EQ(r.ObservadosBrutos.back(), 15.0);
    // The trace of a hat matrix equals the number of fitted parameters, here three regressors and
    // the intercept.
    EXPECT_NEAR(std::accumulate(r.Alavanca.begin(), r.Alavanca.end(), 0.0), 4.0, 1e-12);
    ASSERT_EQ(r.DistCook.size(), 21u);
    ExpectRelative(r.DistCook[0], 0.153710372368208, 1e-9, "Cook row 1");
    ExpectRelative(r.DistCook[3], 0.130542041798747, 1e-9, "Cook row 4");
    ExpectRelative(r.DistCook[20], 0.691999916339509, 1e-9, "Cook row 21");

    // Row numbers are zero-based table rows. Index 2 is disabled, so the list runs 0, 1, 3, 4 up
    // to 21, which makes 2 + 19 = 21 entries. An index into the other row vectors must go through
    // this list to reach its table row.
    std::vector<int> rows{0, 1};
    for (int i = 3; i <= 21; ++i)
        rows.push_back(i);
    EXPECT_EQ(r.Linha, rows);
}

TEST(ReportStatistics, LnStackloss)
{
    StacklossReportModel m(StackFit::Ln);
    const ReportStatistics r = ComputeReportStatistics(m.modelo, m.dados);
    ASSERT_EQ(r.status, ReportStatus::Ok);
    // MediasT is the transformation of the mean, not the mean of the transformed values: ln
    // 60.42857 = 4.10146 and 1 / 86.28571 = 0.0115894. Agua has code 1 and keeps its plain mean.
    ExpectVector(r.MediasT, {4.10146202999096, 21.0952380952381, 0.0115894039735099}, "MediasT");
    // The raw means stay those of the linear fit, whatever the transformation codes.
    ExpectVector(r.Medias, {60.4285714285714, 21.0952380952381, 86.2857142857143}, "Medias");
    EXPECT_EQ(r.CodigoDep, 3);
    ExpectRelative(r.EstimadosT[0], 3.75954182159642, 1e-9, "fitted row 1");
    // Observed and fitted values are on the dependent's transformed scale. Row 1 has ln 42 =
    // 3.73767 against a fitted 3.75954, a residual of about -0.0219.
    ExpectRelative(r.ObservadosT[0], std::log(42.0), 1e-15, "observed row 1");
    ExpectRelative(r.DistCook[0], 0.00242282215607014, 1e-9, "Cook row 1");
    ExpectRelative(r.DistCook[3], 0.166340660180171, 1e-9, "Cook row 4");
    // Indices count considered rows: index 16 is the 17th row of the data set, and it lies at
    // table index 17 because the disabled row is skipped.
    ExpectRelative(r.DistCook[16], 0.162197667816589, 1e-9, "Cook row 17");
    ExpectRelative(r.DistCook[20], 0.508364211289370, 1e-9, "Cook row 21");
    // This row pulls hard on the fit: the average hat value is 4 / 21, about 0.19.
    ExpectRelative(r.Alavanca[16], 0.4840354312567534, 1e-9, "hat row 17");
}

// Cook's distance is the shift of every fitted value when the row is left
// out, in units of p s²; the hat values are the diagonal of Z (Z'Z)^-1 Z'.
TEST(ReportStatistics, CookDistanceIsTheLeaveOneOutShift)
{
    StacklossReportModel m(StackFit::Linear);
    const ReportStatistics r = ComputeReportStatistics(m.modelo, m.dados);
    ASSERT_EQ(r.status, ReportStatus::Ok);
    const Eigen::MatrixXd x = RegressorMatrix(m);
    const Eigen::Index n = x.rows();
    Eigen::MatrixXd z(n, x.cols() + 1);
    // The ones go in the first column, so b(0) is the intercept and the regressors follow in the
    // order of the regression matrix. The comma initializer needs the blocks to fill z exactly,
    // hence the extra column above.
    z << Eigen::VectorXd::Ones(n), x;
    // The map reads n doubles without checking the vector's length, so there must be one observed
    // value for each row of the regression matrix. Assigning it to a VectorXd makes a copy.
    const Eigen::VectorXd y = Eigen::Map<const Eigen::VectorXd>(r.ObservadosT.data(), n);
    const Eigen::VectorXd b = z.householderQr().solve(y);
    const Eigen::VectorXd fitted = z * b;
    // The residual standard deviation is the reference value, so the expected shifts do not lean
    // on the program's own. With p = 4 the unit p s² is about 42.08.
    const double s = 3.24336391818523;
    const double p = 4.0;

    // Only a 4 by 4 matrix is inverted; the product is n by n, and just its diagonal is compared
    // below. The inverse exists because the columns of this design are independent.
    const Eigen::MatrixXd hat = z * (z.transpose() * z).inverse() * z.transpose();
    for (Eigen::Index i = 0; i < n; ++i) {
        SCOPED_TRACE(testing::Message() << "considered row " << i + 1);
        EXPECT_NEAR(r.Alavanca[static_cast<std::size_t>(i)], hat(i, i), 1e-12);

        // Each pass refits the model from scratch on the n - 1 remaining rows, so the expected
        // distance owes nothing to the shortcut formula based on residuals and hat values.
        Eigen::MatrixXd zOut(n - 1, z.cols());
        Eigen::VectorXd yOut(n - 1);
        // k walks every row while w moves only when a row is kept. For i = 2, row 3 of z lands in
        // row 2 of zOut.
        for (Eigen::Index k = 0, w = 0; k < n; ++k) {
            if (k == i)
                continue;
            // This copy must come before the next line, which advances w as it stores the
            // observation.
            zOut.row(w) = z.row(k);
            yOut(w++) = y(k);
        }
        const Eigen::VectorXd bOut = zOut.householderQr().solve(yOut);
        // The shift is summed over all n rows, the left-out one included, because the reduced
        // coefficients are applied to the full z.
        const double shift = (fitted - z * bOut).squaredNorm() / (p * s * s);
        EXPECT_NEAR(r.DistCook[static_cast<std::size_t>(i)], shift, 1e-9 * shift);
    }
}

TEST(ReportStatistics, DependentFirstGivesTheSameFigures)
{
    // The same data and fit are built twice, with the dependent last and then first in the table.
    // Only the positions may differ: every figure has to follow its variable, not its column.
    for (const StackFit fit : {StackFit::Linear, StackFit::Ln}) {
        StacklossReportModel last(fit);
        StacklossReportModel first(fit, true);
        const ReportStatistics a = ComputeReportStatistics(last.modelo, last.dados);
        const ReportStatistics b = ComputeReportStatistics(first.modelo, first.dados);
        ASSERT_EQ(b.status, ReportStatus::Ok);
        EXPECT_EQ(b.PosVarDep, 0);
        // With the dependent at position 0 each regressor moves up by one, from {0, 1, 2} to {1,
        // 2, 3}, while the order of the regressors stays the same.
        EXPECT_EQ(b.EnabledPos, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(b.Medias, a.Medias);
        EXPECT_EQ(b.MediasT, a.MediasT);
        EXPECT_EQ(b.Minimos, a.Minimos);
        EXPECT_EQ(b.Maximos, a.Maximos);
        EXPECT_EQ(b.Codigo, a.Codigo);
        EXPECT_EQ(b.Coeficientes, a.Coeficientes);
        EXPECT_EQ(b.CodigoDep, a.CodigoDep);
        EXPECT_EQ(b.EstimadosT, a.EstimadosT);
        // These two vectors may differ by a relative 1e-9, whereas the ones above must agree to
        // the last bit.
        ExpectVector(b.DistCook, a.DistCook, "DistCook");
        ExpectVector(b.Alavanca, a.Alavanca, "Alavanca");
    }
}

// Eight rows: y, a 0/1 regressor with code 3, a constant one (5), one with
// code 0 and exponent 0.5 whose mean is 16, and one with code 3 whose mean
// is e.
TEST(ReportStatistics, DichotomousAndTransformedTypicalValues)
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    // Five variables, all of them numeric, and eight rows.
    modelo.Initialize(5, 5, 8, 0, 1);
    dadoRL& rl = modelo.m_RL;
    rl.VarDep = 0;
    dados.SetModelo(&modelo, true, false);
    const double e = std::exp(1.0);
    // Each inner list is one regressor down the eight rows. The third sums to 128, a mean of 16,
    // and in the fourth the offsets from e cancel out.
    const double columns[4][8] = {{0, 1, 0, 1, 1, 0, 0, 1},
                                  {5, 5, 5, 5, 5, 5, 5, 5},
                                  {12, 20, 14, 18, 16, 16, 10, 22},
                                  {e - 1, e + 1, e, e, e - 0.5, e + 0.5, e, e}};
    for (int r = 0; r < 8; ++r) {
        Eigen::VectorXd& values = dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores;
        values(0) = 10.0 + r * r;
        // Value 0 belongs to the dependent, so regressor j is stored at j + 1.
        for (int j = 0; j < 4; ++j)
            values(j + 1) = columns[j][r];
    }
    // Codes and exponents are placed by enabled position, the dependent first. The exponent 0.5 on
    // the next line stands at the position with code 0, the one code that uses it.
    rl.EQ.col(0) << 1, 3, 3, 0, 3;
    rl.grau.col(0) << 1, 1, 1, 0.5, 1;
    // The four regressor coefficients come first and the intercept, 5, last, wherever the
    // dependent stands.
    rl.b.col(0) << 1, 2, 3, 4, 5;
    // A model whose flag is 0 is refused as not calculated, and no figures would come back to
    // check.
    rl.Calculado = 1;

    const ReportStatistics r = ComputeReportStatistics(modelo, dados);
    ASSERT_EQ(r.status, ReportStatus::Ok);
    // A column with a single value counts as dichotomous too, not just the one holding 0 and 1.
    EXPECT_EQ(r.Dicotomico, (std::vector<int>{1, 1, 0, 0}));
    // The arithmetic mean would be 4 / 8 = 0.5, a value a 0/1 variable cannot take, so the minimum
    // stands in as its typical value.
    EXPECT_EQ(r.Medias[0], 0.0);
    EXPECT_EQ(r.MediasT[0], 0.0);  // its minimum, not ln 0
    EXPECT_EQ(r.Minimos[0], 0.0);
    EXPECT_EQ(r.Maximos[0], 1.0);
    // Dichotomous columns skip the transformation: with code 3 this would otherwise be ln 5, about
    // 1.609.
    EXPECT_EQ(r.MediasT[1], 5.0);
    // Code 0 raises the mean to the stored exponent: 16 to the power 0.5 is 4.
    EXPECT_DOUBLE_EQ(r.MediasT[2], 4.0);
    EXPECT_NEAR(r.MediasT[3], 1.0, 1e-15);
    // The constant column makes the design singular: no hat values.
    EXPECT_TRUE(std::isnan(r.Alavanca[0]));
    EXPECT_TRUE(std::isnan(r.DistCook[0]));
}

TEST(ReportStatistics, IdenticalRegressorsStayOkWithoutLeverages)
{
    StacklossReportModel m(StackFit::Linear);
    // Two equal columns make Z'Z singular, so neither hat values nor Cook's distances exist. The
    // fitted values need only the stored coefficients and remain finite, which is why the status
    // stays Ok.
    for (auto& linha : m.dados.m_Linhas)
        linha->m_Valores(1) = linha->m_Valores(0);  // Agua = Ar
    ReportStatistics r;
    ASSERT_NO_THROW(r = ComputeReportStatistics(m.modelo, m.dados));
    ASSERT_EQ(r.status, ReportStatus::Ok);
    ASSERT_EQ(r.Alavanca.size(), 21u);
    // The vectors keep one entry for each row and mark the absent figures with NaN, so code that
    // reads them by row needs no special case for their length.
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_TRUE(std::isnan(r.Alavanca[i]));
        EXPECT_TRUE(std::isnan(r.DistCook[i]));
        EXPECT_TRUE(std::isfinite(r.EstimadosT[i]));
    }
}

TEST(ReportStatistics, RefusesWhatItCannotCompute)
{
    // Each case damages a sound model in one way and names the status that must come back.
    struct Case {
        const char* what;
        std::function<void(StacklossReportModel&)> spoil;
        ReportStatus status;
    };
    const Case cases[] = {
        {"no dependent variable", [](StacklossReportModel& m) { m.modelo.m_RL.VarDep = -1; },
         ReportStatus::NoDependent},
        {"dependent disabled",
         [](StacklossReportModel& m) {
             // The variable count goes down together with the dependent, so it still matches the
             // three numeric variables left enabled and the missing dependent is the only thing
             // wrong.
             m.modelo.m_Variaveis.Habilitada(4) = 0;
             m.modelo.m_RL.NvConsid = 3;
         },
         ReportStatus::NoDependent},
        {"every row disabled",
         [](StacklossReportModel& m) {
             for (unsigned r = 0; r < 22; ++r)
                 m.dados.DisableRow(r);
         },
         ReportStatus::NoRows},
        {"NeSelec = Ne", [](StacklossReportModel& m) { m.modelo.m_RL.NeSelec = m.modelo.m_RL.Ne; },
         ReportStatus::Inconsistent},
        {"b short of a row",
         [](StacklossReportModel& m) { m.modelo.m_RL.b.conservativeResize(3, Eigen::NoChange); },
         ReportStatus::Inconsistent},
        {"t without the column",
         [](StacklossReportModel& m) { m.modelo.m_RL.t.resize(4, 0); }, ReportStatus::Inconsistent},
        {"NvConsid one too many", [](StacklossReportModel& m) { m.modelo.m_RL.NvConsid = 5; },
         ReportStatus::Inconsistent},
        {"not calculated", [](StacklossReportModel& m) { m.modelo.m_RL.Calculado = 0; },
         ReportStatus::NotCalculated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model is built anew for each case, since the damage done by one would carry over
        // into the next.
        StacklossReportModel m(StackFit::Linear);
        c.spoil(m);
        // The quick check and the full computation must give the same answer, so a caller may ask
        // CanReport first and rely on it.
        EXPECT_EQ(CanReport(m.modelo, m.dados), c.status);
        const ReportStatistics r = ComputeReportStatistics(m.modelo, m.dados);
        EXPECT_EQ(r.status, c.status);
        // A refusal leaves the vectors empty, with no partly filled figures that could be taken
        // for results.
        EXPECT_TRUE(r.Medias.empty() && r.MediasT.empty() && r.Minimos.empty() &&
                    r.Maximos.empty() && r.Coeficientes.empty() && r.Dicotomico.empty());
        EXPECT_TRUE(r.ObservadosT.empty() && r.EstimadosT.empty() && r.ResiduosT.empty() &&
                    r.Alavanca.empty() && r.DistCook.empty() && r.Linha.empty());
    }
    // The undamaged model has to pass, otherwise a check that refused everything would satisfy
    // part of the cases above.
    StacklossReportModel sound(StackFit::Ln);
    EXPECT_EQ(CanReport(sound.modelo, sound.dados), ReportStatus::Ok);
}
