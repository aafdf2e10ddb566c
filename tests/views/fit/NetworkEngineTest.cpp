// The network pages' figures through the document's default evaluation:
// the landed evaluation functions and the built engine library, on the
// model of NetworkModel.h, against the same R references as the pages'
// tests (the formula of compute/NetworkReference.h).
#include "NetworkModel.h"

#include "document/CAmeldoDoc.h"
#include "support/document/DocumentTestHarness.h"
#include "views/fit/NetworkPages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tolerance scales with the expected value: about 5e-10 for 536.06. An expected value of 0
// would leave no tolerance and demand equality.
void ExpectEngineRel(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, 1e-12 * std::abs(expected)) << "expected " << expected;
}

TEST(NetworkPagesEngine, TheDefaultEvaluationGivesTheFormulasFigures)
{
    DocumentTestHarness h;
    // Set before the first evaluation, which needs the folder to find the engine library.
    h.doc->Services().libraryFolder = QStringLiteral(ALDRNA_FOLDER);
    FillNetworkModel(h.doc->m_Modelo, h.doc->m_Dados);

    Eigen::VectorXd observed, estimates;
    ASSERT_TRUE(EvaluateConsideredRows(*h.doc, observed, estimates));
    const double reference[6] = {397.1392836139943, 257.828331867687,   507.6693951027398,
                                 376.08436506553574, 431.2776649253849, 638.7587684305645};
    ASSERT_EQ(estimates.size(), 6);
    for (int k = 0; k < 6; ++k)
        ExpectEngineRel(estimates(k), reference[k]);

    struct Case {
        bool bagged;
        double estimate, elastA, elastD, curveA40;
    };
    // The last curve point for A on the single network equals the sixth row's estimate, because
    // that row has A = 50 and D = 0: the curve holds D at 0, not at its mean of 0.5.
    const Case cases[] = {{false, 536.0575735130948, 4.362273096325513, -34.68382300377682, 638.7587684305645},
                          {true, 534.214282114471, 3.1924398542532497, -28.88895058357909, 606.7134472815519}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bagged ? "bagged" : "single");
        // An ASSERT leaves the whole test, so a failure in the single case also skips the bagged
        // one.
        ASSERT_EQ(h.doc->m_Dados.BuildDataMatrix(), 1);
        ASSERT_TRUE(NetworkShapesFit(h.doc->m_Modelo, h.doc->m_Dados, c.bagged));
        NetworkEffectsOptions o;
        ASSERT_TRUE(NetworkInputStatistics(h.doc->m_Modelo, h.doc->m_Dados, o));
        // The same flag picks the evaluator and tells the computation which output to expect, so
        // both must be set from c.bagged.
        o.evaluate = DocumentNetworkEvaluator(*h.doc, c.bagged);
        o.bagged = c.bagged;
        const NetworkEffects e = ComputeNetworkEffects(o);
        ASSERT_TRUE(e.Ok());
        ExpectEngineRel(e.m_EstimativaMedia, c.estimate);
        // The elasticities are stored as fractions and the references are percentages.
        ExpectEngineRel(e.m_Elasticidade(0) * 100.0, c.elastA);
        ExpectEngineRel(e.m_Elasticidade(1) * 100.0, c.elastD);
        ExpectEngineRel(e.m_Curvas[0][40][0], c.curveA40);
    }
}

}  // namespace
