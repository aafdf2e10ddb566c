/*
 * Shifts, copies and interval bounds over an index range of Eigen vectors; each function hands the
 * vectors it touches to CheckRange before its first write, so a refused call leaves the
 * destination unchanged.
 */
#include "core/projection/IntervalOps.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace {

void CheckRange(Eigen::Index first, Eigen::Index last,
                std::initializer_list<const Eigen::VectorXd*> vectors)
{
    // An empty range passes, even at the very end of a vector, and the operation then does
    // nothing. With size 5, [2, 5) covers elements 2 to 4 and [2, 6) throws.
    bool ok = first >= 0 && first <= last;
    for (const Eigen::VectorXd* v : vectors) {
        ok = ok && last <= v->size();
    }
    if (!ok) {
        throw std::out_of_range("interval operation: range outside a vector");
    }
}

}  // namespace

void AddConstant(Eigen::VectorXd& v, Eigen::Index first, Eigen::Index last, double c)
{
    CheckRange(first, last, {&v});
    v.segment(first, last - first).array() += c;
}

void SubtractConstant(Eigen::VectorXd& v, Eigen::Index first, Eigen::Index last, double c)
{
    CheckRange(first, last, {&v});
    v.segment(first, last - first).array() -= c;
}

void LowerBound(Eigen::VectorXd& r, const Eigen::VectorXd& e, const Eigen::VectorXd& w, double s,
                Eigen::Index first, Eigen::Index last)
{
    CheckRange(first, last, {&r, &e, &w});
    // The root is taken here, so w comes in unrooted: e = 10, s = 2 and w = 0.25 give 9.
    for (Eigen::Index i = first; i < last; ++i) {
        r(i) = e(i) - s * std::sqrt(w(i));
    }
}

void UpperBound(Eigen::VectorXd& r, const Eigen::VectorXd& e, const Eigen::VectorXd& w, double s,
                Eigen::Index first, Eigen::Index last)
{
    CheckRange(first, last, {&r, &e, &w});
    for (Eigen::Index i = first; i < last; ++i) {
        r(i) = e(i) + s * std::sqrt(w(i));
    }
}

void CopyRange(Eigen::VectorXd& r, const Eigen::VectorXd& u, Eigen::Index first,
               Eigen::Index last)
{
    CheckRange(first, last, {&r, &u});
    r.segment(first, last - first) = u.segment(first, last - first);
}
