#include "core/dea/Ambrel.h"
#include "core/dea/DeaProgram.h"
#include "core/dea/SolveLPInteriorPoint.h"

#include <newmat/myexcept.h>

#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Divides a row by the power of two at or above its largest magnitude, times
// 16, so that its largest magnitude lies in [8, 16). The scores do not depend
// on the units of an input or of the output (each programme row may be scaled
// by a positive constant), and a power of two scales exactly; but the fixed
// start point and the absolute parts of the stop measures do. Scaled, data
// in thousands (areas) or millions (prices) converge like data near 1 to 10.
template <typename Row>
void scaleByPowerOfTwo(Row&& row)
{
    if (row.size() == 0)
        return;
    const double largest = row.cwiseAbs().maxCoeff();
    if (!(largest > 0.0))
        return;
    int exponent = 0;
    std::frexp(largest, &exponent);
    row *= std::ldexp(1.0, 4 - exponent);
}

// The start point of every programme: x = 50, z = 1, u = 1.
void fillStartPoint(Eigen::Index ncon, Eigen::Index nvar, Eigen::VectorXd& x, Eigen::VectorXd& z,
                    Eigen::VectorXd& u)
{
    x.setConstant(nvar, 50.0);
    z.setConstant(nvar, 1.0);
    u.setConstant(ncon, 1.0);
}

void clearDiagnostics(param& p)
{
    p.status1.clear();
    p.status2.clear();
    p.iterations1.clear();
    p.iterations2.clear();
}

bool fail(param& p, AmbrelError error, int unit = -1)
{
    clearDiagnostics(p);
    p.error = error;
    p.errorUnit = unit;
    return false;
}

bool scoreUnits(NEWMAT::ColumnVector& y, NEWMAT::Matrix& X, NEWMAT::Matrix& res1,
                NEWMAT::Matrix& res2, param& p)
{
    const int n = y.Nrows();
    if (X.Nrows() != n)
        return fail(p, AmbrelError::SizeMismatch);
    const int k = X.Ncols();

    // One column per unit; a single NaN would poison every programme, so the
    // data are refused before anything is solved.
    Eigen::MatrixXd Xt(k, n);
    Eigen::VectorXd yt(n);
    for (int o = 0; o < n; ++o) {
        yt(o) = y(o + 1);
        bool finite = std::isfinite(yt(o));
        for (int r = 0; r < k; ++r) {
            Xt(r, o) = X(o + 1, r + 1);
            finite = finite && std::isfinite(Xt(r, o));
        }
        if (!finite)
            return fail(p, AmbrelError::NonFiniteData, o);
    }

    // Rows of a matrix without columns are formed from a null pointer.
    for (int r = 0; n > 0 && r < k; ++r)
        scaleByPowerOfTwo(Xt.row(r));
    scaleByPowerOfTwo(yt);

    // Results are built here and handed over only when every unit is done.
    NEWMAT::Matrix score1;
    NEWMAT::Matrix score2;
    score1.ReSize(2, n);
    score2.ReSize(2, n);
    score1 = 0.0;
    score2 = 0.0;
    std::vector<AmbrelStatus> status1(n), status2(n);
    std::vector<int> iterations1(n, 0), iterations2(n, 0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const LPOptions options;
    DeaProgram program;
    Eigen::VectorXd x, z, u;
    for (int o = 0; o < n; ++o) {
        // Programme 1 is unbounded when the unit's output is not positive:
        // phi can grow without limit while sum lambda y >= phi y_o holds.
        if (yt(o) <= 0.0) {
            status1[o] = AmbrelStatus::Unbounded;
            score1(2, o + 1) = nan;
        } else {
            BuildDeaProgram(Xt, yt, o, DeaOrientation::BestFrontier, program);
            fillStartPoint(program.A.rows(), program.A.cols(), x, z, u);
            const LPSolution s = SolveLPInteriorPoint(program.A, program.b, program.c, x, z, u, options);
            status1[o] = s.status;
            iterations1[o] = s.iterations;
            score1(2, o + 1) = s.status == AmbrelStatus::Converged ? 1.0 / s.value : nan;
        }
        score1(1, o + 1) = o + 1;

        // Programme 2 is feasible (lambda = the unit, phi = 1) and bounded
        // (phi >= 0) for any data.
        BuildDeaProgram(Xt, yt, o, DeaOrientation::WorstFrontier, program);
        fillStartPoint(program.A.rows(), program.A.cols(), x, z, u);
        const LPSolution s = SolveLPInteriorPoint(program.A, program.b, program.c, x, z, u, options);
        status2[o] = s.status;
        iterations2[o] = s.iterations;
        score2(2, o + 1) = s.status == AmbrelStatus::Converged ? -s.value : nan;
        score2(1, o + 1) = o + 1;

        if (p.progress && !p.progress(o + 1, n))
            return fail(p, AmbrelError::Cancelled);
    }

    // Released matrices hand their storage over on assignment: nothing is
    // allocated, so nothing can fail half-way through the hand-over.
    score1.Release();
    res1 = score1;
    score2.Release();
    res2 = score2;
    p.status1 = std::move(status1);
    p.status2 = std::move(status2);
    p.iterations1 = std::move(iterations1);
    p.iterations2 = std::move(iterations2);
    p.error = AmbrelError::None;
    p.errorUnit = -1;
    return true;
}

}  // namespace

bool fnAmbrel(NEWMAT::ColumnVector& y, NEWMAT::Matrix& X, NEWMAT::Matrix& res1,
              NEWMAT::Matrix& res2, param& p)
{
    // NEWMAT's exceptions do not derive from std::exception.
    try {
        return scoreUnits(y, X, res1, res2, p);
    } catch (const NEWMAT::BaseException&) {
    } catch (const std::exception&) {
    } catch (...) {
    }
    return fail(p, AmbrelError::Exception);
}
