/*
 * Projects transformed regressor rows through a snapshot to an estimate with confidence and
 * prediction bounds. GetProjectionConstants does the work common to all rows, ProjectPoint handles
 * one point, and ProjectRegression loops over the rows and spreads each result into vectors.
 * ProjectPoint checks nothing itself, so its callers must run SnapshotConsistent and match the
 * column count first.
 */
#include "core/projection/RegressionProjection.h"

#include "core/stats/StatFunctions.h"
#include "core/model/Transformacao.h"
#include "core/numeric/LogNormalShift.h"
#include "core/numeric/ValueEstimate.h"

#include <cmath>

bool SnapshotConsistent(const RegressionSnapshot& snap)
{
    const Eigen::Index k = snap.k;
    // These sizes keep the unchecked indexing and products of ProjectPoint in range, and n >= 1
    // keeps its 1/n finite.
    return k >= 0 && snap.n >= 1 && snap.invXtX.rows() == k + 1 && snap.invXtX.cols() == k + 1 &&
           snap.coef.size() == k + 1 && snap.media.size() == k && snap.minimo.size() == k &&
           snap.maximo.size() == k && snap.codigos.size() == k && snap.expoentes.size() == k;
}

ProjectionConstants GetProjectionConstants(const RegressionSnapshot& snap,
                                           const ProjectionChoices& choices)
{
    ProjectionConstants c;
    // n - (k + 1) degrees of freedom; GetCriticalT answers NaN below one,
    // where no Student quantile exists.
    c.t = GetCriticalT(choices.nivelConfianca, snap.n, snap.k + 1);
    const LogNormalEstimator estimator = LogNormalEstimatorOf(choices.estimativaPela);
    if (snap.depCode == CodeOf(Transformation::Ln) && estimator != LogNormalEstimator::Median) {
        // Negated because ProjectPoint subtracts the shift: for "Média" with s = 0.4 the shift is
        // -0.08, which raises mu by 0.08.
        c.shift = -LogNormalShift(estimator, snap.s);
    }
    return c;
}

ProjectedPoint ProjectPoint(const RegressionSnapshot& snap, const ProjectionConstants& c,
                            const Eigen::Ref<const Eigen::VectorXd>& x)
{
    const Eigen::Index k = snap.k;
    const Eigen::VectorXd d = x - snap.media;
    ProjectedPoint p;
    // With one regressor, n = 10, d = 2 and a regressor entry of 0.05 in invXtX, fatorIC = 0.1 + 4
    // * 0.05 = 0.3 and fatorIP = 1.3. At the means d is 0 and 1/n alone remains.
    p.fatorIC = 1.0 / static_cast<double>(snap.n) +
                d.dot(snap.invXtX.bottomRightCorner(k, k) * d);
    p.fatorIP = 1.0 + p.fatorIC;
    p.mu = snap.coef(0) + snap.coef.tail(k).dot(x) - c.shift;
    // Centre and half-width go in on the transformed scale. Both calls share mu and differ only in
    // the factor under the root, so the estimate is read from the first alone.
    const ItemBounds ci =
        BackTransformInterval(p.mu, c.t * snap.s * std::sqrt(p.fatorIC), snap.depCode,
                              snap.depGrau);
    const ItemBounds pi =
        BackTransformInterval(p.mu, c.t * snap.s * std::sqrt(p.fatorIP), snap.depCode,
                              snap.depGrau);
    p.estimativa = ci.value;
    p.minIC = ci.minimum;
    p.maxIC = ci.maximum;
    p.minIP = pi.minimum;
    p.maxIP = pi.maximum;
    return p;
}

RegressionProjection ProjectRegression(const RegressionSnapshot& snap,
                                       const Eigen::MatrixXd& entradaTransf,
                                       const ProjectionChoices& choices)
{
    RegressionProjection r;
    const Eigen::Index rows = entradaTransf.rows();
    // The column count matters only when there are rows to read.
    if (!SnapshotConsistent(snap) || (rows > 0 && entradaTransf.cols() != snap.k)) {
        return r;
    }
    r.ok = true;
    // Sized up front, since the loop assigns by index and that does not grow a vector.
    for (Eigen::VectorXd* v : {&r.fatorIC, &r.fatorIP, &r.estimativaTransf, &r.estimativa,
                               &r.minIC, &r.maxIC, &r.minIP, &r.maxIP}) {
        v->resize(rows);
    }
    const ProjectionConstants c = GetProjectionConstants(snap, choices);
    for (Eigen::Index i = 0; i < rows; ++i) {
        // A model of the centre alone has no regressor columns, and a row of
        // a matrix without columns is formed from a null pointer.
        const Eigen::VectorXd x = entradaTransf.cols() > 0
            ? Eigen::VectorXd(entradaTransf.row(i).transpose()) : Eigen::VectorXd();
        const ProjectedPoint p = ProjectPoint(snap, c, x);
        r.fatorIC(i) = p.fatorIC;
        r.fatorIP(i) = p.fatorIP;
        r.estimativaTransf(i) = p.mu;
        r.estimativa(i) = p.estimativa;
        r.minIC(i) = p.minIC;
        r.maxIC(i) = p.maxIC;
        r.minIP(i) = p.minIP;
        r.maxIP(i) = p.maxIP;
    }
    return r;
}
