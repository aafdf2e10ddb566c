#pragma once

#include <array>
#include <vector>

struct ReportStatistics;

// The figures of the model report's charts: the residual chart's points and
// axes, the fit chart's diagonal and the elasticity curves. Everything reads
// the report statistics of the selected equation.

// z = e / s, the residual in standard deviations (non-finite for s = 0).
double StandardisedResidual(double e, double s);

// A residual point is drawn red from two standard deviations on, and when z
// is not a number; yellow when |z| < 2.
bool ResidualPointIsRed(double z);

// Axes of the residual chart. Bottom: min - 0.02 |min| to max + 0.02 |max|
// of the fitted values (the same range in every residual view). Left:
// -L - 0.5 to L + 0.5 with L = max(|min e / s|, |max e / s|) raised to 2.
// A zero or non-finite s gives NaN left limits, and no values NaN bottom
// limits: the chart keeps its automatic range there.
struct ResidualAxisRange {
    double xlo = 0.0;
    double xhi = 0.0;
    double ylo = 0.0;
    double yhi = 0.0;
};
ResidualAxisRange ResidualAxes(const std::vector<double>& fitted,
                               const std::vector<double>& residuals, double s);

// The fitted values on the dependent variable's own scale:
// InverseTransformValue(EstimadosT[i], CodigoDep, ExpoenteDep).
std::vector<double> EstimatesInUnits(const ReportStatistics& stats);

// The fit chart's diagonal runs from the smallest to the largest of all
// observed and estimated values (both raw), so that every point lies within
// its range on both axes. NaN limits when both are empty.
struct DiagonalRange {
    double lo = 0.0;
    double hi = 0.0;
};
DiagonalRange FitDiagonal(const std::vector<double>& observed, const std::vector<double>& estimated);

// Spacing of the 31 points of an elasticity curve over [minimum, maximum]:
// (maximum - minimum) / 30, moved to 1.0001 when exactly 1, as the report has
// always spaced such a curve (a range of 30 ends at 30.003). One function for
// the report's curves and the views' estimate curves.
double ElasticityStep(double minimum, double maximum);

// The 31 abscissas minimum + k step, k = 0 .. 30.
std::array<double, 31> ElasticityX(double minimum, double step);

// The estimate at x for regressor j with every other regressor at its typical
// value (MediasT): InverseTransformValue(Intercepto + sum F_i Coeficientes_i)
// with F = MediasT and F_j = TransformValue(x, Codigo[j], Expoente[j]).
double ElasticityValue(const ReportStatistics& stats, int j, double x);

// The same with v entering the equation untransformed: the points of a
// dichotomous regressor at its minimum and maximum.
double DichotomousValue(const ReportStatistics& stats, int j, double v);
