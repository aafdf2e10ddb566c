// Keeping of fitted equations as candidate records and the write-back of the
// ranked list into the model's linear-regression part.
#include "core/qdlCalcular/FitLR.h"

#include "core/model/dadoRL.h"
#include "core/qdlCalcular/dadoCandidato.h"

#include <array>
#include <stdexcept>

namespace {

// The 17 per-equation statistics in member order, as pointers to the arrays
// of dadoRL and to the doubles of dadoCandidato of the same name.
constexpr std::array<Eigen::MatrixXd dadoRL::*, 17> kArrays = {
    &dadoRL::SQRes,     &dadoRL::SQTot,     &dadoRL::EstatEq3,  &dadoRL::EstatEq4,
    &dadoRL::FCalc,     &dadoRL::CorrReg,   &dadoRL::EstatEq7,  &dadoRL::DPReg,
    &dadoRL::ProbF,     &dadoRL::EstatEq10, &dadoRL::EstatEq11, &dadoRL::EstatEq12,
    &dadoRL::EstatEq13, &dadoRL::EstatEq14, &dadoRL::CorrEst,   &dadoRL::EstatEq16,
    &dadoRL::DPEst,
};
// Entry s here must name the same statistic as entry s of kArrays, because both copy loops pair
// the two tables by index alone. All entries of a table share one type, so a swapped pair would
// still compile and file one statistic under another's name.
constexpr std::array<double dadoCandidato::*, 17> kValues = {
    &dadoCandidato::SQRes,     &dadoCandidato::SQTot,     &dadoCandidato::EstatEq3,
    &dadoCandidato::EstatEq4,  &dadoCandidato::FCalc,     &dadoCandidato::CorrReg,
    &dadoCandidato::EstatEq7,  &dadoCandidato::DPReg,     &dadoCandidato::ProbF,
    &dadoCandidato::EstatEq10, &dadoCandidato::EstatEq11, &dadoCandidato::EstatEq12,
    &dadoCandidato::EstatEq13, &dadoCandidato::EstatEq14, &dadoCandidato::CorrEst,
    &dadoCandidato::EstatEq16, &dadoCandidato::DPEst,
};

// rows is a count and col a zero-based index, hence >= for one and > for the other: a 3 x 1 matrix
// passes for rows 3, col 0 and fails for col 1.
template <typename M>
bool HasRows(const M& m, Eigen::Index rows, Eigen::Index col)
{
    return m.rows() >= rows && m.cols() > col;
}

}  // namespace

// Every check comes before the first assignment, so a failed one leaves the record as it was.
// escore and ordem are not touched here; RefitKept sets them after this call.
void FitLR::InsertCandidate(std::vector<dadoCandidato*>& list, unsigned slot,
                            const dadoRL& work, int eq)
{
    // Tested before the slot, so an eq out of range returns quietly even when slot is out of range
    // too.
    if (eq < 0 || eq >= work.Ne) {
        return;
    }
    dadoCandidato* record = list.at(slot);
    if (record == nullptr) {
        throw std::invalid_argument("FitLR::InsertCandidate: empty slot");
    }
    const Eigen::Index p = work.NvConsid;
    // The growth figures need only p - 1 rows, one per regressor, since the dependent variable in
    // the last position has none.
    if (p < 1 || !HasRows(work.b, p, eq) || !HasRows(work.stdt, p, eq) ||
        !HasRows(work.EQ, p, eq) || !HasRows(work.t, p, eq) || !HasRows(work.grau, p, eq) ||
        !HasRows(work.crescReg, p - 1, eq) || !HasRows(work.crescEst, p - 1, eq) ||
        !HasRows(work.DW, p, eq) || !HasRows(work.Normalidade, 3, eq) ||
        work.nOutliers.size() <= eq) {
        throw std::length_error("FitLR::InsertCandidate: work record arrays too small");
    }
    // The statistics hold one equation per row in a single column, while the arrays above hold one
    // per column, so eq is tested against the rows here.
    for (Eigen::MatrixXd dadoRL::*array : kArrays) {
        if ((work.*array).rows() <= eq || (work.*array).cols() < 1) {
            throw std::length_error("FitLR::InsertCandidate: statistics too short");
        }
    }

    // The work arrays may have more than p rows, since the constructor's Grow never shrinks them;
    // head(p) leaves the surplus behind.
    record->b = work.b.col(eq).head(p);
    record->stdt = work.stdt.col(eq).head(p);
    record->EQ = work.EQ.col(eq).head(p);
    record->t = work.t.col(eq).head(p);
    record->grau = work.grau.col(eq).head(p);
    record->crescReg = work.crescReg.col(eq).head(p - 1);
    record->crescEst = work.crescEst.col(eq).head(p - 1);
    record->DW = work.DW.col(eq).head(p);
    record->Normalidade = work.Normalidade.col(eq).head(3);
    for (size_t s = 0; s < kArrays.size(); ++s) {
        record->*kValues[s] = (work.*kArrays[s])(eq, 0);
    }
    record->nOutliers = work.nOutliers(eq);
}

// The whole list is validated before target is changed. Equation i comes from list[i], so the
// caller's order becomes the stored ranking; Finish sorts the list first and passes a copy of the
// model's part.
void FitLR::WriteResults(dadoRL& target, const std::vector<dadoCandidato*>& list)
{
    if (list.empty()) {
        return;
    }
    const Eigen::Index c = static_cast<Eigen::Index>(list.size());
    const Eigen::Index p = target.NvConsid;
    if (p < 1) {
        throw std::length_error("FitLR::WriteResults: no variables in the target");
    }
    for (const dadoCandidato* r : list) {
        if (r == nullptr) {
            throw std::invalid_argument("FitLR::WriteResults: empty slot");
        }
        // Longer candidates are accepted and cut to p. DW is not tested because it is not copied.
        if (r->b.size() < p || r->stdt.size() < p || r->EQ.size() < p || r->t.size() < p ||
            r->grau.size() < p || r->crescReg.size() < p - 1 || r->crescEst.size() < p - 1 ||
            r->Normalidade.size() < 3) {
            throw std::length_error("FitLR::WriteResults: candidate shorter than the target");
        }
    }

    // Equation 0 exists in any non-empty list, whereas the previous selection could lie beyond the
    // new Ne. VarDep stays -1 until Finish sets it from the model's table.
    target.NeSelec = 0;
    target.Ne = static_cast<int>(c);
    target.VarDep = -1;
    for (Eigen::MatrixXd dadoRL::*array : kArrays) {
        (target.*array).setZero(c, 1);
    }
    target.nOutliers.setZero(c);
    target.Normalidade.setZero(3, c);
    target.b.setZero(p, c);
    target.stdt.setZero(p, c);
    target.EQ.setZero(p, c);
    target.t.setZero(p, c);
    target.grau.setZero(p, c);
    // Sized p although only p - 1 rows are filled below: with p = 4, rows 0 to 2 are copied and
    // row 3 stays 0.
    target.crescReg.setZero(p, c);
    target.crescEst.setZero(p, c);
    // Durbin-Watson results belong to the equations they were computed for:
    // the new equations start without any.
    target.DW.setZero(p, c);
    target.CalculadoDW = false;
    target.VarDW = -1;

    for (Eigen::Index i = 0; i < c; ++i) {
        const dadoCandidato& r = *list[static_cast<size_t>(i)];
        // reshaped() views the field as a single column, which head() requires.
        target.b.col(i) = r.b.reshaped().head(p);
        target.stdt.col(i) = r.stdt.reshaped().head(p);
        target.EQ.col(i) = r.EQ.reshaped().head(p);
        target.t.col(i) = r.t.reshaped().head(p);
        target.grau.col(i) = r.grau.reshaped().head(p);
        target.crescReg.col(i).head(p - 1) = r.crescReg.reshaped().head(p - 1);
        target.crescEst.col(i).head(p - 1) = r.crescEst.reshaped().head(p - 1);
        target.Normalidade.col(i) = r.Normalidade.reshaped().head(3);
        for (size_t s = 0; s < kArrays.size(); ++s) {
            (target.*kArrays[s])(i, 0) = r.*kValues[s];
        }
        target.nOutliers(i) = r.nOutliers;
    }
}
