/*
 * Reduces matrix columns to mean, minimum and maximum, and applies a transformation code to a
 * column value by value. ColumnStatistics sizes its outputs itself, whereas TransformColumn writes
 * by index into a target that must already be at least as long as the source.
 */
#include "core/numeric/NumericKernels.h"

#include "core/model/Transformacao.h"

#include <limits>

double ColumnMean(const Eigen::Ref<const Eigen::VectorXd>& column, int divisor)
{
    return column.sum() / divisor;
}

double ColumnMin(const Eigen::Ref<const Eigen::VectorXd>& column)
{
    // Eigen's minCoeff needs at least one coefficient, so an empty column is answered first.
    if (column.size() == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return column.minCoeff<Eigen::PropagateNaN>();
}

double ColumnMax(const Eigen::Ref<const Eigen::VectorXd>& column)
{
    if (column.size() == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return column.maxCoeff<Eigen::PropagateNaN>();
}

void ColumnStatistics(const Eigen::MatrixXd& m, int divisor, Eigen::VectorXd& mean,
                      Eigen::VectorXd& min, Eigen::VectorXd& max)
{
    mean.resize(m.cols());
    min.resize(m.cols());
    max.resize(m.cols());
    for (Eigen::Index c = 0; c < m.cols(); ++c) {
        // Without the test, an empty column would give 0 / 0, a NaN mean.
        mean[c] = divisor == 0 ? 0.0 : ColumnMean(m.col(c), divisor);
        min[c] = ColumnMin(m.col(c));
        max[c] = ColumnMax(m.col(c));
    }
}

void TransformColumn(const Eigen::Ref<const Eigen::VectorXd>& source,
                     Eigen::Ref<Eigen::VectorXd> target, int code, double p)
{
    if (!IsTransformationCode(code))
        return;
    for (Eigen::Index i = 0; i < source.size(); ++i)
        target[i] = TransformValue(source[i], code, p);
}
