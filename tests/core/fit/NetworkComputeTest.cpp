// What the network pages compute, against values worked out from the
// networks' formula (NetworkReference.h) in R and by hand:
//   reference point: A mean 177/6 = 29.5 -> 0.2 + 0.6 (29.5 - 10)/40 = 0.4925,
//   D two-valued -> its minimum 0 -> 0.2; raised A: 29.5 + 0.1 * 40 = 33.5,
//   raised D: its maximum 1.
#include "NetworkReference.h"

#include "core/model/NumberText.h"
#include "core/fit/NetworkEffects.h"
#include "core/fit/NetworkResiduals.h"
#include "core/fit/NetworkWeightsText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

using network_reference::RecordingEvaluator;

// The tolerance is relative, so estimates in the hundreds and inputs below 1 are held to about the
// same number of digits.
void ExpectRel(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, 1e-12 * std::abs(expected)) << "expected " << expected;
}

// The lambda keeps a reference to the evaluator, which must outlive the options, and its calls are
// recorded in the test's own object. The bagged flag is copied, so it has to be set on the
// evaluator before this call.
NetworkEffectsOptions Inputs(RecordingEvaluator& evaluator)
{
    NetworkEffectsOptions o;
    // The second mean, 0.5, isn't a value a 0/1 input can take. The tests expect the minimum in
    // its place.
    o.means = Eigen::Vector2d(29.5, 0.5);
    o.minima = Eigen::Vector2d(10.0, 0.0);
    o.maxima = Eigen::Vector2d(50.0, 1.0);
    // Element by element: GCC 12 at -O3 misreads a fixed Vector2i copied into
    // a dynamic vector as a read past its end (-Warray-bounds).
    o.twoValued.resize(2);
    o.twoValued << 0, 1;
    o.bagged = evaluator.bagged;
    o.evaluate = [&evaluator](const Eigen::MatrixXd& X, Eigen::MatrixXd& Y) { return evaluator(X, Y); };
    return o;
}

struct EffectsCase {
    bool bagged;
    double estimate, elastA, elastD;  // elasticities in %
    double curveA[3], curveD[3];      // points 0, 20, 40
};

// The first point of curve D repeats the estimate, because D's reference is its minimum and the
// curve starts there with A at its mean.
const EffectsCase kEffects[] = {
    {false, 536.0575735130948, 4.362273096325513, -34.68382300377682,
     {397.1392836139943, 539.0750154528812, 638.7587684305645},
     {536.0575735130948, 446.7975991189502, 350.13231351747214}},
    // Plain means of the two networks' estimates.
    {true, 534.214282114471, 3.1924398542532497, -28.88895058357909,
     {428.6816691884899, 536.4294391304938, 606.7134472815519},
     {534.214282114471, 461.5225565261242, 379.88538214399966}},
};

TEST(NetworkEffects, SingleAndBaggedAgainstTheFormula)
{
    for (const EffectsCase& c : kEffects) {
        SCOPED_TRACE(c.bagged ? "bagged" : "single");
        RecordingEvaluator evaluator;
        evaluator.bagged = c.bagged;
        const NetworkEffects e = ComputeNetworkEffects(Inputs(evaluator));
        ASSERT_TRUE(e.Ok());
        ExpectRel(e.m_EntradaMedia(0), 0.4925);
        ExpectRel(e.m_EntradaMedia(1), 0.2);
        // The reported reference in original units shows the substitution too: 0.0 for D and not
        // the mean 0.5 that was passed in.
        EXPECT_EQ(e.m_Media, Eigen::Vector2d(29.5, 0.0));
        ExpectRel(e.m_EstimativaMedia, c.estimate);
        // Elasticities are returned as fractions, while the table is in percent.
        ExpectRel(e.m_Elasticidade(0) * 100.0, c.elastA);
        ExpectRel(e.m_Elasticidade(1) * 100.0, c.elastD);
        ASSERT_EQ(e.m_Curvas.size(), 2u);
        // Start, middle and end of the 41 points. For A they are 10, 30 and 50, or 0.2, 0.5 and
        // 0.8 in network units. In each point item 0 is the estimate and item 1 the abscissa.
        const int points[3] = {0, 20, 40};
        for (int i = 0; i < 3; ++i) {
            ExpectRel(e.m_Curvas[0][static_cast<std::size_t>(points[i])][0], c.curveA[i]);
            ExpectRel(e.m_Curvas[1][static_cast<std::size_t>(points[i])][0], c.curveD[i]);
        }
        // The curve's abscissae on the network scale: 0.2 + 0.015000000000000003 j.
        EXPECT_EQ(e.m_Curvas[0][40][1], 0.2 + 0.015000000000000003 * 40);
        EXPECT_EQ(e.m_Curvas[1][1][1], 0.2 + 0.015000000000000003);
        // Reference, the raised points together, one call per curve.
        EXPECT_EQ(evaluator.rows, (std::vector<Eigen::Index>{2, 2, 2, 2}));
        EXPECT_EQ(evaluator.cols, (std::vector<Eigen::Index>{1, 2, 41, 41}));
    }
}

TEST(NetworkEffects, AFailedOrMisshapenEvaluationKeepsNothing)
{
    // The four values cover the four calls in order: reference, raised points and two curves.
    // Evaluation stops at the first failure, hence failAt + 1 recorded calls, and results already
    // obtained from earlier calls are dropped.
    for (int failAt = 0; failAt < 4; ++failAt) {
        SCOPED_TRACE(failAt);
        RecordingEvaluator evaluator;
        evaluator.failAt = failAt;
        const NetworkEffects e = ComputeNetworkEffects(Inputs(evaluator));
        EXPECT_EQ(e.status, NetworkEffectsStatus::EvaluationFailed);
        EXPECT_EQ(e.Count(), 0);
        EXPECT_TRUE(e.m_Curvas.empty());
        EXPECT_EQ(e.m_Elasticidade.size(), 0);
        EXPECT_EQ(evaluator.rows.size(), static_cast<std::size_t>(failAt + 1));
    }
    // Two rows for a single network: not an answer to the question asked.
    RecordingEvaluator twoRows;
    twoRows.bagged = true;
    NetworkEffectsOptions o = Inputs(twoRows);
    // Changed only after Inputs copied the flag, so the evaluator still answers for two networks
    // while the options announce one.
    o.bagged = false;
    EXPECT_EQ(ComputeNetworkEffects(o).status, NetworkEffectsStatus::EvaluationFailed);

    RecordingEvaluator unused;
    NetworkEffectsOptions none = Inputs(unused);
    // One flag for two inputs. Only the size matters here, as the elements aren't set.
    none.twoValued = Eigen::VectorXi(1);
    EXPECT_EQ(ComputeNetworkEffects(none).status, NetworkEffectsStatus::Inconsistent);
    // Rebuilt so that the missing evaluator is the only thing wrong in the second case.
    none = Inputs(unused);
    none.evaluate = nullptr;
    EXPECT_EQ(ComputeNetworkEffects(none).status, NetworkEffectsStatus::Inconsistent);
    // Both inconsistencies are found before the network is asked for anything.
    EXPECT_TRUE(unused.rows.empty());
}

TEST(NetworkEffects, AnEstimateOfZeroAtTheReferenceLeavesNoFiniteElasticity)
{
    NetworkEffectsOptions o;
    o.means = Eigen::Vector2d(29.5, 0.5);
    o.minima = Eigen::Vector2d(10.0, 0.0);
    o.maxima = Eigen::Vector2d(50.0, 1.0);
    // Element by element: GCC 12 at -O3 misreads a fixed Vector2i copied into
    // a dynamic vector as a read past its end (-Warray-bounds).
    o.twoValued.resize(2);
    o.twoValued << 0, 1;
    // N(u) = u_0 - 0.4925: zero at the reference.
    o.evaluate = [](const Eigen::MatrixXd& X, Eigen::MatrixXd& Y) {
        // Converting 29.5 with the same function as the reference point makes the difference
        // exactly 0, where a typed 0.4925 could leave a rounding error. Raising A gives 0.5525 -
        // 0.4925 = 0.06 over an estimate of 0, and raising D changes nothing, 0 / 0. Neither is
        // finite, yet the status is Ok.
        Y = (X.row(0).array() - ToNetworkUnits(29.5, 10.0, 50.0)).matrix();
        return true;
    };
    const NetworkEffects e = ComputeNetworkEffects(o);
    ASSERT_TRUE(e.Ok());
    EXPECT_EQ(e.m_EstimativaMedia, 0.0);
    EXPECT_FALSE(std::isfinite(e.m_Elasticidade(0)));
    EXPECT_FALSE(std::isfinite(e.m_Elasticidade(1)));
}

// Estimates of the six rows from the formula (R): Y = 120, 205, 240, 330,
// 395, 410; mean 1700/6 = 283.333...
const Eigen::VectorXd kObserved = (Eigen::VectorXd(6) << 120, 205, 240, 330, 395, 410).finished();
// The first and last estimates equal the two ends of the single network's curve for A, which ties
// this table to the one for the effects.
const Eigen::VectorXd kEstimates = (Eigen::VectorXd(6) << 397.1392836139943, 257.828331867687, 507.6693951027398,
                                    376.08436506553574, 431.2776649253849, 638.7587684305645)
                                       .finished();

TEST(NetworkResiduals, SumsDeviationAndRowShares)
{
    const LinearResiduals r = NetworkResiduals(kObserved, kEstimates, 3);
    ASSERT_TRUE(r.Ok());
    ExpectRel(r.m_VarResidualEstimativa, 207014.33205446778);
    ExpectRel(r.m_DPEstimativa, 262.6876041070253);  // sqrt(SSE / (6 - 3))
    ExpectRel(r.m_MediaEstimativa, 1700.0 / 6.0);
    // SST = 65383.333...: row 1's (120 - 283.33)^2 = 26677.78 is 40.80 % of it.
    const NetworkResidualRow row = NetworkResidualRowValues(r, 0);
    ExpectRel(row[2], 120.0 - 397.1392836139943);
    ExpectRel(row[3], (120.0 - 397.1392836139943) * 100.0 / 120.0);
    ExpectRel(row[4], -1.0550146991370057);
    EXPECT_NEAR(row[5], 40.80210723086073, 1e-10);
    EXPECT_NEAR(row[6], 37.10186717983822, 1e-10);
    EXPECT_NEAR(row[7], 35.39366748588766, 1e-10);
    EXPECT_TRUE(std::isnan(NetworkResidualRowValues(r, 6)[0]));

    // Rows 2 and 5 left out: sqrt(SSE of rows 1, 3, 4, 6 / (4 - 3)).
    const Eigen::Vector4d o4(120, 240, 330, 410);
    const Eigen::Vector4d e4(kEstimates(0), kEstimates(2), kEstimates(3), kEstimates(5));
    ExpectRel(NetworkResiduals(o4, e4, 3).m_DPEstimativa, 450.45247300254306);
}

TEST(NetworkResiduals, NoDegreeOfFreedomAndAPerfectFit)
{
    // n = p: the divisor is 0, no deviation exists.
    const LinearResiduals none = NetworkResiduals(kObserved.head(3), kEstimates.head(3), 3);
    ASSERT_TRUE(none.Ok());
    EXPECT_TRUE(std::isnan(none.m_DPEstimativa));
    EXPECT_TRUE(std::isnan(NetworkResidualRowValues(none, 0)[4]));
    EXPECT_TRUE(std::isnan(NetworkResiduals(kObserved.head(2), kEstimates.head(2), 3).m_DPEstimativa));
    // Every residual 0: the deviation divides as 1.
    EXPECT_EQ(NetworkResiduals(kObserved, kObserved, 3).m_DPEstimativa, 1.0);
    // Vectors of different length and empty ones are refused through the status.
    EXPECT_FALSE(NetworkResiduals(kObserved, kEstimates.head(5), 3).Ok());
    EXPECT_FALSE(NetworkResiduals(Eigen::VectorXd(), Eigen::VectorXd(), 3).Ok());
}

// Five decimals, a tab after each number including the last of a row, and a lone line feed after
// each block. The mix of line endings is part of the expected text.
const std::wstring kSingleDot =
    L"W1 - Neurônios da camada intermediária\r\n\r\n1.20000\t-0.40000\t0.30000\t\r\n-0.70000\t0.90000\t-0.20000\t"
    L"\r\n\nW2 - Neurônios da camada de saída\r\n\r\n0.80000\t-0.50000\t0.35000\t\r\n\n";

void ExpectTexts()
{
    using namespace network_reference;
    // An index of -1 leaves the network number out of the headings, while 1 adds "(Rede 1)" to
    // both.
    EXPECT_EQ(NetworkWeightsText(W1(), W2(), -1, L"."), kSingleDot);
    const std::wstring comma = NetworkWeightsText(W1(), W2(), -1, L",");
    EXPECT_NE(comma.find(L"\r\n1,20000\t-0,40000\t0,30000\t\r\n"), std::wstring::npos);
    const std::wstring second = NetworkWeightsText(W1b(), W2b(), 1, L",");
    // rfind with start position 0 can only match at the beginning, so this checks that the text
    // starts with the heading.
    EXPECT_EQ(second.rfind(L"W1 - Neurônios da camada intermediária (Rede 1)\r\n\r\n0,50000\t0,20000\t-0,10000\t\r\n", 0),
              0u);
    EXPECT_NE(second.find(L"W2 - Neurônios da camada de saída (Rede 1)\r\n\r\n-0,30000\t0,90000\t0,50000\t\r\n\n"),
              std::wstring::npos);
}

TEST(NetworkWeightsText, ExactTextInBothDecimalsAndUnderThePortugueseLocale)
{
    ExpectTexts();
    Eigen::MatrixXd bad = network_reference::W2();
    // One NaN weight must print as a word in its own column without disturbing its neighbours.
    bad(0, 1) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(NetworkWeightsText(network_reference::W1(), bad, -1, L".").find(L"\r\n0.80000\tErro\t0.35000\t"),
              std::wstring::npos);

    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell the name in two ways. A failed setlocale changes nothing, so skipping here
    // needs no restoring.
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") && !std::setlocale(LC_NUMERIC, "pt_BR.utf8"))
        GTEST_SKIP() << "pt_BR.UTF-8 is not generated on this machine (scripts/setup does)";
    // The same texts are expected under a locale with a decimal comma, so the separator must come
    // from the argument and not from the C library's formatting.
    ExpectTexts();
    // The locale belongs to the whole process and would otherwise carry over into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
