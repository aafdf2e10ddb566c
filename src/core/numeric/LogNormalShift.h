#pragma once

// A fit of ln y estimates the median of a log-normal value: with ln y normal
// of mean mu and variance s², the median is e^mu, the mode e^(mu - s²) and
// the mean e^(mu + s²/2). Every estimate of such a model (value estimates,
// projection, extrapolation check, report) takes the shift from here.
enum class LogNormalEstimator {
    Mode,
    Median,
    Mean,
};

// The choice "Estimativa pela" by its index: 0 "Moda", 2 "Média", any other
// index "Mediana".
LogNormalEstimator LogNormalEstimatorOf(int index);

// What is added to mu, on the log scale, for the estimator: -s² for the
// mode, 0 for the median, s²/2 for the mean.
double LogNormalShift(LogNormalEstimator estimator, double s);
