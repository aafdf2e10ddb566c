#pragma once

#include <functional>
#include <utility>
#include <vector>

// The search for a better power x^p of one variable of a fitted equation:
// from the variable's present transformation, p climbs in steps for as long
// as the equation's coefficient of determination does not fall.

// Start exponent and direction by the variable's transformation code:
// 0 its own exponent (downwards when negative), 1 x (1, up), 2 1/x (-1,
// down), 3 ln x (0.2, down), 4 x² (2, up), 5 √x (0.5, down), 6 1/x² (-2,
// down), 7 1/√x (-0.5, down), any other (1, down).
struct ExponentStartInfo {
    double p0 = 1.0;
    bool downwards = false;
};
ExponentStartInfo ExponentStart(int code, double grau);

struct ExponentSearchOptions {
    double p0 = 1.0;
    bool downwards = false;
    double increment = 1.0;  // the largest total change of p ("Incremento")
    double step = 0.1;       // "Passo"; 0 counts as 1
};

// The criterion at an exponent: the determination of the refitted equation,
// or singular when the refit's design is (then it counts as worse than any
// value). A plain double converts to it.
struct ExponentCriterion {
    ExponentCriterion(double v) : value(v) {}  // NOLINT: a double is a criterion
    static ExponentCriterion Singular()
    {
        ExponentCriterion c(0.0);
        c.singular = true;
        return c;
    }
    double value;
    bool singular = false;
};

// Progress of the search: attempts made so far of the planned ones; false
// stops it.
using ProgressFn = std::function<bool(int done, int total)>;

enum class ExponentSearchStatus {
    Changed,       // at least one step was accepted: p is the last accepted one
    Unchanged,     // no step accepted: p is p0
    InvalidSteps,  // trunc(increment / step) <= 0: nothing tried
    Cancelled,     // stopped through the progress function: p is p0
    Singular,      // no step accepted and a tried exponent made the design singular
};

struct ExponentSearchResult {
    ExponentSearchStatus status = ExponentSearchStatus::Unchanged;
    double p = 1.0;
    int accepted = 0;
    bool reversed = false;
    std::vector<std::pair<double, double>> trace;  // every (p, criterion) tried, in order
};

// N = trunc(increment / step) steps at most (step 0 taken as 1, N taken
// before the sign of a downward search is applied); p accumulates by
// repeated addition of the step and never stops within 1e-10 of 0 (a second
// step skips it, on the way back too). A criterion not below the previous
// one is accepted; a worse first step turns the search round once from p0
// with a full N; any later worse step ends it at the last accepted p. A
// non-finite or singular criterion is worse than any finite one.
ExponentSearchResult RunExponentSearch(const ExponentSearchOptions& options,
                                       double startCriterion,
                                       const std::function<ExponentCriterion(double)>& criterion,
                                       const ProgressFn& progress = {});
