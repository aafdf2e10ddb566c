#pragma once

#include "core/model/SearchSummary.h"

#include <Eigen/Core>

#include <cstdint>

// What a transformation search reports while it runs. The search calls these
// from the thread it runs on, in the order of its fits; an implementation
// shared with another thread does its own synchronisation.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;

    // Once, before the first fit: the number of fits the search will make.
    virtual void start(std::int64_t plannedFits) = 0;
    // floor(1000 * fits done / fits planned), only when it changes.
    virtual void position(int perMille) = 0;
    // A fit whose score beats every earlier one (and the initial best).
    virtual void bestScore(double score) = 0;
    // Every fit in sequence order: the code of each enabled position (the
    // dependent one last) and its score (NaN for a degenerate fit).
    virtual void fitted(const Eigen::VectorXi& codes, double score)
    {
        (void)codes;
        (void)score;
    }
    // Polled between fits: true stops the search, which then keeps nothing.
    virtual bool cancelled() { return false; }
    // Once, when a search that was not cancelled has refitted what it keeps.
    virtual void summary(const SearchSummary& counts) { (void)counts; }
};
