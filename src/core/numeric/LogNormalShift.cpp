/*
 * Turns a choice index into an estimator and an estimator into its offset on the log scale: s =
 * 0.5 gives -0.25 for the mode and 0.125 for the mean.
 */
#include "core/numeric/LogNormalShift.h"

LogNormalEstimator LogNormalEstimatorOf(int index)
{
    switch (index) {
    case 0: return LogNormalEstimator::Mode;
    case 2: return LogNormalEstimator::Mean;
    default: return LogNormalEstimator::Median;
    }
}

double LogNormalShift(LogNormalEstimator estimator, double s)
{
    const double s2 = s * s;
    switch (estimator) {
    case LogNormalEstimator::Mode: return -s2;
    case LogNormalEstimator::Mean: return s2 / 2.0;
    case LogNormalEstimator::Median: break;
    }
    return 0.0;
}
