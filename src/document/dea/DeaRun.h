#pragma once

#include "document/dea/DeaSolver.h"

#include <atomic>
#include <vector>

// Told of each unit the solver has scored, on the solver's thread. The call
// may block until the unit has been shown.
class DeaProgressSink {
public:
    virtual ~DeaProgressSink() = default;
    virtual void OnDeaProgress(int done, int total) = 0;
};

// What one solver run gave. On success both rows hold one score per unit
// (1 x units), NaN where the unit's programme did not converge; on failure
// they are empty and `error` says why (never None).
struct DeaOutcome {
    bool ok = false;
    AmbrelError error = AmbrelError::None;
    NEWMAT::Matrix eficiencia1;  // row 2 of the solver's first result
    NEWMAT::Matrix eficiencia2;  // row 2 of its second result
    std::vector<AmbrelStatus> status1;
    std::vector<AmbrelStatus> status2;

    // Scores of either row that are not finite, counted once per unit.
    int UnitsWithoutScore() const;
};

// One call of the solver on copies of y (units x 1) and X (units x inputs).
// Each unit is reported to sink (may be null); the run is cancelled at the
// next unit once cancel is set. Touches nothing but its arguments' copies,
// so it may run on any thread. A solver that throws, or answers true with
// results of another shape than 2 x units, counts as failed with Exception.
DeaOutcome RunDea(const DeaSolver& solver, const NEWMAT::ColumnVector& y, const NEWMAT::Matrix& X,
                  DeaProgressSink* sink, const std::atomic<bool>& cancel);
