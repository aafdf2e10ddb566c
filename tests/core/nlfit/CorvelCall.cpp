/*
 * Builds and runs fnCorvel calls for the tests. danWoodCall() loads the data, takes its start from
 * linearStart() on the logarithms and then sets bounds and codes; run() passes the fields on, so
 * the solver updates b and info in place.
 */
#include "CorvelCall.h"

#include "NistFixture.h"

namespace nlfit_test {

Call::Call() : options(5)
{
    options << 0.001, 1e-15, 1e-15, 1e-20, 1e-6;
}

int Call::run()
{
    return fnCorvel(y, X, b, lower, upper, codes, exponents, options, maxIterations, info);
}

void Call::setBounds(double limit)
{
    // The bounds take their size from b, so b must be filled first.
    lower = Eigen::VectorXd::Constant(b.size(), -limit);
    upper = Eigen::VectorXd::Constant(b.size(), limit);
}

Eigen::VectorXd linearStart(const Eigen::MatrixXd& z, const Eigen::VectorXd& ty)
{
    Eigen::MatrixXd a(z.rows(), z.cols() + 1);
    // The column of ones comes last so that the intercept lands in the last element of b.
    a << z, Eigen::VectorXd::Ones(z.rows());
    return a.colPivHouseholderQr().solve(ty);
}

Call danWoodCall()
{
    const Eigen::MatrixXd data = readNistCsv("DanWood.csv");
    Call c;
    if (data.cols() != 2)
        return c;
    c.y = data.col(0);
    c.X = data.col(1);
    c.b = linearStart(c.X.array().log().matrix(), c.y.array().log().matrix());
    c.setBounds(1e10);
    c.codes = Eigen::Vector2i(3, 3);
    c.exponents = Eigen::Vector2d(0.2, 0.2);
    return c;
}

double danWoodSum(const Call& c, const Eigen::VectorXd& b)
{
    const Eigen::ArrayXd yhat = (b[1] + b[0] * c.X.col(0).array().log()).exp();
    return (c.y.array() - yhat).square().sum();
}

} // namespace nlfit_test
