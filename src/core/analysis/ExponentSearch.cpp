/*
 * Climbs from a start exponent one step at a time, asking the caller's criterion to judge each
 * try. The loop keeps the current exponent, the last criterion and the steps left, and may turn
 * round once. The status is settled after the loop from the number of accepted steps.
 */
#include "core/analysis/ExponentSearch.h"

#include "core/model/Transformacao.h"

#include <cmath>

namespace {

bool NearZero(double p)
{
    return p >= -1e-10 && p <= 1e-10;
}

}  // namespace

ExponentStartInfo ExponentStart(int code, double grau)
{
    switch (code) {
    case CodeOf(Transformation::Power): return {grau, grau < 0.0};
    case CodeOf(Transformation::X): return {1.0, false};
    case CodeOf(Transformation::Inverse): return {-1.0, true};
    case CodeOf(Transformation::Ln): return {0.2, true};
    case CodeOf(Transformation::Square): return {2.0, false};
    case CodeOf(Transformation::Root): return {0.5, true};
    case CodeOf(Transformation::InverseSquare): return {-2.0, true};
    case CodeOf(Transformation::InverseRoot): return {-0.5, true};
    default: return {1.0, true};
    }
}

ExponentSearchResult RunExponentSearch(const ExponentSearchOptions& options,
                                       double startCriterion,
                                       const std::function<ExponentCriterion(double)>& criterion,
                                       const ProgressFn& progress)
{
    ExponentSearchResult r;
    r.p = options.p0;
    double step = options.step == 0.0 ? 1.0 : options.step;
    const double steps = std::trunc(options.increment / step);
    // Written as a negation so that a NaN quotient is refused too.
    if (!(steps >= 1.0)) {
        r.status = ExponentSearchStatus::InvalidSteps;
        return r;
    }
    // Capped before the cast, since a double beyond the range of int has no defined conversion.
    const int N = steps > 1e9 ? 1000000000 : static_cast<int>(steps);
    if (options.downwards) {
        step = -step;
    }
    double p = options.p0;
    int rem = N;
    // If this is NaN, no step can be accepted, because every comparison with it fails.
    double cur = startCriterion;
    bool singular = false;
    for (;;) {
        // Stopping drops the steps already accepted and returns to p0. After a turn the count
        // starts at 1 again, as rem has not moved.
        if (progress && !progress(N - rem + 1, N)) {
            r.status = ExponentSearchStatus::Cancelled;
            r.p = options.p0;
            return r;
        }
        const double prev = cur;
        p += step;
        if (NearZero(p)) {
            // Going down from 0.2 by 0.1, the second try lands on 0 and moves on to -0.1; the skip
            // uses up no extra attempt.
            p += step;
        }
        const ExponentCriterion c = criterion(p);
        singular = singular || c.singular;
        cur = c.singular ? std::nan("") : c.value;
        r.trace.emplace_back(p, cur);
        // NaN is never >= anything: a failed fit is worse than any.
        const bool worse = !(cur >= prev);
        // rem still equals N only while nothing has been accepted. Restoring cur makes the first
        // try the other way compete with the start criterion, not with the failed one.
        if (!r.reversed && rem == N && worse) {
            step = -step;
            r.reversed = true;
            p = options.p0;
            cur = prev;
            continue;
        }
        if (worse) {
            // Undoes the refused step, including a skip over zero: from -0.1 back by 0.1 gives 0,
            // then 0.1.
            p -= step;
            if (NearZero(p)) {
                p -= step;
            }
            break;
        }
        ++r.accepted;
        if (--rem == 0) {
            break;
        }
    }
    if (r.accepted == 0) {
        r.status = singular ? ExponentSearchStatus::Singular : ExponentSearchStatus::Unchanged;
        // Set from p0 directly, since stepping there and back can leave a rounding error in p.
        r.p = options.p0;
        return r;
    }
    r.status = ExponentSearchStatus::Changed;
    r.p = p;
    return r;
}
