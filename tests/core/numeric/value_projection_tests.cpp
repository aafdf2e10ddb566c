// Columns brought back from a variable's transformed scale.

#include "../../support/TestNumbers.h"
#include "BuildersFixture.h"

#include <cmath>
#include <limits>

namespace builders {
namespace {

// Checks BuildValueProjection, which takes values on a variable's transformed scale and turns
// them, in place, back into raw ones. The variable is given by its index in the whole table, and
// the code and exponent to undo come from the selected equation. A column of a larger matrix can
// be passed directly, and its neighbours must stay as they are.
TEST(ValueProjection, EachVariableByItsOwnCodeOnlyInTheColumnPassed)
{
    Fixture f;
    Eigen::MatrixXd m(2, 3);
    m << 9, 0, 9,
         9, 1, 9;
    ASSERT_EQ(f.dados.BuildValueProjection(m.col(1), 3), 1);  // D: ln
    EXPECT_TRUE(Close(m, Mat({{9, 1, 9}, {9, std::exp(1.0), 9}})));

    Eigen::VectorXd v(1);
    v << 3;
    ASSERT_EQ(f.dados.BuildValueProjection(v, 0), 1);  // A: power 0.5
    EXPECT_TRUE(Close(v, Col({9})));
    v << 4;
    ASSERT_EQ(f.dados.BuildValueProjection(v, 4), 1);  // E: 1/x^2
    EXPECT_TRUE(Close(v, Col({0.5})));
}

// A one-variable calculated model whose only equation gives the variable
// code and exponent p.
TEST(ValueProjection, CodeTable)
{
    struct Case {
        int code;
        double p;
        double y;
        double expected;
    };
    // Each entry undoes one code. Code 0 with p = 2 takes 9 to 9^(1/2) = 3, and code 7, which is
    // 1/sqrt(x), takes 4 to 1/4^2 = 0.0625. Codes 8 and -1 lie outside 0..7 and leave 4 as it is.
    const Case cases[] = {
        {0, 2, 9, 3},     {0, 1, 7, 7},          {0, 0.5, 3, 9},  {2, 0, 4, 0.25},
        {2, 0, 0, kInf},  {3, 0, 0, 1},          {3, 0, 1, std::exp(1.0)},
        {4, 0, 16, 4},    {4, 0, -4, kNaN},      {5, 0, -3, 9},   {6, 0, 4, 0.5},
        {7, 0, 4, 0.0625}, {8, 0, 4, 4},         {-1, 0, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " p " << c.p << " y " << c.y);
        dadoModelo modelo;
        modelo.Initialize(1, 1, 1, 0, 1);
        modelo.m_RL.Calculado = 1;
        modelo.m_RL.EQ.setConstant(1, 1, c.code);
        modelo.m_RL.grau.setConstant(1, 1, c.p);
        CDados_Ameldo dados;
        dados.SetModelo(&modelo, true, false);
        Eigen::VectorXd v(1);
        v << c.y;
        EXPECT_EQ(dados.BuildValueProjection(v, 0), 1);
        EXPECT_TRUE(Close(v, Col({c.expected})));
    }
}

TEST(ValueProjection, NothingToUndo)
{
    dadoModelo modelo;
    modelo.Initialize(1, 1, 1, 0, 1);
    // With the tables empty there is no code to look up, so the call succeeds only if it settles
    // on Calculado = 0 first.
    modelo.m_RL.EQ.resize(0, 0);
    modelo.m_RL.grau.resize(0, 0);
    CDados_Ameldo dados;
    dados.SetModelo(&modelo, true, false);
    Eigen::VectorXd v(2);
    v << -3, 4;
    EXPECT_EQ(dados.BuildValueProjection(v, 0), 1);  // not calculated
    EXPECT_TRUE(Close(v, Col({-3, 4})));

    modelo.m_RL.Calculado = 1;
    modelo.m_RL.EQ.setConstant(1, 1, 3);
    modelo.m_RL.grau.setZero(1, 1);
    Eigen::VectorXd empty;
    // An empty column is a success here, even on a calculated model.
    EXPECT_EQ(dados.BuildValueProjection(empty, 0), 1);
}

}  // namespace
}  // namespace builders
