/*
 * Derives what the residual, fit and elasticity charts plot from the statistics of the selected
 * equation. An estimate is summed on the transformed scale, with one regressor varied and the
 * others at MediasT, and then brought back to the dependent variable's unit. The functions share
 * no state, and empty input or an index out of range gives NaN rather than an error. A curve takes
 * its step from ElasticityStep, its abscissas from ElasticityX and its ordinates from
 * ElasticityValue.
 */
#include "core/report/ReportChartFigures.h"

#include "core/model/Transformacao.h"
#include "core/report/ReportStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace report_chart_figures {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The estimate with regressor j's value in the equation as given.
double EstimateWith(const ReportStatistics& stats, int j, double value)
{
    double t = stats.Intercepto;
    // The shorter vector bounds the sum, so tables of unequal length are not read past their end.
    for (std::size_t i = 0; i < stats.MediasT.size() && i < stats.Coeficientes.size(); ++i) {
        const double f = static_cast<int>(i) == j ? value : stats.MediasT[i];
        t += f * stats.Coeficientes[i];
    }
    return InverseTransformValue(t, stats.CodigoDep, stats.ExpoenteDep);
}

}  // namespace report_chart_figures

double StandardisedResidual(double e, double s)
{
    return e / s;
}

bool ResidualPointIsRed(double z)
{
    // Written as a negation because NaN < 2.0 is false: fabs(z) >= 2.0 would leave NaN yellow.
    return !(std::fabs(z) < 2.0);
}

ResidualAxisRange ResidualAxes(const std::vector<double>& fitted,
                               const std::vector<double>& residuals, double s)
{
    using report_chart_figures::kNaN;
    ResidualAxisRange a{kNaN, kNaN, kNaN, kNaN};
    if (!fitted.empty()) {
        const auto [lo, hi] = std::minmax_element(fitted.begin(), fitted.end());
        // The absolute value makes the margin widen the range for negative values too: a minimum
        // of -100 goes to -102, not to -98.
        a.xlo = *lo - 0.02 * std::fabs(*lo);
        a.xhi = *hi + 0.02 * std::fabs(*hi);
    }
    if (!residuals.empty() && std::isfinite(s) && s != 0.0) {
        const auto [lo, hi] = std::minmax_element(residuals.begin(), residuals.end());
        // Residuals from -3 to 5 with s = 2 give l = max(1.5, 2.5) = 2.5 and limits of -3 and 3.
        double l = std::max(std::fabs(*lo / s), std::fabs(*hi / s));
        if (l < 2.0)
            l = 2.0;
        a.ylo = -l - 0.5;
        a.yhi = l + 0.5;
    }
    return a;
}

std::vector<double> EstimatesInUnits(const ReportStatistics& stats)
{
    std::vector<double> units;
    units.reserve(stats.EstimadosT.size());
    for (const double t : stats.EstimadosT)
        units.push_back(InverseTransformValue(t, stats.CodigoDep, stats.ExpoenteDep));
    return units;
}

DiagonalRange FitDiagonal(const std::vector<double>& observed, const std::vector<double>& estimated)
{
    DiagonalRange d{report_chart_figures::kNaN, report_chart_figures::kNaN};
    bool any = false;
    for (const std::vector<double>* values : {&observed, &estimated}) {
        for (const double v : *values) {
            // The first value seeds both limits, since std::min and std::max would keep the
            // initial NaN.
            d.lo = any ? std::min(d.lo, v) : v;
            d.hi = any ? std::max(d.hi, v) : v;
            any = true;
        }
    }
    return d;
}

double ElasticityStep(double minimum, double maximum)
{
    // A range of 60 gives 2; equal bounds give 0, which puts the 31 points on one abscissa.
    const double d = (maximum - minimum) / 30.0;
    return d == 1.0 ? 1.0001 : d;
}

std::array<double, 31> ElasticityX(double minimum, double step)
{
    std::array<double, 31> x{};
    for (std::size_t k = 0; k < x.size(); ++k)
        x[k] = minimum + static_cast<double>(k) * step;
    return x;
}

double ElasticityValue(const ReportStatistics& stats, int j, double x)
{
    if (j < 0 || static_cast<std::size_t>(j) >= stats.Codigo.size() ||
        static_cast<std::size_t>(j) >= stats.Expoente.size())
        return report_chart_figures::kNaN;
    const auto u = static_cast<std::size_t>(j);
    return report_chart_figures::EstimateWith(stats, j, TransformValue(x, stats.Codigo[u], stats.Expoente[u]));
}

double DichotomousValue(const ReportStatistics& stats, int j, double v)
{
    if (j < 0 || static_cast<std::size_t>(j) >= stats.MediasT.size())
        return report_chart_figures::kNaN;
    return report_chart_figures::EstimateWith(stats, j, v);
}
