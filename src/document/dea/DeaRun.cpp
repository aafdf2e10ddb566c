/*
 * Runs the solver once on private copies and turns whatever comes back, be it a result, a refusal
 * or an exception, into a DeaOutcome. The outcome starts as failed and becomes ok only after the
 * call, the shape check and the copying of both score rows have succeeded. UnitsWithoutScore reads
 * those rows afterwards.
 */
#include "document/dea/DeaRun.h"

#include <newmat/myexcept.h>

#include <cmath>
#include <exception>

namespace {

DeaOutcome Failed()
{
    DeaOutcome outcome;
    outcome.error = AmbrelError::Exception;
    return outcome;
}

}  // namespace

// Returns 0 for a failed outcome, whose rows are empty. With NaN for unit 2 in both rows and for
// unit 3 in one of them, the result is 2.
int DeaOutcome::UnitsWithoutScore() const
{
    const int n = eficiencia1.Ncols();
    if (eficiencia1.Nrows() != 1 || eficiencia2.Nrows() != 1 || eficiencia2.Ncols() != n)
        return 0;
    int count = 0;
    for (int j = 1; j <= n; ++j)
        if (!std::isfinite(eficiencia1(1, j)) || !std::isfinite(eficiencia2(1, j)))
            ++count;
    return count;
}

DeaOutcome RunDea(const DeaSolver& solver, const NEWMAT::ColumnVector& y, const NEWMAT::Matrix& X,
                  DeaProgressSink* sink, const std::atomic<bool>& cancel)
{
    DeaOutcome outcome = Failed();
    if (!solver)
        return outcome;

    bool solved = false;
    param p;
    NEWMAT::Matrix res1;
    NEWMAT::Matrix res2;
    const int units = y.Nrows();
    try {
        // The solver may resize what it is given; the caller's data stay put.
        NEWMAT::ColumnVector yCopy = y;
        NEWMAT::Matrix xCopy = X;
        p.progress = [sink, &cancel](int done, int total) {
            if (sink != nullptr)
                sink->OnDeaProgress(done, total);
            return !cancel.load();
        };
        solved = solver(yCopy, xCopy, res1, res2, p);
        if (!solved) {
            // A refusal that gives no reason becomes Exception, so a failed outcome never carries
            // None.
            outcome.error = p.error == AmbrelError::None ? AmbrelError::Exception : p.error;
            return outcome;
        }
        if (res1.Nrows() != 2 || res1.Ncols() != units || res2.Nrows() != 2 ||
            res2.Ncols() != units)
            return Failed();
        outcome.eficiencia1 = res1.Row(2);
        outcome.eficiencia2 = res2.Row(2);
    } catch (const NEWMAT::BaseException&) {
        // A fresh outcome is returned because the first row may already be stored when the second
        // assignment throws.
        return Failed();
    } catch (const std::exception&) {
        return Failed();
    } catch (...) {
        return Failed();
    }
    outcome.ok = true;
    outcome.error = AmbrelError::None;
    outcome.status1 = std::move(p.status1);
    outcome.status2 = std::move(p.status2);
    return outcome;
}
