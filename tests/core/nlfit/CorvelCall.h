#pragma once

#include "core/nlfit/Corvel.h"

#include <Eigen/Dense>

#include <cmath>
#include <cstring>

namespace nlfit_test {

inline double relErr(double got, double ref)
{
    return std::abs(got - ref) / std::abs(ref);
}

template <typename M>
bool sameBits(const M& a, const M& b)
{
    return a.rows() == b.rows() && a.cols() == b.cols()
           && (a.size() == 0
               || std::memcmp(a.data(), b.data(), sizeof(typename M::Scalar) * static_cast<size_t>(a.size())) == 0);
}

// The ten arguments of one fnCorvel call; copying a Call keeps the inputs to
// prove which of them came back unchanged.
struct Call {
    Eigen::VectorXd y;
    Eigen::MatrixXd X;
    Eigen::VectorXd b;
    Eigen::VectorXd lower;
    Eigen::VectorXd upper;
    Eigen::VectorXi codes;
    Eigen::VectorXd exponents;
    Eigen::VectorXd options;
    int maxIterations = 5000;
    Eigen::VectorXd info;

    Call();
    int run();
    void setBounds(double limit);
};

// Least squares of the transformed dependent on the transformed regressors
// plus an intercept (last): the start that the linear search hands over.
Eigen::VectorXd linearStart(const Eigen::MatrixXd& z, const Eigen::VectorXd& ty);

// NIST StRD DanWood, y = b1 * x^b2, as ln y = c + a ln x: dependent and
// regressor code 3, so b = (a, c) with a = b2 and c = ln b1. Starts at the
// log-scale least squares, bounds +-1e10.
Call danWoodCall();

// Sum of squares of DanWood at b, from the model's definition.
double danWoodSum(const Call& c, const Eigen::VectorXd& b);

constexpr double kDanWoodB1 = 7.6886226176E-01;
constexpr double kDanWoodB2 = 3.8604055871E+00;
constexpr double kDanWoodRss = 4.3173084083E-03;

} // namespace nlfit_test
