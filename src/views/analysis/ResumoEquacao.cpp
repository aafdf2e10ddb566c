/*
 * Condenses equations of the record into short entries and ranks them. SummariseEquation fills an
 * entry, and ComesFirst holds the ordering used both by CompareModels, with the global criterion,
 * and by SortModels, with the one it is given.
 */
#include "views/analysis/ResumoEquacao.h"

#include "core/model/dadoModelo.h"

#include <algorithm>
#include <cmath>
#include <limits>

int g_nCriterio = 0;

namespace {

constexpr double kNotStored = std::numeric_limits<double>::quiet_NaN();

// The value that a correlation or F that is not finite sorts as.
double SortKey(double v) { return std::isfinite(v) ? v : -1.7e308; }

bool ComesFirst(const resumoEquacao& a, const resumoEquacao& b, int criterion)
{
    switch (criterion) {
    case 1: return SortKey(a.corrEst) > SortKey(b.corrEst);
    case 2: return SortKey(a.fCalc) > SortKey(b.fCalc);
    case 3:
        // An entry without a finite sigMax goes before nothing, not even another such entry, which
        // keeps the two equivalent as the sort requires.
        if (!std::isfinite(a.sigMax))
            return false;
        return !std::isfinite(b.sigMax) || a.sigMax < b.sigMax;
    default: return SortKey(a.corrReg) > SortKey(b.corrReg);
    }
}

double StoredCell(const Eigen::MatrixXd& m, Eigen::Index row, Eigen::Index col)
{
    if (row < 0 || col < 0 || row >= m.rows() || col >= m.cols())
        return kNotStored;
    return m(row, col);
}

} // namespace

bool CompareModels(resumoEquacao a, resumoEquacao b) { return ComesFirst(a, b, g_nCriterio); }

void SortModels(std::vector<resumoEquacao>& equations, int criterion)
{
    std::stable_sort(equations.begin(), equations.end(),
                     [criterion](const resumoEquacao& a, const resumoEquacao& b) {
                         return ComesFirst(a, b, criterion);
                     });
}

resumoEquacao SummariseEquation(const dadoModelo& modelo, int eq, int nvConsid)
{
    const dadoRL& rl = modelo.m_RL;
    resumoEquacao r;
    r.eq = eq;
    r.corrReg = StoredCell(rl.CorrReg, eq, 0);
    r.corrEst = StoredCell(rl.CorrEst, eq, 0);
    r.fCalc = StoredCell(rl.FCalc, eq, 0);
    r.sigMax = 0.0;
    for (int j = 0; j < nvConsid; ++j) {
        const double sig = 100.0 - StoredCell(rl.stdt, j, eq);
        // std::max would drop a NaN given as its second argument, so the loss must be caught here.
        // With stdt of 99, 95 and 97 the significances are 1, 5 and 3, and sigMax is 5.
        if (std::isnan(sig)) {
            r.sigMax = kNotStored;
            break;
        }
        r.sigMax = std::max(r.sigMax, sig);
    }
    return r;
}
