#pragma once

#include "core/nlfit/LmProblem.h"

#include <Eigen/Dense>

namespace nlfit {

// The non-linear refit of a linear equation on the observed scale.
// With n parameters and raw regressors X (m x (n-1)):
//   Z_ij = TransformValue(X_ij, codes[j], exponents[j]) for j < n-1, Z_i,n-1 = 1
//   t = Z b,  yhat_i = G(t_i),  G(t) = InverseTransformValue(t, codes[n-1], exponents[n-1])
// so the fitted values are those that the stored equation reproduces. The
// transformed regressors are built once; b is the only unknown.
class TransformedLinearModel : public LmProblem {
public:
    // codes and exponents hold n entries, the dependent's last; X has n-1
    // columns. The caller checks the shapes.
    TransformedLinearModel(const Eigen::MatrixXd& x, const Eigen::VectorXi& codes,
                           const Eigen::VectorXd& exponents);

    Eigen::Index observationCount() const override { return z_.rows(); }
    Eigen::Index parameterCount() const override { return z_.cols(); }

    void values(const Eigen::VectorXd& b, Eigen::VectorXd& yhat) const override;
    void jacobian(const Eigen::VectorXd& b, Eigen::MatrixXd& jac) const override;

    // dG/dt of the back-transformation of dependent code `code` with exponent p.
    static double inverseDerivative(double t, int code, double p);

private:
    Eigen::MatrixXd z_;
    int dependentCode_;
    double dependentExponent_;
};

} // namespace nlfit
