#pragma once

#include "core/nlfit/LmProblem.h"

#include <Eigen/Dense>

#include <array>
#include <functional>

namespace nlfit {

// Options of the damped Gauss-Newton iteration, in the common
// Levenberg-Marquardt layout (tau, eps1, eps2, eps3 and the finite-difference
// step, which is unused here because the derivatives are analytic).
struct LmOptions {
    static constexpr double kDefaultTau = 1e-3;
    static constexpr double kDefaultEps1 = 1e-15;
    static constexpr double kDefaultEps2 = 1e-15;
    static constexpr double kDefaultEps3 = 1e-20;
    static constexpr double kDefaultDiffStep = 1e-6;

    double tau = kDefaultTau;    // initial damping, relative to max diag(J'J)
    double eps1 = kDefaultEps1;  // limit on the projected gradient, inf-norm
    double eps2 = kDefaultEps2;  // small-step limit, relative to |b|
    double eps3 = kDefaultEps3;  // limit on the sum of squares
    double diffStep = kDefaultDiffStep;
    int maxIterations = 5000;    // trial steps, accepted or rejected

    // Reads the five-value options vector. Entries that are missing or out of
    // range take their defaults; nothing is read past the vector's end.
    static LmOptions fromVector(const Eigen::VectorXd& options, int maxIterations);
};

// Result codes; the numbers are stored with the fit.
enum class LmResult : int {
    Converged = 0,
    Stopped = 1,          // iteration limit or progress hook: b is the best iterate
    InvalidArguments = 2,
    StartNotFinite = 3,   // sum of squares at the start is not finite
    JacobianNotFinite = 4,
    InternalFailure = 5,
};

// Why the iteration ended (stored as info[6]).
enum class LmStop : int {
    None = 0,
    SmallGradient = 1,
    SmallStep = 2,
    IterationLimit = 3,
    JacobianNotFinite = 4,
    DampingLimit = 5,
    SmallSum = 6,
    StartNotFinite = 7,
    InvalidArguments = 8,
    Interrupted = 9,
    InternalFailure = 10,
};

struct LmReport {
    LmResult result = LmResult::InvalidArguments;
    LmStop stop = LmStop::None;
    double sStart = 0.0;         // info[0]
    double sEnd = 0.0;           // info[1]
    double gradientNorm = 0.0;   // info[2] projected gradient, inf-norm, at the end
    double lastStepNorm = 0.0;   // info[3] 2-norm of the last projected trial step
    double relativeDamping = 0.0; // info[4] mu / max diag(J'J) at the end
    int iterations = 0;          // info[5] trial steps
    int valueEvaluations = 0;    // info[7]
    int jacobianEvaluations = 0; // info[8]

    // The nine information values in their stored order.
    std::array<double, 9> info() const;
};

// Called after every trial step with the step count and the current sum of
// squares; returning false stops the run at the best iterate.
using LmProgress = std::function<bool(int iteration, double sumOfSquares)>;

// Bounded Levenberg-Marquardt (Nielsen's damping update, plain mu*I damping,
// steps projected onto the box). Minimises S(b) = sum (y - yhat(b))^2 with
// lower <= b <= upper. S never rises: b always holds the best accepted
// iterate, so the end is never worse than the start. Infinite bounds mean
// unbounded. A start outside its box widens that coordinate's box to include
// it for the run.
class LmSolver {
public:
    explicit LmSolver(LmOptions options) : options_(options) {}

    // b is the start on entry and the result on exit (unchanged for results
    // 2 to 5). Never throws: a failure of the problem or of an allocation is
    // reported as InternalFailure.
    LmReport solve(const LmProblem& problem, const Eigen::VectorXd& y, Eigen::VectorXd& b,
                   const Eigen::VectorXd& lower, const Eigen::VectorXd& upper,
                   const LmProgress& progress = {}) const;

private:
    LmOptions options_;
};

} // namespace nlfit
