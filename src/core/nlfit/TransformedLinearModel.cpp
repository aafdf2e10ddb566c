#include "core/nlfit/TransformedLinearModel.h"

#include "core/model/Transformacao.h"

#include <cmath>

namespace nlfit {

TransformedLinearModel::TransformedLinearModel(const Eigen::MatrixXd& x, const Eigen::VectorXi& codes,
                                               const Eigen::VectorXd& exponents)
    : z_(x.rows(), x.cols() + 1),
      dependentCode_(codes[x.cols()]),
      dependentExponent_(exponents[x.cols()])
{
    for (Eigen::Index j = 0; j < x.cols(); ++j)
        for (Eigen::Index i = 0; i < x.rows(); ++i)
            z_(i, j) = TransformValue(x(i, j), codes[j], exponents[j]);
    z_.col(x.cols()).setOnes();
}

void TransformedLinearModel::values(const Eigen::VectorXd& b, Eigen::VectorXd& yhat) const
{
    const Eigen::VectorXd t = z_ * b;
    yhat.resize(t.size());
    for (Eigen::Index i = 0; i < t.size(); ++i)
        yhat[i] = InverseTransformValue(t[i], dependentCode_, dependentExponent_);
}

void TransformedLinearModel::jacobian(const Eigen::VectorXd& b, Eigen::MatrixXd& jac) const
{
    const Eigen::VectorXd t = z_ * b;
    Eigen::VectorXd dg(t.size());
    for (Eigen::Index i = 0; i < t.size(); ++i)
        dg[i] = inverseDerivative(t[i], dependentCode_, dependentExponent_);
    jac = dg.asDiagonal() * z_;
}

double TransformedLinearModel::inverseDerivative(double t, int code, double p)
{
    // Derivatives of the back-transformations, sign rules included: codes 4
    // to 7 are odd functions of t, so their slopes depend on |t| only.
    // Codes are compared as unsigned, so a negative one takes the default.
    const double a = std::abs(t);
    switch (static_cast<unsigned>(code)) {
    case CodeOf(Transformation::Power): // t^(1/p), written 10^(log10 t / p)
        return p == 1.0 ? 1.0 : (1.0 / p) * std::pow(t, 1.0 / p - 1.0);
    case CodeOf(Transformation::X): // t
        return 1.0;
    case CodeOf(Transformation::Inverse): // 1/t
        return -1.0 / (t * t);
    case CodeOf(Transformation::Ln): // e^t (the exponent is ignored)
        return std::exp(t);
    case CodeOf(Transformation::Square): // sign(t) sqrt|t|
        return 1.0 / (2.0 * std::sqrt(a));
    case CodeOf(Transformation::Root): // sign(t) t^2
        return 2.0 * a;
    case CodeOf(Transformation::InverseSquare): // sign(t) |t|^(-1/2)
        return -0.5 / (a * std::sqrt(a));
    case CodeOf(Transformation::InverseRoot): // sign(t) / t^2
        return -2.0 / (a * a * a);
    default: // the back-transformation of an unknown code is 0
        return 0.0;
    }
}

} // namespace nlfit
