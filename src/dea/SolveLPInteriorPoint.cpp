#include "dea/SolveLPInteriorPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Largest alpha with v + alpha dv >= 0, i.e. min(-v_i / dv_i) over dv_i < 0;
// 1 when no component decreases. Deliberately not capped at 1.
double maxStep(const Eigen::VectorXd& v, const Eigen::VectorXd& dv)
{
    double alpha = std::numeric_limits<double>::infinity();
    for (Eigen::Index i = 0; i < v.size(); ++i) {
        if (dv(i) < 0.0)
            alpha = std::min(alpha, -v(i) / dv(i));
    }
    return std::isinf(alpha) ? 1.0 : alpha;
}

}  // namespace

LPSolution SolveLPInteriorPoint(const Eigen::MatrixXd& A, const Eigen::VectorXd& b,
                                const Eigen::VectorXd& c, Eigen::VectorXd& x, Eigen::VectorXd& z,
                                Eigen::VectorXd& u, const LPOptions& options)
{
    const Eigen::Index ncon = A.rows();
    const Eigen::Index nvar = A.cols();
    const double bNorm = b.norm();
    const double cNorm = c.norm();

    Eigen::VectorXd r(nvar), d(nvar), dx(nvar), dz(nvar), rhs(ncon), du(ncon);
    Eigen::MatrixXd AD(ncon, nvar), M(ncon, ncon);
    Eigen::LDLT<Eigen::MatrixXd> ldlt(ncon);

    LPSolution result;
    auto finish = [&](AmbrelStatus status) {
        result.status = status;
        result.value = c.dot(x);
        result.x = x;
        return result;
    };

    for (int iteration = 0;; ++iteration) {
        result.iterations = iteration;
        if (!x.allFinite() || !z.allFinite() || !u.allFinite())
            return finish(AmbrelStatus::NumericalFailure);

        // Dual residual in the sign of the Newton system: r = c - A'u + z.
        r.noalias() = c - A.transpose() * u;
        r += z;
        const double cx = c.dot(x);
        const double xz = x.dot(z);
        const double gap = std::max(xz, std::abs(cx - b.dot(u))) / (1.0 + std::abs(cx));
        const double primal = (A * x - b).norm() / (1.0 + bNorm);
        const double dual = r.norm() / (1.0 + cNorm);
        if (!std::isfinite(gap) || !std::isfinite(primal) || !std::isfinite(dual))
            return finish(AmbrelStatus::NumericalFailure);
        if (gap <= options.tol && primal <= options.tol && dual <= options.tol)
            return finish(AmbrelStatus::Converged);
        if (iteration >= options.maxIterations)
            return finish(AmbrelStatus::IterationLimit);

        // Centring target: a tenth of the mean complementarity product.
        const double mu = 0.1 * xz / static_cast<double>(nvar);
        if (!std::isfinite(mu))
            return finish(AmbrelStatus::NumericalFailure);

        // Normal equations (A D A') du = -b + mu A Z^-1 e + A D r with
        // D = diag(x / z), applied column by column: the work is
        // O(ncon^2 nvar) and no nvar x nvar matrix is formed.
        d = x.cwiseQuotient(z);
        AD.noalias() = A * d.asDiagonal();
        M.noalias() = AD * A.transpose();
        rhs.noalias() = mu * (A * z.cwiseInverse());
        rhs.noalias() += AD * r;
        rhs -= b;

        // A D A' is positive definite in exact arithmetic but numerically
        // rank-deficient at the degenerate optimum of a frontier unit (D spans
        // twenty orders of magnitude). The pivoted LDL' factorisation copes
        // where plain LU breaks down: it leaves the null directions out of du
        // instead of dividing by a rounding residue. Eigen then reports
        // NumericalIssue for a zero pivot followed by a non-zero one, which is
        // exactly this expected case, so the factorisation counts as failed
        // only when the direction it gives is not finite; the stop measures
        // decide whether the iterate is any good.
        ldlt.compute(M);
        du = ldlt.solve(rhs);
        dz.noalias() = A.transpose() * du;
        dz -= r;
        dx = (mu - x.array() * z.array() - x.array() * dz.array()) / z.array();
        if (!du.allFinite() || !dz.allFinite() || !dx.allFinite())
            return finish(AmbrelStatus::NumericalFailure);

        const double alphaP = options.step * maxStep(x, dx);
        const double alphaD = options.step * maxStep(z, dz);
        x += alphaP * dx;
        u += alphaD * du;
        z += alphaD * dz;
    }
}
