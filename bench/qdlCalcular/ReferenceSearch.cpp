/*
 * Searches combinations of transformation codes one at a time on a single thread, keeps the
 * best-ranked ones and refits them. Run takes its settings from a FitLR, then alternates evaluate,
 * which scores the current codes in cur, with a carry step that moves cur on and rebuilds the
 * changed columns of X. With metodo 1 the carry works like an odometer over all variables;
 * otherwise it varies one regressor at a time against the dependent's codes and then settles it at
 * its best code. Only a search that is not cancelled reaches RefitKept and Finish.
 */
#include "ReferenceSearch.h"

#include "core/qdlCalcular/KeptList.h"
#include "core/qdlCalcular/SearchProgress.h"
#include "core/qdlCalcular/WorkerPool.h"
#include "core/qdlCalcular/dadoCandidato.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Maps NaN and infinities to one very low number, so that comparisons stay well defined and such a
// score cannot become the best.
double Ranking(double s)
{
    return std::isfinite(s) ? s : -1.7e308;
}

// Deletes the refitted records when Run returns, after Finish has used them, or when an exception
// leaves Run.
struct Owned {
    std::vector<dadoCandidato*> list;
    ~Owned()
    {
        for (dadoCandidato* c : list) {
            delete c;
        }
    }
};

bool Before(const KeptList::Entry& a, const KeptList::Entry& b)
{
    return CompareRanking(a.escore, a.ordem, b.escore, b.ordem);
}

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
    // Moves to the next allowed code, or to 8 when none is left: with 1, 3 and 7 allowed, 1 goes
    // to 3, 3 to 7 and 7 to 8.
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
    // The count is kept as a double because K^n can outgrow an int: seven codes on twelve
    // variables make about 1.4e10.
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

    std::vector<KeptList::Entry> kept;
    FitLR::Columns transformed(s.raw);
    std::int64_t ordem = 0;
    bool sorted = false;
    const size_t capacity = static_cast<size_t>(s.neModelos);

    auto keep = [&](size_t slot, double score) {
        kept[slot].escore = score;
        kept[slot].ordem = ordem;
        kept[slot].codes = cur;
    };
    // False when cancelled.
    auto evaluate = [&]() {
        // Combinations passed over below still count, as total for metodo 1 includes them.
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
        const double score = FitLR::FastScore(X, y, s.rawY, cur(d), s.work.m_RL.grau(d, 0),
                                              s.seleMod);
        progress.fitted(cur, score);
        // The list is sorted once when it first fills, so that its back is the worst entry; later
        // replacements sort it themselves.
        if (kept.size() >= capacity && !sorted && kept.size() > 1) {
            std::sort(kept.begin(), kept.end(), Before);
            sorted = true;
        }
        // The comparison is strict, so a newcomer that ties with the last entry does not displace
        // it. One that fails to enter cannot beat bestScore either, as that is at least as high as
        // every kept score.
        const bool enters =
            kept.size() < capacity || Ranking(score) > Ranking(kept.back().escore);
        // Singular combinations are neither best nor kept.
        if (!(enters && FitLR::SingularRegressors(s, cur.head(d), nullptr, &transformed))) {
            if (Ranking(score) > bestScore) {
                bestScore = Ranking(score);
                best = cur;
                progress.bestScore(bestScore);
            }
            if (kept.size() < capacity) {
                kept.emplace_back();
                keep(kept.size() - 1, score);
            } else if (enters) {
                keep(capacity - 1, score);
                std::sort(kept.begin(), kept.end(), Before);
            }
        }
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
                // Resets everything from pc rightwards and steps one place left; if that place
                // runs out too, the loop carries again. With codes 1 and 2, (1, 2, 8) becomes (1,
                // 8, 1) and then (2, 1, 1).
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
                // This regressor has been through its codes, so it stays at the one from the best
                // combination so far while the next one to the left is varied.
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
        // Skipping leaves columns out of date, but harmlessly for the scores: a fixed variable
        // gets its code back only through a carry further left, which rebuilds from there.
        if (!skip) {
            columns(pc);
        }
        // The odometer starts each carry at the right end again, while the other method stays on
        // its regressor until the codes run out.
        if (m1) {
            pc = n - 1;
        }
    }
    std::sort(kept.begin(), kept.end(), Before);
    WorkerPool one(1);
    SearchSummary summary;
    Owned records;
    records.list = FitLR::RefitKept(s, kept, one, summary);
    FitLR::Finish(model, s, records.list);
    return FitLR::Outcome::Done;
}
