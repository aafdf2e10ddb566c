/*
 * Builds the data sets the DEA tests score and converts them from Eigen to NEWMAT. A set pairs one
 * output per unit with a row of inputs. The generators draw from a Mersenne Twister seeded by the
 * caller, so a seed repeats its set, and the order of the draws is part of the result. Scaling and
 * cubing take a set by value and return the changed copy, so they can be chained on a generator.
 */
#include "DeaTestSets.h"

#include <cmath>
#include <random>

namespace {

// Dividing a 32-bit draw by 2^32 gives [0, 1), so the result lies in [1, 10) and stays positive. A
// draw of 2^31 gives 5.5.
double unitUniform(std::mt19937& g)
{
    return 1.0 + 9.0 * (static_cast<double>(g()) / 4294967296.0);
}

}  // namespace

DeaSet HandWorkedDeaSet()
{
    DeaSet s{Eigen::VectorXd(8), Eigen::MatrixXd(8, 1)};
    s.X.col(0) << 2, 3, 3, 4, 5, 5, 6, 8;  // A..H
    s.y << 1, 3, 2, 3, 4, 2, 3, 5;
    return s;
}

DeaSet UniformDeaSet(unsigned seed, int n, int k)
{
    std::mt19937 g(seed);
    DeaSet s{Eigen::VectorXd(n), Eigen::MatrixXd(n, k)};
    for (int o = 0; o < n; ++o) {
        s.y(o) = unitUniform(g);
        for (int r = 0; r < k; ++r)
            s.X(o, r) = unitUniform(g);
    }
    return s;
}

// The remainder gives whole numbers from 1 to 5, so ties are frequent.
DeaSet IntegerDeaSet(unsigned seed, int n, int k)
{
    std::mt19937 g(seed);
    DeaSet s{Eigen::VectorXd(n), Eigen::MatrixXd(n, k)};
    for (int o = 0; o < n; ++o) {
        s.y(o) = 1.0 + static_cast<double>(g() % 5u);
        for (int r = 0; r < k; ++r)
            s.X(o, r) = 1.0 + static_cast<double>(g() % 5u);
    }
    return s;
}

DeaSet FrontierDeaSet(unsigned seed)
{
    constexpr int distinct = 90;
    constexpr int duplicates = 10;
    std::mt19937 g(seed);
    std::normal_distribution<double> eps(0.0, 0.2);
    DeaSet s{Eigen::VectorXd(distinct + duplicates), Eigen::MatrixXd(distinct + duplicates, 3)};
    for (int o = 0; o < distinct; ++o) {
        for (int r = 0; r < 3; ++r)
            s.X(o, r) = unitUniform(g);
        // The exponential factor is at most 1, so a unit lies on or below the surface (x1 x2
        // x3)^0.3.
        s.y(o) = std::pow(s.X(o, 0) * s.X(o, 1) * s.X(o, 2), 0.3) * std::exp(-std::abs(eps(g)));
    }
    // Rows 90 to 99 repeat rows 0 to 9 exactly.
    for (int o = 0; o < duplicates; ++o) {
        s.y(distinct + o) = s.y(o);
        s.X.row(distinct + o) = s.X.row(o);
    }
    return s;
}

DeaSet ScaledDeaSet(DeaSet set, double outputFactor, double inputFactor)
{
    set.y *= outputFactor;
    set.X *= inputFactor;
    return set;
}

DeaSet CubedDeaSet(DeaSet set)
{
    set.y = set.y.array().cube();
    set.X = set.X.array().cube();
    return set;
}

NEWMAT::ColumnVector ToNewmat(const Eigen::VectorXd& v)
{
    NEWMAT::ColumnVector out(static_cast<int>(v.size()));
    // Eigen counts from 0 and NEWMAT from 1.
    for (int i = 0; i < v.size(); ++i)
        out(i + 1) = v(i);
    return out;
}

NEWMAT::Matrix ToNewmat(const Eigen::MatrixXd& m)
{
    NEWMAT::Matrix out(static_cast<int>(m.rows()), static_cast<int>(m.cols()));
    for (int i = 0; i < m.rows(); ++i)
        for (int j = 0; j < m.cols(); ++j)
            out(i + 1, j + 1) = m(i, j);
    return out;
}
