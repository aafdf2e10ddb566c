/*
 * Minimises a sum of squared residuals inside a box by repeated damped least-squares steps. The
 * loop keeps an iterate x with its residual r, sum s, Jacobian jac and gradient g, and these
 * change together, only when a trial is accepted. A pass tests for convergence, solves for a step,
 * clips it to the box, then either moves and adapts the damping or stays and raises it. The
 * caller's b is written only when the loop ends through the finish closure, so earlier returns and
 * exceptions leave it alone.
 */
#include "core/nlfit/LmSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nlfit {

namespace {

// The damping grows by nu on every rejected step; past this the step is
// below any meaningful size and the iterate is as good as it gets.
constexpr double kDampingLimit = 1e300;

double optionOr(const Eigen::VectorXd& v, Eigen::Index i, double fallback)
{
    return i < v.size() ? v[i] : fallback;
}

// Gradient with the components zeroed that point out of the box at an active
// bound (g is the descent direction J'r).
Eigen::VectorXd projectedGradient(const Eigen::VectorXd& g, const Eigen::VectorXd& x,
                                  const Eigen::VectorXd& lo, const Eigen::VectorXd& hi)
{
    Eigen::VectorXd gp = g;
    for (Eigen::Index j = 0; j < g.size(); ++j) {
        // With x[j] at a lower bound of 0, g[j] = -3 is dropped because the step is blocked, while
        // g[j] = 3 stays because moving inward still lowers the sum.
        if ((x[j] <= lo[j] && g[j] < 0.0) || (x[j] >= hi[j] && g[j] > 0.0))
            gp[j] = 0.0;
    }
    return gp;
}

double infNorm(const Eigen::VectorXd& v)
{
    // maxCoeff needs at least one coefficient, so an empty vector is answered first.
    return v.size() == 0 ? 0.0 : v.cwiseAbs().maxCoeff();
}

} // namespace

LmOptions LmOptions::fromVector(const Eigen::VectorXd& options, int maxIterations)
{
    LmOptions o;
    const double tau = optionOr(options, 0, kDefaultTau);
    // Zero is refused because mu would start at 0 and no multiplication by nu could raise it.
    // Out-of-range values are replaced, not clipped: 5 gives 1e-3.
    o.tau = (std::isfinite(tau) && tau > 0.0 && tau <= 1.0) ? tau : kDefaultTau;
    auto nonNegative = [&](Eigen::Index i, double fallback) {
        const double v = optionOr(options, i, fallback);
        return (std::isfinite(v) && v >= 0.0) ? v : fallback;
    };
    o.eps1 = nonNegative(1, kDefaultEps1);
    o.eps2 = nonNegative(2, kDefaultEps2);
    o.eps3 = nonNegative(3, kDefaultEps3);
    o.diffStep = nonNegative(4, kDefaultDiffStep);
    o.maxIterations = maxIterations;
    return o;
}

std::array<double, 9> LmReport::info() const
{
    return {sStart,
            sEnd,
            gradientNorm,
            lastStepNorm,
            relativeDamping,
            static_cast<double>(iterations),
            static_cast<double>(static_cast<int>(stop)),
            static_cast<double>(valueEvaluations),
            static_cast<double>(jacobianEvaluations)};
}

LmReport LmSolver::solve(const LmProblem& problem, const Eigen::VectorXd& y, Eigen::VectorXd& b,
                         const Eigen::VectorXd& lower, const Eigen::VectorXd& upper,
                         const LmProgress& progress) const
{
    LmReport rep;
    const Eigen::Index m = problem.observationCount();
    const Eigen::Index n = problem.parameterCount();

    const bool shapesOk = m >= 1 && n >= 1 && y.size() == m && b.size() == n && lower.size() == n
                          && upper.size() == n && options_.maxIterations >= 1;
    // Starting from shapesOk keeps the loop from indexing bounds of the wrong length. Equal bounds
    // pass and hold a parameter that starts on them fixed.
    bool boundsOk = shapesOk;
    for (Eigen::Index j = 0; boundsOk && j < n; ++j)
        boundsOk = !std::isnan(lower[j]) && !std::isnan(upper[j]) && lower[j] <= upper[j];
    if (!boundsOk) {
        rep.result = LmResult::InvalidArguments;
        rep.stop = LmStop::InvalidArguments;
        return rep;
    }

    try {
        Eigen::VectorXd x = b;
        if (!x.allFinite()) {
            rep.result = LmResult::StartNotFinite;
            rep.stop = LmStop::StartNotFinite;
            return rep;
        }
        // A start outside its box keeps its place: the box is widened to hold
        // it, so the run never begins worse than the caller's point.
        const Eigen::VectorXd lo = lower.cwiseMin(x);
        // Bounds [0, 1] with a start of 1.5 become [0, 1.5] for this run.
        const Eigen::VectorXd hi = upper.cwiseMax(x);

        Eigen::VectorXd yhat(m);
        problem.values(x, yhat);
        ++rep.valueEvaluations;
        Eigen::VectorXd r = y - yhat;
        double s = r.squaredNorm();
        rep.sStart = s;
        rep.sEnd = s;
        // A NaN or infinity in any model value reaches s, so this single test covers the whole
        // vector.
        if (!std::isfinite(s)) {
            rep.result = LmResult::StartNotFinite;
            rep.stop = LmStop::StartNotFinite;
            return rep;
        }

        Eigen::MatrixXd jac(m, n);
        problem.jacobian(x, jac);
        ++rep.jacobianEvaluations;
        if (!jac.allFinite()) {
            rep.result = LmResult::JacobianNotFinite;
            rep.stop = LmStop::JacobianNotFinite;
            return rep;
        }

        // This is minus half the gradient of the sum of squares, hence a descent direction.
        Eigen::VectorXd g = jac.transpose() * r;
        double diagMax = jac.colwise().squaredNorm().maxCoeff();
        // A largest diagonal of 400 with tau = 1e-3 starts mu at 0.4. A zero Jacobian offers no
        // scale, so tau itself is used and mu stays positive.
        double mu = (diagMax > 0.0 && std::isfinite(diagMax)) ? options_.tau * diagMax : options_.tau;
        double nu = 2.0;

        // Work buffers of the damped step: min |J d - r|^2 + mu |d|^2 solved as
        // the stacked least-squares problem [J; sqrt(mu) I] d = [r; 0], which
        // keeps the conditioning of J rather than squaring it in J'J.
        Eigen::MatrixXd stacked(m + n, n);
        Eigen::VectorXd rhs(m + n);
        Eigen::VectorXd trialYhat(m);
        Eigen::MatrixXd trialJac(m, n);

        auto finish = [&](LmResult result, LmStop stop) {
            rep.result = result;
            rep.stop = stop;
            rep.sEnd = s;
            rep.gradientNorm = infNorm(projectedGradient(g, x, lo, hi));
            rep.relativeDamping = (diagMax > 0.0 && std::isfinite(diagMax)) ? mu / diagMax : mu;
            b = x;
            return rep;
        };

        for (;;) {
            if (infNorm(projectedGradient(g, x, lo, hi)) <= options_.eps1)
                return finish(LmResult::Converged, LmStop::SmallGradient);
            if (s <= options_.eps3)
                return finish(LmResult::Converged, LmStop::SmallSum);
            // Tested after the convergence limits, so a fit that meets one on its last permitted
            // step still counts as converged.
            if (rep.iterations >= options_.maxIterations)
                return finish(LmResult::Stopped, LmStop::IterationLimit);

            stacked.topRows(m) = jac;
            stacked.bottomRows(n).setZero();
            stacked.bottomRows(n).diagonal().setConstant(std::sqrt(mu));
            rhs.head(m) = r;
            rhs.tail(n).setZero();
            // A positive mu gives the stacked matrix full column rank in exact arithmetic, even
            // when columns of J are dependent.
            const Eigen::VectorXd delta = stacked.householderQr().solve(rhs);
            ++rep.iterations;

            bool accepted = false;
            if (delta.allFinite()) {
                // From here on dc, the step left after clipping, replaces delta: x = 0.8, delta =
                // 0.5 and hi = 1 give dc = 0.2.
                const Eigen::VectorXd xn = (x + delta).cwiseMax(lo).cwiseMin(hi);
                const Eigen::VectorXd dc = xn - x;
                rep.lastStepNorm = dc.norm();
                if (rep.lastStepNorm <= options_.eps2 * (x.norm() + options_.eps2))
                    return finish(LmResult::Converged, LmStop::SmallStep);

                // Drop in the sum that the linear model predicts, s - |r - J dc|^2. With J = 1, r
                // = 2 and dc = 1 it is 4 - 1 = 3. It is written out in full because a clipped step
                // no longer solves the damped system.
                const double pred = 2.0 * dc.dot(g) - (jac * dc).squaredNorm();
                problem.values(xn, trialYhat);
                ++rep.valueEvaluations;
                const double sn = (y - trialYhat).squaredNorm();
                if (std::isfinite(sn) && sn < s && pred > 0.0) {
                    problem.jacobian(xn, trialJac);
                    ++rep.jacobianEvaluations;
                    // A better point with an unusable Jacobian is rejected too; the separate trial
                    // buffers leave the current state intact.
                    if (trialJac.allFinite()) {
                        accepted = true;
                        const double rho = (s - sn) / pred;
                        x = xn;
                        r = y - trialYhat;
                        s = sn;
                        jac.swap(trialJac);
                        g = jac.transpose() * r;
                        diagMax = jac.colwise().squaredNorm().maxCoeff();
                        const double t = 2.0 * rho - 1.0;
                        // A gain ratio rho of 1 cuts mu to a third, 0.5 leaves it as it is, and
                        // 0.1 multiplies it by 1.512.
                        mu *= std::max(1.0 / 3.0, 1.0 - t * t * t);
                        // Many good steps in a row shrink mu towards zero; it
                        // must stay positive for a rejection to grow it again.
                        mu = std::max(mu, std::numeric_limits<double>::min());
                        nu = 2.0;
                    }
                }
            }
            if (!accepted) {
                // Consecutive rejections multiply mu by 2, 4, 8, so three in a row raise it
                // 64-fold; an accepted step resets nu.
                mu *= nu;
                nu *= 2.0;
                if (!std::isfinite(mu) || mu > kDampingLimit)
                    return finish(LmResult::Converged, LmStop::DampingLimit);
            }
            if (progress && !progress(rep.iterations, s))
                return finish(LmResult::Stopped, LmStop::Interrupted);
        }
    } catch (...) {
        // A fresh report discards the partly filled counts. Exceptions thrown by the progress hook
        // also end here.
        LmReport failed;
        failed.result = LmResult::InternalFailure;
        failed.stop = LmStop::InternalFailure;
        return failed;
    }
}

} // namespace nlfit
