#include "core/dea/SolveLPInteriorPoint.h"

#include <algorithm>
#include <cmath>

namespace {

// The step length along dv that keeps v positive, at most the full Newton
// step: min(1, min(-v_i / dv_i) over dv_i < 0), the inner minimum taken as
// 1 / max(-dv_i / v_i) so that it vectorises with the reciprocals of v at
// hand.
//
// The cap matters. A longer step overshoots the Newton point: the residuals
// change sign and grow by |1 - step alpha|. Without the cap, several
// programmes per thousand diverged (iterates near 1e55) on data with inputs
// in the thousands; with it none did.
double maxStep(const Eigen::VectorXd& vInv, const Eigen::VectorXd& dv)
{
    const double steepest = (-dv.array() * vInv.array()).maxCoeff();
    return steepest > 1.0 ? 1.0 / steepest : 1.0;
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

    // A' is held explicitly: its columns (one per constraint) are long and
    // contiguous, so every product below is a handful of long dot products
    // or axpys rather than many products with short columns.
    const Eigen::MatrixXd At = A.transpose();
    Eigen::VectorXd r(nvar), xInv(nvar), zInv(nvar), d(nvar), dx(nvar), dz(nvar), w(nvar);
    Eigen::VectorXd rhs(ncon), du(ncon);
    Eigen::MatrixXd DAt(nvar, ncon), M(ncon, ncon);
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

        // Dual residual in the sign of the Newton system: r = c - A'u + z.
        r = c + z;
        r.noalias() -= At * u;
        const double cx = c.dot(x);
        const double xz = x.dot(z);
        const double gap = std::max(xz, std::abs(cx - b.dot(u))) / (1.0 + std::abs(cx));
        const double primal = (At.transpose() * x - b).norm() / (1.0 + bNorm);
        const double dual = r.norm() / (1.0 + cNorm);
        // A non-finite entry of x, z or u makes one of the measures non-finite.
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
        // D = diag(x / z) applied row by row to A': the work is
        // O(ncon^2 nvar) and no nvar x nvar matrix is formed.
        zInv = z.cwiseInverse();
        d = x.cwiseProduct(zInv);
        DAt.noalias() = d.asDiagonal() * At;
        for (Eigen::Index j = 0; j < ncon; ++j) {
            for (Eigen::Index i = j; i < ncon; ++i)
                M(i, j) = At.col(i).dot(DAt.col(j));  // lower triangle is all LDLT reads
        }
        w = mu * zInv + d.cwiseProduct(r);
        rhs.noalias() = At.transpose() * w;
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
        dz.noalias() = At * du;
        dz -= r;
        dx = (mu - x.array() * (z.array() + dz.array())) * zInv.array();
        // NaN and infinity survive a sum: one test covers every entry.
        if (!std::isfinite(du.sum() + dz.sum() + dx.sum()))
            return finish(AmbrelStatus::NumericalFailure);

        xInv = x.cwiseInverse();
        const double alphaP = options.step * maxStep(xInv, dx);
        const double alphaD = options.step * maxStep(zInv, dz);
        x += alphaP * dx;
        u += alphaD * du;
        z += alphaD * dz;
    }
}
