// The order of the fits of both methods, the planned count and the progress.
#include "SearchTestSupport.h"
#include "core/qdlCalcular/FitLR.h"
#include "core/qdlCalcular/dadoCandidato.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace searchtest;

namespace {

// Runs one search on a single thread and returns the combinations in the order fitted, each as a
// string with one digit per position, the dependent last. The tests compare that sequence with a
// written-out list, and the planned count with its length. A caller that also wants the written
// equations passes keep, which takes over the model; out points into it and is set only when keep
// is given, so it is valid as long as keep holds the model.
std::vector<std::string> RunSearch(const Eigen::MatrixXd& data, const Options& o, RecordingUi& ui,
                             dadoModelo** out = nullptr, std::unique_ptr<Model>* keep = nullptr)
{
    auto m = MakeModel(data, o);
    FitLR search(m->model, m->data);
    EXPECT_EQ(search.Run(m->model, ui, 1), FitLR::Outcome::Done);
    if (keep != nullptr) {
        *keep = std::move(m);
        if (out != nullptr) {
            *out = &(*keep)->model;
        }
    }
    return ui.sequence;
}

}  // namespace

TEST(Sequence, AllCombinationsOfTwoPositionsOverSevenCodes)
{
    Eigen::MatrixXd d(8, 2);
    d << 1, 2.5, 2, 3.1, 3, 4.7, 4, 4.9, 5, 6.8, 6, 7.2, 7, 9.5, 8, 9.9;
    Options o;
    o.lastCode = 7;
    RecordingUi ui;
    const auto seq = RunSearch(d, o, ui);
    ASSERT_EQ(seq.size(), 49u);
    // The last position runs fastest: 11, 12 up to 17, then 21, and 77 at the end, 7 x 7 = 49 in
    // all.
    std::vector<std::string> expected;
    for (char a = '1'; a <= '7'; ++a) {
        for (char b = '1'; b <= '7'; ++b) {
            expected.push_back(std::string{a, b});
        }
    }
    EXPECT_EQ(seq, expected);
    EXPECT_EQ(ui.plannedFits, 49);
    ASSERT_FALSE(ui.positions.empty());
    EXPECT_EQ(ui.positions.back(), 1000);
}

TEST(Sequence, SimplifiedMethodRunsOneRegressorAtATime)
{
    Options o;
    o.metodo = 2;
    RecordingUi ui;
    const auto seq = RunSearch(Synthetic(), o, ui);
    // First x2 runs through its codes with x1 at 1, which makes 9 fits with the three codes of the
    // dependent. Then x2 stays at 2, and x1 takes 2 and 3, 6 more. x1 at 1 is not run again, since
    // 121 to 123 already cover it.
    const std::vector<std::string> expected = {"111", "112", "113", "121", "122",
                                               "123", "131", "132", "133", "221",
                                               "222", "223", "321", "322", "323"};
    EXPECT_EQ(seq, expected);
    EXPECT_EQ(ui.plannedFits, 15);
    EXPECT_EQ(ui.positions.back(), 1000);
}

TEST(Sequence, SimplifiedMethodWithFixedFirstPositionRepeatsTheDependentPass)
{
    Options o;
    o.metodo = 2;
    o.neModelos = 500;
    o.transformacaoRL = {3, 0, 0};
    RecordingUi ui;
    std::unique_ptr<Model> keep;
    dadoModelo* model = nullptr;
    const auto seq = RunSearch(Synthetic(), o, ui, &model, &keep);
    // x1 has no other code to try, yet its turn still runs the dependent's three codes with x2 at
    // 2. So 321, 322 and 323 come twice and the count is 9 + 3 = 12.
    const std::vector<std::string> expected = {"311", "312", "313", "321", "322", "323",
                                               "331", "332", "333", "321", "322", "323"};
    EXPECT_EQ(seq, expected);
    EXPECT_EQ(ui.plannedFits, 12);
    // Both (3, 2, 3) fits are kept: the repeat is not removed.
    const dadoRL& rl = model->m_RL;
    ASSERT_EQ(rl.Ne, 12);
    for (int eq = 0; eq < 2; ++eq) {
        EXPECT_EQ(rl.EQ(0, eq), 3);
        EXPECT_EQ(rl.EQ(1, eq), 2);
        EXPECT_EQ(rl.EQ(2, eq), 3);
    }
    // The two fits of the same combination must agree in each bit of their three coefficients.
    EXPECT_EQ(std::memcmp(rl.b.col(0).data(), rl.b.col(1).data(), 3 * sizeof(double)), 0);
    EXPECT_EQ(rl.CorrReg(0), rl.CorrReg(1));
}

TEST(Sequence, EveryPositionFixedMakesOneFit)
{
    Options o;
    o.lastCode = 7;
    o.transformacaoRL = {3, 2, 3};
    RecordingUi ui;
    const auto seq = RunSearch(Synthetic(), o, ui);
    EXPECT_EQ(seq, std::vector<std::string>{"323"});
    // Seven codes are allowed, but no position is left to search; progress must still reach its
    // end value of 1000 after the single fit.
    EXPECT_EQ(ui.plannedFits, 1);
    EXPECT_EQ(ui.positions.back(), 1000);
}
