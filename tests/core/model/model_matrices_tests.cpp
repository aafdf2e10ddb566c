// NEWMAT copies of the model data, on the numeric builders' shared fixture.

#include "../numeric/BuildersFixture.h"

#include "core/model/ModelMatrices.h"

#include <cmath>
#include <stdexcept>

namespace builders {
namespace {

// NEWMAT counts rows and columns from 1 and Eigen from 0, hence the shift by one. A ColumnVector
// passes as an m x 1 matrix, so the y tests use it too.
Eigen::MatrixXd ToEigen(const NEWMAT::Matrix& m)
{
    Eigen::MatrixXd e(m.Nrows(), m.Ncols());
    for (int i = 1; i <= m.Nrows(); ++i)
        for (int j = 1; j <= m.Ncols(); ++j)
            e(i - 1, j - 1) = m(i, j);
    return e;
}

const double kLn2 = std::log(2.0);

TEST(ModelMatrices, RegressorsTransformedExceptTheRawVariable)
{
    // Regressors A (power 0.5) and E (1/x^2); D is the dependent variable.
    struct Case {
        int rawVar;
        Eigen::MatrixXd expected;
    };
    // A's raw values are 4, 9, 16 and E's are 1, 2, 1. With rawVar 0 only A skips its root, while
    // E still gives 1/2^2 = 0.25; -1 and 3 pick neither regressor.
    const Case cases[] = {
        {-1, Mat({{2, 1}, {3, 0.25}, {4, 1}})},
        {0, Mat({{4, 1}, {9, 0.25}, {16, 1}})},
        {3, Mat({{2, 1}, {3, 0.25}, {4, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rawVar);
        Fixture f;
        NEWMAT::Matrix X(3, 2);
        BuildXMatrix(X, &f.modelo, &f.dados, c.rawVar);
        EXPECT_TRUE(Close(ToEigen(X), c.expected));
    }

    Fixture f;
    NEWMAT::Matrix X(3, 2);
    BuildRawXMatrix(X, &f.modelo, &f.dados);
    EXPECT_TRUE(Close(ToEigen(X), Mat({{4, 1}, {9, 2}, {16, 1}})));
}

TEST(ModelMatrices, DependentVectorRawOrTransformed)
{
    Fixture f;
    NEWMAT::ColumnVector y(3);
    BuildYVector(y, &f.modelo, &f.dados, true);
    EXPECT_TRUE(Close(ToEigen(y), Col({2, 8, 32})));
    BuildYVector(y, &f.modelo, &f.dados, false);
    // 2, 8, 32 are 2^1, 2^3, 2^5, so their logarithms are ln 2 times 1, 3, 5.
    EXPECT_TRUE(Close(ToEigen(y), kLn2 * Col({1, 3, 5})));
}

TEST(ModelMatrices, TargetLargerThanTheDataKeepsTheRest)
{
    Fixture f;
    NEWMAT::Matrix X(4, 3);
    // The 7s mark the cells the builder must leave alone, here the fourth row and the third
    // column.
    X = 7.0;
    BuildXMatrix(X, &f.modelo, &f.dados, -1);
    EXPECT_TRUE(Close(ToEigen(X), Mat({{2, 1, 7}, {3, 0.25, 7}, {4, 1, 7}, {7, 7, 7}})));
}

TEST(ModelMatrices, TargetTooSmallThrowsAfterTheEarlierElements)
{
    Fixture f;
    NEWMAT::Matrix X(3, 1);
    X = 0.0;
    // Elements are written row by row: X(1,1) gets 2, then X(1,2) is out of range and throws, so
    // X(2,1) keeps its 0. Column order would have filled it first.
    EXPECT_THROW(BuildXMatrix(X, &f.modelo, &f.dados, -1), NEWMAT::IndexException);
    EXPECT_EQ(X(1, 1), 2.0);
    EXPECT_EQ(X(2, 1), 0.0);
}

TEST(ModelMatrices, DependentVariableThatIsNotNumericIsRefusedBeforeWriting)
{
    for (int varDep : {-1, 1}) {  // none; the text variable
        SCOPED_TRACE(varDep);
        Fixture f;
        f.modelo.m_RL.VarDep = varDep;
        NEWMAT::ColumnVector y(3);
        y = 7.0;
        EXPECT_THROW(BuildYVector(y, &f.modelo, &f.dados, true), std::invalid_argument);
        EXPECT_TRUE(Close(ToEigen(y), Col({7, 7, 7})));
    }
}

TEST(ModelMatrices, RowListShorterThanNdThrows)
{
    Fixture f;
    f.modelo.m_RL.Nd = 6;
    NEWMAT::Matrix X(4, 2);
    // The expected type is the standard library's, not NEWMAT's IndexException, so the row list
    // must run out before the four rows of X do.
    EXPECT_THROW(BuildRawXMatrix(X, &f.modelo, &f.dados), std::out_of_range);
}

}  // namespace
}  // namespace builders
