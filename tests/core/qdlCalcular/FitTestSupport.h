/*
 * Turns a table of raw numbers into ready input for a fit and compares the results afterwards. A
 * test loads a table, or fills a matrix by hand, with the dependent in the last column; MakeInput
 * then transforms it by code and sizes the result arrays the fit writes into. The Expect helpers
 * check figures against references within a tolerance, while SameBits and SameRL demand identical
 * bits, for tests that need two records to match or one to stay untouched.
 */
#pragma once

// Building blocks of the fit tests: reference tables from tests/data and a
// work record shaped as the search hands it to the fit.

#include "core/model/dadoModelo.h"

#include <Eigen/Core>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fittest {

// Whitespace-separated numbers, one row per line, '#' starts a comment line.
inline Eigen::MatrixXd LoadTable(const std::string& name)
{
    std::ifstream in(std::string(AMELDO_TEST_DATA_DIR) + "/qdlCalcular/" + name);
    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. An
    // unreadable file marks the test failed and then yields a 0 x 0 matrix.
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::vector<double> row;
        double v = 0.0;
        // Reading stops at the first field that isn't a number, and the rest of that line is
        // dropped.
        while (fields >> v) {
            row.push_back(v);
        }
        rows.push_back(row);
    }
    // The first row sets the column count. Later rows need at least as many numbers, because the
    // copy below doesn't check their length.
    Eigen::MatrixXd m(static_cast<Eigen::Index>(rows.size()),
                      rows.empty() ? 0 : static_cast<Eigen::Index>(rows[0].size()));
    for (Eigen::Index i = 0; i < m.rows(); ++i) {
        for (Eigen::Index j = 0; j < m.cols(); ++j) {
            m(i, j) = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
        }
    }
    return m;
}

// The three codes the tests use: x, 1/x, ln x.
inline double Apply(double x, int code)
{
    // Any code other than 2 or 3 leaves x as it is. For a finite result, code 2 needs x nonzero
    // and code 3 needs x positive.
    switch (code) {
    case 2: return 1.0 / x;
    case 3: return std::log(x);
    default: return x;
    }
}

// Everything the fit reads about one data set under one code combination.
struct FitInput {
    dadoModelo work;
    Eigen::MatrixXd X, y, Xraw, yraw;
    // One entry per variable, the dependent last, all taken from the raw values.
    Eigen::VectorXd mean, min, max;
};

// data: n x p raw values, dependent last. The work record holds ne equation
// columns, fills column eq.
inline FitInput MakeInput(const Eigen::MatrixXd& data, const std::vector<int>& codes, int ne = 1,
                          int eq = 0)
{
    const Eigen::Index n = data.rows();
    const Eigen::Index p = data.cols();
    const Eigen::Index k = p - 1;
    FitInput in;
    dadoRL& rl = in.work.m_RL;
    rl.NdConsid = static_cast<int>(n);
    rl.NvConsid = static_cast<int>(p);
    rl.Ne = ne;
    rl.NeSelec = eq;
    rl.EQ.resize(p, ne);
    // Each equation column gets the same codes, so the choice of eq doesn't change which
    // transformations apply. codes needs one entry per variable.
    for (Eigen::Index r = 0; r < p; ++r) {
        rl.EQ.row(r).setConstant(codes[static_cast<size_t>(r)]);
    }
    rl.grau.setOnes(p, ne);
    rl.b.setZero(p, ne);
    rl.t.setZero(p, ne);
    rl.stdt.setZero(p, ne);
    rl.DW.setZero(p, ne);
    rl.Normalidade.setZero(3, ne);
    rl.nOutliers.setZero(ne);
    // One row per equation. crescReg and crescEst are left empty on purpose: the fit gives them
    // their size, as the Longley test shows by finding six rows.
    for (Eigen::MatrixXd* a : {&rl.SQRes, &rl.SQTot, &rl.EstatEq3, &rl.EstatEq4, &rl.FCalc,
                               &rl.CorrReg, &rl.EstatEq7, &rl.DPReg, &rl.ProbF, &rl.EstatEq10,
                               &rl.EstatEq11, &rl.EstatEq12, &rl.EstatEq13, &rl.EstatEq14,
                               &rl.CorrEst, &rl.EstatEq16, &rl.DPEst}) {
        a->setZero(ne, 1);
    }
    in.Xraw = data.leftCols(k);
    in.yraw = data.rightCols(1);
    in.X.resize(n, k);
    for (Eigen::Index j = 0; j < k; ++j) {
        for (Eigen::Index i = 0; i < n; ++i) {
            in.X(i, j) = Apply(data(i, j), codes[static_cast<size_t>(j)]);
        }
    }
    in.y.resize(n, 1);
    for (Eigen::Index i = 0; i < n; ++i) {
        in.y(i, 0) = Apply(data(i, k), codes[static_cast<size_t>(k)]);
    }
    // Taken before any transformation: for raw values 1 and 3 under the logarithm the mean stays
    // 2, not the mean of the logs.
    in.mean = data.colwise().mean().transpose();
    in.min = data.colwise().minCoeff().transpose();
    in.max = data.colwise().maxCoeff().transpose();
    return in;
}

inline void ExpectRelative(double actual, double expected, double tol)
{
    // The margin scales with the expected value: 200 with 1e-9 allows 2e-7. An expected value of
    // zero allows no difference at all.
    EXPECT_NEAR(actual, expected, tol * std::fabs(expected)) << "expected " << expected;
}

inline void ExpectColumn(const Eigen::MatrixXd& m, int col, const std::vector<double>& expected,
                         double tol)
{
    // Only as many rows as there are expected values are checked, so m may have more.
    for (size_t r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        ExpectRelative(m(static_cast<Eigen::Index>(r), col), expected[r], tol);
    }
}

// For percentages such as stdt, where 5.47 and 99.99 should be held to the same margin.
inline void ExpectColumnAbsolute(const Eigen::MatrixXd& m, int col,
                                 const std::vector<double>& expected, double tol)
{
    for (size_t r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        EXPECT_NEAR(m(static_cast<Eigen::Index>(r), col), expected[r], tol);
    }
}

template <typename M>
bool SameBits(const M& a, const M& b)
{
    // Equal NaN patterns match and 0.0 differs from -0.0. The size test comes before memcmp
    // because an empty matrix may have a null data pointer, which memcmp must not be given.
    return a.rows() == b.rows() && a.cols() == b.cols() &&
           (a.size() == 0 ||
            std::memcmp(a.data(), b.data(), sizeof(typename M::Scalar) * a.size()) == 0);
}

// Every member of two linear-regression parts, bit for bit.
inline bool SameRL(const dadoRL& a, const dadoRL& b)
{
    const bool ints = a.Calculado == b.Calculado && a.NeSelec == b.NeSelec && a.Ne == b.Ne &&
                      a.Nv == b.Nv && a.NvNum == b.NvNum && a.NvConsid == b.NvConsid &&
                      a.Nd == b.Nd && a.NdConsid == b.NdConsid && a.NdProj == b.NdProj &&
                      a.NdValid == b.NdValid && a.ProjAtual == b.ProjAtual &&
                      a.VarDep == b.VarDep && a.Reservado1 == b.Reservado1 &&
                      a.Reservado2 == b.Reservado2 && a.Reservado3 == b.Reservado3 &&
                      a.VarDW == b.VarDW && a.CalculadoDW == b.CalculadoDW &&
                      a.Reservado4 == b.Reservado4;
    const bool intArrays = SameBits(a.EQ, b.EQ) && SameBits(a.Reservado5, b.Reservado5) &&
                           SameBits(a.Reservado6, b.Reservado6) &&
                           SameBits(a.nOutliers, b.nOutliers);
    bool doubles = true;
    // Pointers to members let one loop cover all these matrices. A member added to dadoRL is not
    // compared until it is listed in this function.
    for (Eigen::MatrixXd dadoRL::*m :
         {&dadoRL::Normalidade, &dadoRL::t, &dadoRL::b, &dadoRL::stdt, &dadoRL::DW,
          &dadoRL::grau, &dadoRL::crescReg, &dadoRL::crescEst, &dadoRL::SQRes, &dadoRL::SQTot,
          &dadoRL::EstatEq3, &dadoRL::EstatEq4, &dadoRL::FCalc, &dadoRL::CorrReg,
          &dadoRL::EstatEq7, &dadoRL::DPReg, &dadoRL::ProbF, &dadoRL::EstatEq10,
          &dadoRL::EstatEq11, &dadoRL::EstatEq12, &dadoRL::EstatEq13, &dadoRL::EstatEq14,
          &dadoRL::CorrEst, &dadoRL::EstatEq16, &dadoRL::DPEst}) {
        doubles = doubles && SameBits(a.*m, b.*m);
    }
    return ints && intArrays && doubles;
}

}  // namespace fittest
