// Candidate records: their order, the copy of one equation column and the
// write-back of the ranked list.
#include "core/qdlCalcular/FitLR.h"
#include "core/qdlCalcular/dadoCandidato.h"
#include "FitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

using namespace fittest;

namespace {

// One path runs through these tests: NumberedWork builds a dadoRL whose elements reveal their
// origin, FitLR::InsertCandidate copies one of its equation columns into a dadoCandidato, and
// FitLR::WriteResults lays a list of such records out as columns again. Because the values are
// distinct, a mixed-up array, row or column shows as a wrong number. The ranking test needs no
// work record: it sets escore and ordem by hand and sorts pointers with CompareCandidates. The
// lists hold raw pointers, so the records must outlive them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Entry s here and entry s of kValues must name the same statistic, because the tests walk both
// with one index. NumberedWork also numbers the arrays in this order, so a new statistic goes at
// the same place in both lists.
const std::array<Eigen::MatrixXd dadoRL::*, 17> kArrays = {
    &dadoRL::SQRes,     &dadoRL::SQTot,     &dadoRL::EstatEq3,  &dadoRL::EstatEq4,
    &dadoRL::FCalc,     &dadoRL::CorrReg,   &dadoRL::EstatEq7,  &dadoRL::DPReg,
    &dadoRL::ProbF,     &dadoRL::EstatEq10, &dadoRL::EstatEq11, &dadoRL::EstatEq12,
    &dadoRL::EstatEq13, &dadoRL::EstatEq14, &dadoRL::CorrEst,   &dadoRL::EstatEq16,
    &dadoRL::DPEst,
};
const std::array<double dadoCandidato::*, 17> kValues = {
    &dadoCandidato::SQRes,     &dadoCandidato::SQTot,     &dadoCandidato::EstatEq3,
    &dadoCandidato::EstatEq4,  &dadoCandidato::FCalc,     &dadoCandidato::CorrReg,
    &dadoCandidato::EstatEq7,  &dadoCandidato::DPReg,     &dadoCandidato::ProbF,
    &dadoCandidato::EstatEq10, &dadoCandidato::EstatEq11, &dadoCandidato::EstatEq12,
    &dadoCandidato::EstatEq13, &dadoCandidato::EstatEq14, &dadoCandidato::CorrEst,
    &dadoCandidato::EstatEq16, &dadoCandidato::DPEst,
};

// A work record of p = 4 variables and ne equations in which every element
// tells where it came from: array a, row r, column e -> 1000 a + 10 r + e.
dadoRL NumberedWork(int ne)
{
    // Four variables give the coefficient arrays four rows and the two cresc arrays three.
    const int p = 4;
    dadoRL rl;
    rl.NvConsid = p;
    rl.Ne = ne;
    int a = 1;
    // Each call takes the next array number, so the order of the calls fixes the values: b is 1, t
    // is 2 and Normalidade is 8. Row 2, column 1 of t is therefore 2000 + 20 + 1 = 2021. The
    // digits stay unambiguous while ne is at most 10.
    auto fill = [&](Eigen::MatrixXd& m, int rows) {
        m.resize(rows, ne);
        for (int r = 0; r < rows; ++r)
            for (int e = 0; e < ne; ++e) m(r, e) = 1000.0 * a + 10.0 * r + e;
        ++a;
    };
    fill(rl.b, p);
    fill(rl.t, p);
    fill(rl.stdt, p);
    fill(rl.grau, p);
    fill(rl.DW, p);
    // One row fewer than the other arrays; WriteResults has to fill up the missing row, which the
    // last test checks.
    fill(rl.crescReg, p - 1);
    fill(rl.crescEst, p - 1);
    fill(rl.Normalidade, 3);
    rl.EQ.resize(p, ne);
    rl.nOutliers.resize(ne);
    for (int e = 0; e < ne; ++e) {
        rl.nOutliers(e) = 50 + e;
        // Codes stay within 1 to 7 instead of following the 1000 a numbering: row 3, column 1
        // holds 1 + 4 % 7 = 5.
        for (int r = 0; r < p; ++r) rl.EQ(r, e) = 1 + (r + e) % 7;
    }
    // The statistics hold one equation per row in a single column, unlike the arrays above with
    // one equation per column. Numbering goes on from 9, so SQRes of equation 1 is 9001 and DPEst,
    // the last, is 25001.
    for (Eigen::MatrixXd dadoRL::*m : kArrays) {
        (rl.*m).resize(ne, 1);
        for (int e = 0; e < ne; ++e) (rl.*m)(e, 0) = 1000.0 * a + e;
        ++a;
    }
    return rl;
}

}  // namespace

TEST(Ranking, LargerScoreFirstNonFiniteLastTiesByDiscovery)
{
    std::vector<dadoCandidato> records(5);
    // NaN and infinity tie with each other, so ordem decides between them: 1 comes before 3. A
    // plain comparison of scores would put +inf first and give std::sort no valid order for NaN.
    const double scores[] = {0.91, kNaN, 0.95, kInf, 0.93};
    for (int i = 0; i < 5; ++i) {
        records[i].escore = scores[i];
        records[i].ordem = i;
    }
    std::vector<dadoCandidato*> list;
    for (dadoCandidato& r : records) list.push_back(&r);

    // Every arrangement sorts to the one order.
    std::vector<dadoCandidato*> first;
    // next_permutation stops after the last arrangement in ascending order, so starting from the
    // sorted pointers is what makes the loop visit all 5! = 120 of them.
    std::sort(list.begin(), list.end());
    do {
        std::vector<dadoCandidato*> sorted = list;
        std::sort(sorted.begin(), sorted.end(), CompareCandidates);
        if (first.empty()) first = sorted;
        ASSERT_EQ(sorted, first);
    } while (std::next_permutation(list.begin(), list.end()));
    const std::vector<int64_t> order = {first[0]->ordem, first[1]->ordem, first[2]->ordem,
                                        first[3]->ordem, first[4]->ordem};
    EXPECT_EQ(order, (std::vector<int64_t>{2, 4, 0, 1, 3}));  // 0.95 0.93 0.91 NaN +inf

    dadoCandidato a, b;
    a.escore = b.escore = 0.9;
    a.ordem = 7;
    b.ordem = 3;
    // With equal scores the smaller ordem wins, 3 before 7, and the reverse call must be false. A
    // record must not come before itself either, since std::sort requires a strict order.
    EXPECT_TRUE(CompareCandidates(&b, &a));
    EXPECT_FALSE(CompareCandidates(&a, &b));
    EXPECT_FALSE(CompareCandidates(&a, &a));
}

TEST(Ranking, InsertCandidateCopiesOneEquationColumn)
{
    // Two equations, with the second one copied: a copy that took column 0 by mistake would give
    // 1000 instead of 1001 in b(0).
    const dadoRL work = NumberedWork(2);
    auto record = std::make_unique<dadoCandidato>();
    std::vector<dadoCandidato*> list = {record.get()};
    FitLR::InsertCandidate(list, 0, work, 1);

    EXPECT_EQ(record->b, work.b.col(1));
    EXPECT_EQ(record->t, work.t.col(1));
    EXPECT_EQ(record->stdt, work.stdt.col(1));
    EXPECT_EQ(record->grau, work.grau.col(1));
    EXPECT_EQ(record->DW, work.DW.col(1));
    EXPECT_EQ(record->EQ, work.EQ.col(1));
    EXPECT_EQ(record->Normalidade, work.Normalidade.col(1));
    EXPECT_EQ(record->crescReg, work.crescReg.col(1));
    EXPECT_EQ(record->crescEst, work.crescEst.col(1));
    EXPECT_EQ(record->nOutliers, 51);
    for (size_t s = 0; s < kArrays.size(); ++s) {
        EXPECT_EQ((*record).*kValues[s], (work.*kArrays[s])(1, 0)) << "statistic " << s;
    }

    // An equation outside the work record changes nothing; a slot outside the
    // list is refused.
    const dadoCandidato before = *record;
    // The nearest indices outside the valid range 0 to 1, one on each side.
    for (int eq : {-1, 2}) {
        FitLR::InsertCandidate(list, 0, work, eq);
        EXPECT_EQ(record->b, before.b);
        EXPECT_EQ(record->SQRes, before.SQRes);
    }
    EXPECT_THROW(FitLR::InsertCandidate(list, 1, work, 0), std::out_of_range);
}

TEST(Ranking, WriteResultsReplacesEquationsAndClearsDurbinWatson)
{
    const dadoRL work = NumberedWork(3);
    std::vector<std::unique_ptr<dadoCandidato>> owned;
    std::vector<dadoCandidato*> list;
    // The columns are taken out of order, so writing back in list order differs from the order in
    // the work record. The slot is pushed before InsertCandidate fills it, because a slot beyond
    // the list throws.
    for (int eq : {2, 0, 1}) {
        owned.push_back(std::make_unique<dadoCandidato>());
        list.push_back(owned.back().get());
        FitLR::InsertCandidate(list, static_cast<unsigned>(list.size() - 1), work, eq);
    }

    // The target starts with five equations and with marks that differ from the expected ones, so
    // that both the shrinking to three and each reset are visible. Calculado alone among these
    // marks has to keep its value.
    dadoRL target = NumberedWork(5);
    target.NeSelec = 3;
    target.VarDep = 3;
    target.VarDW = 2;
    target.CalculadoDW = true;
    target.Calculado = 1;
    FitLR::WriteResults(target, list);

    EXPECT_EQ(target.Ne, 3);
    EXPECT_EQ(target.NeSelec, 0);
    EXPECT_EQ(target.VarDep, -1);
    EXPECT_EQ(target.VarDW, -1);
    EXPECT_FALSE(target.CalculadoDW);
    EXPECT_EQ(target.Calculado, 1);
    // The records do carry DW values, copied by InsertCandidate, yet the written array is all
    // zeros.
    EXPECT_EQ(target.DW, Eigen::MatrixXd::Zero(4, 3));
    for (const Eigen::MatrixXd* m : {&target.b, &target.t, &target.stdt, &target.grau,
                                     &target.crescReg, &target.crescEst}) {
        EXPECT_EQ(m->rows(), 4);
        EXPECT_EQ(m->cols(), 3);
    }
    EXPECT_EQ(target.EQ.rows(), 4);
    EXPECT_EQ(target.EQ.cols(), 3);
    EXPECT_EQ(target.Normalidade.rows(), 3);
    EXPECT_EQ(target.Normalidade.cols(), 3);
    EXPECT_EQ(target.nOutliers.size(), 3);
    for (Eigen::MatrixXd dadoRL::*m : kArrays) {
        EXPECT_EQ((target.*m).rows(), 3);
        EXPECT_EQ((target.*m).cols(), 1);
    }
    // The records hold three increments each, and the array has four rows: the last row is filled
    // with zeros.
    EXPECT_EQ(target.crescReg.row(3), Eigen::RowVector3d::Zero());
    EXPECT_EQ(target.crescEst.row(3), Eigen::RowVector3d::Zero());

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const dadoCandidato& r = *list[i];
        EXPECT_EQ(target.b.col(i), r.b);
        EXPECT_EQ(target.t.col(i), r.t);
        EXPECT_EQ(target.stdt.col(i), r.stdt);
        EXPECT_EQ(target.grau.col(i), r.grau);
        EXPECT_EQ(target.EQ.col(i), r.EQ);
        EXPECT_EQ(target.Normalidade.col(i), r.Normalidade);
        EXPECT_EQ(target.crescReg.col(i).head(3), r.crescReg);
        EXPECT_EQ(target.crescEst.col(i).head(3), r.crescEst);
        EXPECT_EQ(target.nOutliers(i), r.nOutliers);
        for (size_t s = 0; s < kArrays.size(); ++s) {
            EXPECT_EQ((target.*kArrays[s])(i, 0), r.*kValues[s]) << "statistic " << s;
        }
    }
    // Equation 0 of the model is the first record, which copied column 2.
    EXPECT_EQ(target.b(0, 0), 1000.0 + 2);

    // An empty list leaves the earlier results as they are instead of writing zero equations.
    const dadoRL before = target;
    FitLR::WriteResults(target, {});
    EXPECT_TRUE(SameRL(before, target));
}
