#include "ReferenceSearch.h"

#include "qdlCalcular/SearchProgress.h"
#include "qdlCalcular/dadoCandidato.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

double Ranking(double s)
{
    return std::isfinite(s) ? s : -1.7e308;
}

struct Owned {
    std::vector<dadoCandidato*> list;
    ~Owned()
    {
        for (dadoCandidato* c : list) {
            delete c;
        }
    }
};

}  // namespace

FitLR::Outcome ReferenceSearch::Run(dadoModelo& model, const CDados_Ameldo& data,
                                    SearchProgress& progress)
{
    const FitLR prepared(model, data);
    FitLR::Setup s = prepared.GetSetup();
    const int n = static_cast<int>(s.fixed.size());
    const int d = n - 1;
    const bool m1 = s.metodo == 1;
    bool flag[9] = {false, true, false, false, false, false, false, false, false};
    for (int c : s.codes) {
        flag[c] = true;
    }
    auto advance = [&](int& code) {
        ++code;
        while (code < 8 && !flag[code]) {
            ++code;
        }
    };
    auto isFixed = [&](int j) { return s.fixed(j) != 0; };
    Eigen::VectorXi start = s.fixed;
    for (int j = 0; j < n; ++j) {
        if (start(j) == 0) {
            start(j) = 1;
        }
    }
    Eigen::VectorXi cur = start;
    Eigen::VectorXi best = start;
    double bestScore = s.seleMod ? -1.7e308 : 0.0;
    int pc = n - 1;
    double done = 0.0;
    const double K = static_cast<double>(s.codes.size());
    int c = 0;
    for (int j = 0; j < n; ++j) {
        c += isFixed(j) ? 1 : 0;
    }
    const double total = m1 ? std::pow(K, n) : K * K * (n - c - 1) - K * (n - c - 2) + K;
    progress.start(FitLR::PlannedFits(s));

    Eigen::MatrixXd X(s.raw.rows(), d);
    auto columns = [&](int from) {
        for (int j = from; j < d; ++j) {
            X.col(j) = FitLR::TransformColumn(s.raw.col(j), cur(j));
        }
    };
    columns(0);

    Owned kept;
    std::int64_t ordem = 0;
    bool sorted = false;
    const size_t capacity = static_cast<size_t>(s.neModelos);
    Eigen::VectorXd residuals, residualsRaw;
    dadoRL& w = s.work.m_RL;

    auto keep = [&](unsigned slot, double score) {
        FitLR::InsertCandidate(kept.list, slot, w, 0);
        kept.list[slot]->escore = score;
        kept.list[slot]->ordem = ordem;
    };
    // False when cancelled.
    auto evaluate = [&]() {
        done += 1.0;
        if (m1) {
            for (int j = 0; j < n; ++j) {
                if (isFixed(j) && cur(j) != s.fixed(j)) {
                    return true;
                }
            }
        }
        if (progress.cancelled()) {
            return false;
        }
        const Eigen::MatrixXd y = FitLR::TransformColumn(s.raw.col(d), cur(d));
        w.EQ.col(0).head(n) = cur;
        const bool ok =
            FitLR::Fit(s.work, X, y, s.rawX, s.rawY, residuals, residualsRaw, s.mean, s.min, s.max);
        const double score = !ok ? std::numeric_limits<double>::quiet_NaN()
                             : s.seleMod ? w.CorrEst(0, 0)
                                         : w.CorrReg(0, 0);
        progress.fitted(cur, score);
        if (Ranking(score) > bestScore) {
            bestScore = Ranking(score);
            best = cur;
            progress.bestScore(bestScore);
        }
        if (kept.list.size() < capacity) {
            kept.list.push_back(new dadoCandidato());
            keep(static_cast<unsigned>(kept.list.size() - 1), score);
        } else {
            if (!sorted && kept.list.size() > 1) {
                std::sort(kept.list.begin(), kept.list.end(), CompareCandidates);
                sorted = true;
            }
            if (Ranking(score) > Ranking(kept.list.back()->escore)) {
                keep(static_cast<unsigned>(capacity - 1), score);
                std::sort(kept.list.begin(), kept.list.end(), CompareCandidates);
            }
        }
        w.EQ.col(0).head(n) = s.fixed;
        ++ordem;
        return true;
    };

    for (;;) {
        if (!evaluate()) {
            return FitLR::Outcome::Cancelled;
        }
        if (!isFixed(d) && done < total) {
            advance(cur(d));
        }
        if (done == total) {
            break;
        }
        if (!isFixed(d) && cur(d) <= 7) {
            continue;
        }
        bool end = false;
        for (;;) {
            if (pc == 0 && (isFixed(0) || cur(0) >= 7)) {
                end = true;
                break;
            }
            if (m1) {
                for (int j = pc; j < n; ++j) {
                    cur(j) = start(j);
                }
                --pc;
            } else {
                if (pc == n - 1) {
                    --pc;
                }
                while (isFixed(pc) && pc > 0) {
                    --pc;
                }
                if (!isFixed(pc) && cur(pc) >= 7) {
                    cur(pc) = best(pc);
                    --pc;
                    while (pc > 0 && isFixed(pc)) {
                        --pc;
                    }
                }
                if (!isFixed(d)) {
                    cur(d) = 1;
                }
            }
            if (!isFixed(pc) || m1) {
                advance(cur(pc));
            }
            if (cur(pc) != 8) {
                break;
            }
        }
        if (end) {
            break;
        }
        bool skip = false;
        if (m1) {
            for (int j = 0; j < n; ++j) {
                skip = skip || (isFixed(j) && cur(j) != s.fixed(j));
            }
        }
        if (!skip) {
            columns(pc);
        }
        if (m1) {
            pc = n - 1;
        }
    }
    FitLR::Finish(model, s, kept.list);
    return FitLR::Outcome::Done;
}
