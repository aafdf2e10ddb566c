// The fast search and the plain reference give the same fits in the same
// order and the same written equations, bit for bit, for any thread count.
#include "ReferenceSearch.h"
#include "SearchTestSupport.h"
#include "core/qdlCalcular/FitLR.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace searchtest;

namespace {

// 40 positive rows: 6 regressors (x3 a 0/1 dummy) and the dependent.
Eigen::MatrixXd RandomModel(int regressors)
{
    // A fixed seed, so that a failure can be repeated with the same data.
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> u(0.5, 20.0);
    Eigen::MatrixXd d(40, regressors + 1);
    for (int i = 0; i < 40; ++i) {
        double y = 5.0;
        for (int j = 0; j < regressors; ++j) {
            // The dummy takes its value straight from the generator; it is the third regressor in
            // both variants, and the last one when there are three.
            d(i, j) = (j == 2) ? static_cast<double>(rng() % 2) : u(rng);
            // Adding 1 keeps the logarithm finite where the dummy is 0: it then adds log(1) = 0.
            y += (j + 1) * 0.3 * std::log(d(i, j) + 1.0);
        }
        // The factor lies between 1.025 and 2, so the dependent stays positive and can take the
        // transformations.
        d(i, regressors) = y * (1.0 + 0.05 * u(rng));
    }
    return d;
}

// Compares shape first, then the raw bytes. Unlike ==, this accepts two NaN of the same bits and
// tells 0.0 from -0.0. The size test keeps memcmp away from the data pointer of an empty matrix,
// which may be null.
template <typename M>
bool Same(const M& a, const M& b)
{
    return a.rows() == b.rows() && a.cols() == b.cols() &&
           (a.size() == 0 ||
            std::memcmp(a.data(), b.data(), sizeof(typename M::Scalar) * a.size()) == 0);
}

// Goes through the counts and marks, the integer arrays and then the double arrays of both m_RL.
// The checks are EXPECT, so one run reports each array that differs and not just the first.
void ExpectSameResults(const dadoModelo& a, const dadoModelo& b)
{
    const dadoRL& x = a.m_RL;
    const dadoRL& y = b.m_RL;
    EXPECT_EQ(x.Ne, y.Ne);
    EXPECT_EQ(x.NeSelec, y.NeSelec);
    EXPECT_EQ(x.VarDep, y.VarDep);
    EXPECT_EQ(x.Calculado, y.Calculado);
    EXPECT_TRUE(Same(x.EQ, y.EQ));
    EXPECT_TRUE(Same(x.nOutliers, y.nOutliers));
    for (Eigen::MatrixXd dadoRL::*m :
         {&dadoRL::Normalidade, &dadoRL::t, &dadoRL::b, &dadoRL::stdt, &dadoRL::DW,
          &dadoRL::grau, &dadoRL::crescReg, &dadoRL::crescEst, &dadoRL::SQRes, &dadoRL::SQTot,
          &dadoRL::EstatEq3, &dadoRL::EstatEq4, &dadoRL::FCalc, &dadoRL::CorrReg,
          &dadoRL::EstatEq7, &dadoRL::DPReg, &dadoRL::ProbF, &dadoRL::EstatEq10,
          &dadoRL::EstatEq11, &dadoRL::EstatEq12, &dadoRL::EstatEq13, &dadoRL::EstatEq14,
          &dadoRL::CorrEst, &dadoRL::EstatEq16, &dadoRL::DPEst}) {
        EXPECT_TRUE(Same(x.*m, y.*m));
    }
}

}  // namespace

TEST(Identity, FastSearchMatchesTheReferenceBitForBit)
{
    struct Variant {
        int regressors;
        int lastCode;
    };
    for (const Variant v : {Variant{6, 3}, Variant{3, 7}}) {
        const Eigen::MatrixXd data = RandomModel(v.regressors);
        for (int metodo : {1, 2}) {
            for (bool seleMod : {false, true}) {
                // With method 1, six regressors leave five searched positions, as x2 is set and x3
                // is a dummy: 3^5 = 243 fits, of which 50 cuts the list and 10000 keeps all. Three
                // regressors over codes 1-7 leave two, 7^2 = 49 fits, and neither limit cuts.
                for (int ne : {50, 10000}) {
                    SCOPED_TRACE(testing::Message()
                                 << v.regressors << " regressors, codes 1-" << v.lastCode
                                 << ", Metodo " << metodo << ", SeleMod " << seleMod << ", "
                                 << ne << " kept");
                    Options o;
                    o.metodo = metodo;
                    o.lastCode = v.lastCode;
                    o.seleMod = seleMod;
                    o.neModelos = ne;
                    o.transformacaoRL.assign(static_cast<size_t>(v.regressors + 1), 0);
                    // Index 1 is x2, held at code 3, so set positions are compared along with
                    // searched ones.
                    o.transformacaoRL[1] = 3;
                    // The reference runs once per set of options and serves all four thread
                    // counts.
                    auto reference = MakeModel(data, o);
                    RecordingUi referenceUi;
                    ASSERT_EQ(ReferenceSearch::Run(reference->model, reference->data,
                                                   referenceUi),
                              FitLR::Outcome::Done);
                    for (int threads : {1, 2, 4, 8}) {
                        SCOPED_TRACE(testing::Message() << threads << " threads");
                        // A new model for each run, because Run writes its results into the model
                        // and a second run would start from them.
                        auto fast = MakeModel(data, o);
                        RecordingUi fastUi;
                        FitLR search(fast->model, fast->data);
                        ASSERT_EQ(search.Run(fast->model, fastUi, threads),
                                  FitLR::Outcome::Done);
                        // The recorded order of fits must not depend on how the threads share the
                        // work.
                        EXPECT_EQ(fastUi.sequence, referenceUi.sequence);
                        EXPECT_EQ(fastUi.scores.size(), referenceUi.scores.size());
                        // Compared as bytes, so equal NaN scores pass. The size check above does
                        // not stop the test, hence the smaller of the two sizes, which keeps
                        // memcmp within both arrays.
                        EXPECT_EQ(std::memcmp(fastUi.scores.data(), referenceUi.scores.data(),
                                              sizeof(double) * std::min(fastUi.scores.size(),
                                                                        referenceUi.scores.size())),
                                  0);
                        EXPECT_EQ(fastUi.bests, referenceUi.bests);
                        ExpectSameResults(fast->model, reference->model);
                    }
                }
            }
        }
    }
}
