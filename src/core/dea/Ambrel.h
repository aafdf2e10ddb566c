// Public interface of the Ambrel library: data-envelopment scores of decision
// units, each from two linear programmes solved by a primal-dual
// interior-point method.
#pragma once

#include "Ambrel_export.h"

#include <functional>
#include <vector>

#include <newmat/newmat.h>

// How one linear programme of one unit ended.
enum class AmbrelStatus {
    Converged,        // all three stop measures within tolerance
    Unbounded,        // programme 1 of a unit with output <= 0; not iterated
    IterationLimit,   // the iteration cap was reached first
    NumericalFailure  // non-finite iterate or direction, or failed factorisation
};

// Why fnAmbrel returned false.
enum class AmbrelError {
    None,
    SizeMismatch,   // rows(X) != rows(y)
    NonFiniteData,  // a value of y or X is NaN or infinite (see errorUnit)
    Cancelled,      // the progress callback returned false
    Exception       // an exception was caught inside the call
};

// Options and per-unit diagnostics of one fnAmbrel call. Only `progress` is
// read; every other field is overwritten by the call, so whatever the caller
// left in them never matters. On failure the per-unit vectors are emptied.
struct param {
    // Called after each unit with done = 1..total; returning false cancels.
    std::function<bool(int done, int total)> progress;

    std::vector<AmbrelStatus> status1;  // programme 1 (best-unit frontier)
    std::vector<AmbrelStatus> status2;  // programme 2 (least-favourable frontier)
    std::vector<int> iterations1;
    std::vector<int> iterations2;

    AmbrelError error = AmbrelError::None;
    int errorUnit = -1;  // 0-based unit of NonFiniteData, -1 otherwise
};

// Scores n decision units with one output (y, n x 1) and k inputs (X, n x k).
// On success res1 and res2 become 2 x n: row 1 holds the unit's 1-based number,
// row 2 its score. res1 is the output-oriented efficiency 1/phi against the
// frontier of the best units (variable returns to scale); res2 is phi of the
// mirror programme against the frontier of the least favourable units. A
// programme that does not converge gives a NaN score; its status says why.
// Returns false, with res1 and res2 untouched and p.error set, when the sizes
// disagree, the data hold a non-finite value, the caller cancels, or an
// exception occurs. y and X are only read. No state is kept between calls.
AMBREL_EXPORT bool fnAmbrel(NEWMAT::ColumnVector& y, NEWMAT::Matrix& X, NEWMAT::Matrix& res1,
                            NEWMAT::Matrix& res2, param& p);

// Kept for callers that expect the library's class; it does nothing.
class AMBREL_EXPORT CAmbrel {
public:
    CAmbrel();
    CAmbrel& operator=(const CAmbrel&);
    CAmbrel& operator=(CAmbrel&&) noexcept;
};

// Kept for callers that expect the library's variable; never read or written.
extern AMBREL_EXPORT int nAmbrel;
