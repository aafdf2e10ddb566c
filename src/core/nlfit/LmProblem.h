#pragma once

#include <Eigen/Dense>

namespace nlfit {

// A least-squares model as the solver sees it: for a parameter vector b it
// gives the model values at every observation and their derivatives.
// Implementations must not keep mutable state shared between threads; one
// problem object serves one fit at a time.
class LmProblem {
public:
    virtual ~LmProblem() = default;

    virtual Eigen::Index observationCount() const = 0;
    virtual Eigen::Index parameterCount() const = 0;

    // Model values yhat (observationCount entries) at b.
    virtual void values(const Eigen::VectorXd& b, Eigen::VectorXd& yhat) const = 0;

    // Jacobian d yhat / d b (observationCount x parameterCount) at b.
    virtual void jacobian(const Eigen::VectorXd& b, Eigen::MatrixXd& jac) const = 0;
};

} // namespace nlfit
