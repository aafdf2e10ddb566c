// The kept list holds exactly the best equations of all fits, in ranking order.
#include "ReferenceSearch.h"
#include "SearchTestSupport.h"
#include "core/qdlCalcular/FitLR.h"
#include "core/qdlCalcular/dadoCandidato.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace searchtest;

// The expected list is worked out by brute force: the reference search keeps all fits and its
// recorder gives the score and code string of each, which are ranked here with CompareCandidates.
// FitLR then runs on the same data with room for seven, on four threads, and must write those
// seven in that order. A second test covers a tie at the edge of a list of one.
TEST(Keep, SevenBestOfAllFitsInRankingOrder)
{
    // 2,187 fits: six free positions over codes 1-3 (3^7 with the dependent).
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(1.0, 9.0);
    Eigen::MatrixXd d(30, 7);
    for (int i = 0; i < 30; ++i) {
        double y = 2.0;
        for (int j = 0; j < 6; ++j) {
            d(i, j) = u(rng);
            y += 0.4 * d(i, j);
        }
        d(i, 6) = y + u(rng);
    }
    Options all;
    all.neModelos = 10000;
    auto everything = MakeModel(d, all);
    RecordingUi allUi;
    ASSERT_EQ(ReferenceSearch::Run(everything->model, everything->data, allUi),
              FitLR::Outcome::Done);
    ASSERT_EQ(allUi.sequence.size(), 2187u);
    ASSERT_EQ(everything->model.m_RL.Ne, 2187);

    // Brute force: every fit with its score, ranked by CompareCandidates.
    std::vector<dadoCandidato> fits(allUi.sequence.size());
    std::vector<const dadoCandidato*> order;
    for (size_t i = 0; i < fits.size(); ++i) {
        fits[i].escore = allUi.scores[i];
        // The fit's index doubles as its ordem, so after sorting it leads back to the code string
        // in allUi.sequence.
        fits[i].ordem = static_cast<std::int64_t>(i);
        order.push_back(&fits[i]);
    }
    std::sort(order.begin(), order.end(), CompareCandidates);

    Options seven = all;
    seven.neModelos = 7;
    auto m = MakeModel(d, seven);
    RecordingUi ui;
    FitLR search(m->model, m->data);
    ASSERT_EQ(search.Run(m->model, ui, 4), FitLR::Outcome::Done);
    ASSERT_EQ(m->model.m_RL.Ne, 7);
    for (int eq = 0; eq < 7; ++eq) {
        const std::string& expected = allUi.sequence[static_cast<size_t>(order[static_cast<size_t>(eq)]->ordem)];
        std::string codes;
        for (int j = 0; j < 7; ++j) {
            // Builds the recorder's form of a combination, one digit per position, such as
            // 1231123. It works because codes are single digits.
            codes += static_cast<char>('0' + m->model.m_RL.EQ(j, eq));
        }
        EXPECT_EQ(codes, expected) << "equation " << eq;
        // Stored from the QR refit: the fast score to rounding.
        const double fast = order[static_cast<size_t>(eq)]->escore;
        EXPECT_NEAR(m->model.m_RL.CorrReg(eq), fast, 1e-12 * fast);
    }
}

TEST(Keep, AnEqualScoreDoesNotReplaceTheFirstOne)
{
    // With x1 set to 3, method 2 fits (3, 2, 3) twice, as sixth and as twelfth fit, with equal
    // scores. The list has one place, so the record kept must carry ordem 5, counted from 0, and
    // not 11.
    Options o;
    o.metodo = 2;
    o.neModelos = 1;
    o.transformacaoRL = {3, 0, 0};
    auto m = MakeModel(Synthetic(), o);
    RecordingUi ui;
    FitLR search(m->model, m->data);
    ASSERT_EQ(search.Search(ui, 1), FitLR::Outcome::Done);
    ASSERT_EQ(search.Candidates().size(), 1u);
    EXPECT_EQ(search.Candidates()[0]->ordem, 5);
    EXPECT_EQ(search.Candidates()[0]->EQ(1), 2);
}
