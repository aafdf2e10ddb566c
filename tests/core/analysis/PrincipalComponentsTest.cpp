// Principal components. References: mpmath at 40 digits (cor(), cov(),
// crossprod() and the eigenvalues, eigsy) and an independent Python
// transcription of the Householder and QL steps for the order of the
// eigenvalues and the signs of the eigenvectors.
#include "core/analysis/PrincipalComponents.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "support/analysis/AnalysisFixture.h"

#include <gtest/gtest.h>

#include <Eigen/Core>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace pcatest {

using Columns = std::vector<std::vector<double>>;

// Turns a list of columns into a NEWMAT matrix, whose indices start at 1. The row count is taken
// from the first column, so the others must be at least as long; an empty list gives a 0 x 0
// matrix.
NEWMAT::Matrix DataOf(const Columns& columns)
{
    const int m = static_cast<int>(columns.size());
    const int n = m > 0 ? static_cast<int>(columns[0].size()) : 0;
    NEWMAT::Matrix data(n, m);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            data(i, j) = columns[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
    return data;
}

Eigen::MatrixXd ToEigen(const NEWMAT::Matrix& a)
{
    Eigen::MatrixXd out(a.Nrows(), a.Ncols());
    for (int i = 1; i <= a.Nrows(); ++i)
        for (int j = 1; j <= a.Ncols(); ++j)
            out(i - 1, j - 1) = a(i, j);
    return out;
}

Eigen::VectorXd ToEigen(const NEWMAT::ColumnVector& v)
{
    Eigen::VectorXd out(v.Nrows());
    for (int i = 1; i <= v.Nrows(); ++i)
        out(i - 1) = v(i);
    return out;
}

struct Result {
    bool ok = false;
    Eigen::MatrixXd r;
    Eigen::MatrixXd vectors;
    Eigen::VectorXd values;
};

Result RunPca(const NEWMAT::Matrix& data, char method = 'r')
{
    // The outputs start with sizes that fit none of the cases, so a call that failed to resize
    // them would show up in the checks.
    NEWMAT::Matrix r(2, 7), v(1, 1);
    NEWMAT::ColumnVector l(5);
    Result out;
    // The outputs are converted even when the call returns false, because the case without rows
    // inspects what a failed call leaves behind.
    out.ok = PrincipalComponents(data, r, v, l, method);
    out.r = ToEigen(r);
    out.vectors = ToEigen(v);
    out.values = ToEigen(l);
    return out;
}

const std::vector<double> kX1 = {1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<double> kX2 = {3, 1, 4, 1, 5, 9, 2, 6};

std::vector<double> LnY()
{
    std::vector<double> y = {10, 12, 15, 16, 21, 27, 22, 28};
    for (double& v : y)
        v = std::log(v);
    return y;
}

// ln Air.Flow, Water.Temp, 1/Acid.Conc., ln stack.loss (Brownlee), the
// columns of the stack-loss model's equation.
Columns Stackloss()
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    FillStacklossFixture(modelo, dados);
    Columns c(4);
    // The transformations have to be exactly these, since the reference correlations were worked
    // out on the transformed columns and not on the raw ones.
    for (const auto& linha : dados.m_Linhas) {
        const Eigen::VectorXd& v = linha->m_Valores;
        c[0].push_back(std::log(v(0)));
        c[1].push_back(v(1));
        c[2].push_back(1.0 / v(2));
        c[3].push_back(std::log(v(3)));
    }
    return c;
}

// Checks a correlation's eigen system without regard to the order of the values or the signs of
// the vectors. sortedValues must be ascending. The ASSERT only leaves this helper; the calling
// test goes on.
void ExpectEigenSystem(const Result& res, const Eigen::VectorXd& sortedValues)
{
    ASSERT_TRUE(res.ok);
    const Eigen::Index m = res.r.rows();
    const Eigen::MatrixXd& v = res.vectors;
    // Column j of the vectors has to belong to values(j): this is R v = v D for all pairs at once,
    // and the next line adds that the vectors are orthonormal.
    EXPECT_LE((res.r * v - v * res.values.asDiagonal()).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_LE((v.transpose() * v - Eigen::MatrixXd::Identity(m, m)).cwiseAbs().maxCoeff(), 1e-12);
    // The eigenvalues add up to the trace, and a correlation matrix has m ones on its diagonal:
    // 0.0151 + 0.5638 + 2.4211 = 3. This does not hold for the 'V' and 'S' modes.
    EXPECT_NEAR(res.values.sum(), static_cast<double>(m), 1e-12);
    Eigen::VectorXd sorted = res.values;
    std::sort(sorted.begin(), sorted.end());
    for (Eigen::Index j = 0; j < m; ++j)
        EXPECT_NEAR(sorted(j), sortedValues(j), 1e-10) << j;
}

TEST(PrincipalComponents, FixtureCorrelationAndEigenSystem)
{
    const Result res = RunPca(DataOf({kX1, kX2, LnY()}));
    // Eigen needs equal shapes for the subtraction below, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(res.r.rows(), 3);
    Eigen::MatrixXd cor(3, 3);
    cor << 1, 0.477455260559423, 0.956706365668655, 0.477455260559423, 1, 0.668320717950731,
        0.956706365668655, 0.668320717950731, 1;
    EXPECT_LE((res.r - cor).cwiseAbs().maxCoeff(), 1e-10);
    EXPECT_EQ(res.r.diagonal(), Eigen::Vector3d::Ones());
    ExpectEigenSystem(res, Eigen::Vector3d(0.0151318310745731, 0.5637634241276932, 2.4211047447977321));
}

TEST(PrincipalComponents, StacklossCorrelationAndEigenSystem)
{
    const Result res = RunPca(DataOf(Stackloss()));
    ASSERT_EQ(res.r.rows(), 4);
    // The upper triangle row by row: (0,1), (0,2), (0,3), (1,2), (1,3), (2,3). The lower half must
    // mirror it exactly, not just within the tolerance.
    const double upper[] = {0.773740305487507, -0.529914408023885, 0.928095526988829,
                            -0.385873999565066, 0.867888080567620, -0.486917256216746};
    int u = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j, ++u) {
            EXPECT_NEAR(res.r(i, j), upper[u], 1e-10);
            EXPECT_EQ(res.r(j, i), res.r(i, j));
        }
    ExpectEigenSystem(res, Eigen::Vector4d(0.0523121091956366, 0.2161847480890934,
                                           0.6934476864129909, 3.0380554563022786));
}

// The order the QL iteration leaves and the signs the reduction gives are
// what the view shows: exactly those of the transcription.
TEST(PrincipalComponents, ExactOrderAndSigns)
{
    const Result res = RunPca(DataOf({kX1, kX2, LnY()}));
    ASSERT_TRUE(res.ok);
    // Neither ascending nor descending: a sort added after the iteration would pass
    // ExpectEigenSystem but fail here. A vector times -1 is an equally valid eigenvector, so the
    // signs need this check too.
    const Eigen::Vector3d values(0.563763424127695, 0.015131831074574, 2.421104744797733);
    Eigen::Matrix3d vectors;
    vectors.col(0) << 0.501568889026509, -0.843486546162651, 0.192247486338098;
    vectors.col(1) << 0.629643719243372, 0.203526746559336, -0.749750391965450;
    vectors.col(2) << -0.593276863174427, -0.497098893458409, -0.633178690216543;
    EXPECT_LE((res.values - values).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_LE((res.vectors - vectors).cwiseAbs().maxCoeff(), 1e-12);

    const Result stack = RunPca(DataOf(Stackloss()));
    ASSERT_TRUE(stack.ok);
    const Eigen::Vector4d order(0.216184748089093, 0.052312109195636, 0.693447686412991,
                                3.038055456302279);
    EXPECT_LE((stack.values - order).cwiseAbs().maxCoeff(), 1e-12);
}

TEST(PrincipalComponents, ConstantColumn)
{
    const std::vector<double> five(8, 5.0);
    const Result res = RunPca(DataOf({kX1, five, kX2}));
    ASSERT_TRUE(res.ok);
    // A constant column has no variance, so its correlations would be 0 / 0. The expected result
    // is an exact 1 on the diagonal and exact zeros beside it.
    EXPECT_EQ(res.r(1, 1), 1.0);
    for (int j : {0, 2}) {
        EXPECT_EQ(res.r(1, j), 0.0);
        EXPECT_EQ(res.r(j, 1), 0.0);
    }
    // The constant column stands alone with eigenvalue 1. The other two form a 2 x 2 correlation
    // with r = 0.477455, whose eigenvalues are 1 - r = 0.522545 and 1 + r = 1.477455.
    const Eigen::Vector3d values(1.0, 0.522544739440577, 1.477455260559422);
    EXPECT_LE((res.values - values).cwiseAbs().maxCoeff(), 1e-12);
}

// A standard deviation of 4e-11 is below the constant threshold of 5e-11,
// 6e-11 above it: cor(x1, 7 +- 6e-11 alternating) = -0.218217890235992.
TEST(PrincipalComponents, NearlyConstantColumns)
{
    std::vector<double> four, six;
    for (int i = 0; i < 8; ++i) {
        // Every row lies the same distance from the mean 7, so the standard deviation with divisor
        // n is that distance, 4e-11 here and 6e-11 in the other column.
        four.push_back(i % 2 == 0 ? 7.0 + 4e-11 : 7.0 - 4e-11);
        six.push_back(i % 2 == 0 ? 7.0 + 6e-11 : 7.0 - 6e-11);
    }
    const Result res = RunPca(DataOf({kX1, four, six}));
    ASSERT_TRUE(res.ok);
    // The two columns move in step, so their correlation would be 1 if the first were not treated
    // as constant.
    EXPECT_LT(std::fabs(res.r(1, 2)), 1e-9);
    EXPECT_LT(std::fabs(res.r(0, 1)), 1e-9);
    // The deviations of x1 times the alternating signs sum to -4, and -4 / sqrt(42 * 8) =
    // -0.218218.
    EXPECT_NEAR(res.r(0, 2), -0.218217890235992, 1e-9);
}

TEST(PrincipalComponents, OneVariable)
{
    const Result res = RunPca(DataOf({kX2}));
    ASSERT_TRUE(res.ok);
    EXPECT_EQ(res.r, Eigen::MatrixXd::Ones(1, 1));
    EXPECT_EQ(res.values, Eigen::VectorXd::Ones(1));
    EXPECT_EQ(res.vectors, Eigen::MatrixXd::Ones(1, 1));
}

TEST(PrincipalComponents, CovarianceAndCrossProductModes)
{
    for (char method : {'V', 'v'}) {
        const Result res = RunPca(DataOf({kX1, kX2}), method);
        Eigen::Matrix2d c;
        // Divisor n - 1: the squared deviations of 1 to 8 sum to 42, and 42 / 7 = 6.
        c << 6, 3.2142857142857144, 3.2142857142857144, 7.553571428571429;
        EXPECT_LE((res.r - c).cwiseAbs().maxCoeff(), 1e-12) << method;
        EXPECT_TRUE(res.ok);
        EXPECT_NEAR(res.values.sum(), 6 + 7.553571428571429, 1e-12);
    }
    for (char method : {'S', 's'}) {
        const Result res = RunPca(DataOf({kX1, kX2}), method);
        Eigen::Matrix2d s;
        // Raw sums without centring, such as 1 + 4 + ... + 64 = 204. They are whole numbers that
        // doubles hold exactly, hence the comparison without a tolerance.
        s << 204, 162, 162, 173;
        EXPECT_EQ(res.r, s) << method;
    }
    // Any other letter is the correlation.
    EXPECT_NEAR(RunPca(DataOf({kX1, kX2}), 'x').r(0, 1), 0.477455260559423, 1e-12);
    // One observation: divisor n - 1 = 0, non-finite covariances.
    const Result one = RunPca(DataOf({{1.0}, {2.0}}), 'V');
    EXPECT_FALSE(one.r.allFinite());
}

TEST(PrincipalComponents, DataIsNeverChanged)
{
    const NEWMAT::Matrix data = DataOf({kX1, kX2, LnY()});
    const Eigen::MatrixXd before = ToEigen(data);
    for (char method : {'r', 'V', 'S'}) {
        NEWMAT::Matrix r, v;
        NEWMAT::ColumnVector l;
        PrincipalComponents(data, r, v, l, method);
        const Eigen::MatrixXd after = ToEigen(data);
        for (Eigen::Index i = 0; i < before.size(); ++i) {
            const double a = before.data()[i];
            const double b = after.data()[i];
            // Comparing bytes also catches a change from 0.0 to -0.0, which == would miss.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << method << " element " << i;
        }
    }
}

// A NaN never converges: false after at most 30 sweeps per eigenvalue.
TEST(PrincipalComponents, NaNInTheDataFailsWithoutHanging)
{
    std::vector<double> x2 = kX2;
    x2[4] = std::numeric_limits<double>::quiet_NaN();
    for (char method : {'r', 'V', 'S'})
        EXPECT_FALSE(RunPca(DataOf({kX1, x2, LnY()}), method).ok) << method;
}

TEST(PrincipalComponents, NoRowsOrNoColumns)
{
    const Result noRows = RunPca(NEWMAT::Matrix(0, 3));
    EXPECT_FALSE(noRows.ok);
    // The sizes must be asserted first: all() on an empty array is true, so the NaN checks below
    // would pass on outputs that were never sized.
    ASSERT_EQ(noRows.r.rows(), 3);
    ASSERT_EQ(noRows.vectors.cols(), 3);
    ASSERT_EQ(noRows.values.size(), 3);
    EXPECT_TRUE(noRows.r.array().isNaN().all());
    EXPECT_TRUE(noRows.vectors.array().isNaN().all());
    EXPECT_TRUE(noRows.values.array().isNaN().all());

    const Result noColumns = RunPca(NEWMAT::Matrix(4, 0));
    // No variables is a valid, empty problem and succeeds, unlike no rows, where there is nothing
    // to compute the three correlations from.
    EXPECT_TRUE(noColumns.ok);
    EXPECT_EQ(noColumns.r.size(), 0);
    EXPECT_EQ(noColumns.vectors.size(), 0);
    EXPECT_EQ(noColumns.values.size(), 0);
}

// The QL step alone on a tridiagonal matrix it cannot resolve.
TEST(PrincipalComponents, QLStopsAfterThirtySweeps)
{
    // Indices start at 1. d holds the diagonal, e the off-diagonal elements and z the starting
    // vectors, here the identity. A NaN in e never compares as negligible, so only the sweep limit
    // can end the iteration.
    PcaWorkArray d(3, 1), e(3, 1), z(3, 3);
    for (int i = 1; i <= 3; ++i) {
        d(i) = 1.0;
        e(i) = std::numeric_limits<double>::quiet_NaN();
        z(i, i) = 1.0;
    }
    EXPECT_FALSE(TridiagonalQL(d, e, z));

    // diag(2, 1) is already diagonal: no sweep, eigenvalues as they are.
    PcaWorkArray d2(2, 1), e2(2, 1), z2(2, 2);
    d2(1) = 2.0;
    d2(2) = 1.0;
    z2(1, 1) = z2(2, 2) = 1.0;
    EXPECT_TRUE(TridiagonalQL(d2, e2, z2));
    EXPECT_EQ(d2(1), 2.0);
    EXPECT_EQ(d2(2), 1.0);
}

}  // namespace pcatest
