#pragma once

// The two small networks of the network page tests, evaluated straight from
// their formula, independent of the engine:
//   N(u) = lo + (hi - lo) * (W2 [tanh(W1 [u; 1]); 1])
// with lo = 70/3 and hi = 1520/3, the scaling limits of Y = 120 ... 410
// (lo = (4*120 - 410)/3, hi = (120 - 0.8 lo)/0.2). Inputs A (10 ... 50) and
// D (0/1), bias last.

#include <Eigen/Core>

#include <cmath>
#include <vector>

namespace network_reference {

inline Eigen::MatrixXd W1() { return (Eigen::MatrixXd(2, 3) << 1.2, -0.4, 0.3, -0.7, 0.9, -0.2).finished(); }
inline Eigen::MatrixXd W2() { return (Eigen::MatrixXd(1, 3) << 0.8, -0.5, 0.35).finished(); }
// The second bagged network; the first is W1, W2.
inline Eigen::MatrixXd W1b() { return (Eigen::MatrixXd(2, 3) << 0.5, 0.2, -0.1, 1.1, -0.6, 0.4).finished(); }
inline Eigen::MatrixXd W2b() { return (Eigen::MatrixXd(1, 3) << -0.3, 0.9, 0.5).finished(); }

inline constexpr double kLo = 70.0 / 3.0;
inline constexpr double kHi = 1520.0 / 3.0;

// One output per column of X (2 x n, network scale).
inline Eigen::RowVectorXd Evaluate(const Eigen::MatrixXd& w1, const Eigen::MatrixXd& w2, const Eigen::MatrixXd& X)
{
    Eigen::MatrixXd u(X.rows() + 1, X.cols());
    u.topRows(X.rows()) = X;
    u.row(X.rows()).setOnes();
    Eigen::MatrixXd hidden(w1.rows() + 1, X.cols());
    hidden.topRows(w1.rows()) = (w1 * u).array().tanh().matrix();
    hidden.row(w1.rows()).setOnes();
    return (kLo + (kHi - kLo) * (w2 * hidden).array()).matrix();
}

// An evaluator that records the shape of every call and may fail one.
struct RecordingEvaluator {
    bool bagged = false;
    int failAt = -1;  // call number (from 0) that returns false
    std::vector<Eigen::Index> rows, cols;

    bool operator()(const Eigen::MatrixXd& X, Eigen::MatrixXd& Y)
    {
        const int call = static_cast<int>(rows.size());
        rows.push_back(X.rows());
        cols.push_back(X.cols());
        if (call == failAt)
            return false;
        Y.resize(bagged ? 2 : 1, X.cols());
        Y.row(0) = Evaluate(W1(), W2(), X);
        if (bagged)
            Y.row(1) = Evaluate(W1b(), W2b(), X);
        return true;
    }
};

}  // namespace network_reference
