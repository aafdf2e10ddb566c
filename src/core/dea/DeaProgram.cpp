/*
 * Fills one unit's equality-form programme, with a single sign switching between the two
 * orientations.
 */
#include "core/dea/DeaProgram.h"

void BuildDeaProgram(const Eigen::MatrixXd& Xt, const Eigen::VectorXd& y, Eigen::Index o,
                     DeaOrientation orientation, DeaProgram& out)
{
    const Eigen::Index k = Xt.rows();
    const Eigen::Index n = Xt.cols();
    const Eigen::Index ncon = k + 2;
    const Eigen::Index nvar = n + k + 2;
    const double sign = orientation == DeaOrientation::BestFrontier ? 1.0 : -1.0;

    // Clears what the previous unit left, since only non-zero entries are written below.
    out.A.setZero(ncon, nvar);
    out.A.block(0, 1, k, n) = Xt;
    out.A.block(0, n + 1, k, k).diagonal().setConstant(sign);
    // With y(o) = 4 the phi entry is -4 in programme 1 and +4 in programme 2.
    out.A(k, 0) = -sign * y(o);
    out.A.row(k).segment(1, n) = sign * y.transpose();
    out.A(k, nvar - 1) = -1.0;
    out.A.row(k + 1).segment(1, n).setOnes();

    out.b.setZero(ncon);
    out.b.head(k) = Xt.col(o);
    out.b(k + 1) = 1.0;

    out.c.setZero(nvar);
    out.c(0) = sign;
}
