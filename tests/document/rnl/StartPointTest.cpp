// Where the non-linear fit starts: the selected linear equation's column.
#include "RnlFixture.h"

#include "document/RnlStartPoint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rnltest::Var;

TEST(RnlStartPoint, CopiesSelectedEquationAndSkipsTextVariable)
{
    rnltest::Model m;
    const std::vector<double> v = {1, 2, 3, 4, 5, 6};
    // An enabled text variable between two numeric ones, and a disabled
    // numeric one: neither has an entry.
    rnltest::Fill(m,
                  {{L"a", 1, true, v},
                   {L"bairro", 2, true, {}},
                   {L"b", 1, true, v},
                   {L"off", 1, false, v},
                   {L"c", 1, true, v},
                   {L"y", 1, true, v}},
                  5, std::vector<bool>(6, true), 3);
    dadoRL& rl = m.modelo.m_RL;
    ASSERT_EQ(rl.NvConsid, 4);
    rl.NeSelec = 1;
    // Column 0 and 2 hold other equations, which must not be read.
    rl.EQ.setConstant(7);
    rl.grau.setConstant(9.9);
    rl.b.setConstant(-5);
    rl.EQ.col(1) << 3, 0, 9, 3;
    rl.grau.col(1) << 0.8, 0.37, 0.6, 0.9;
    rl.b.col(1) << 1.5, -2.25, 0.125, 40.0;

    const RnlStart s = BuildRnlStartPoint(m.modelo);
    EXPECT_EQ(s.codes, (Eigen::VectorXi(4) << 3, 0, 9, 3).finished());
    EXPECT_EQ(s.exponents, (Eigen::VectorXd(4) << 0.2, 0.37, 1.0, 0.2).finished());
    EXPECT_EQ(s.b, (Eigen::VectorXd(4) << 1.5, -2.25, 0.125, 40.0).finished());
    EXPECT_EQ(s.lower, Eigen::VectorXd::Constant(4, -1e10));
    EXPECT_EQ(s.upper, Eigen::VectorXd::Constant(4, 1e10));
}

TEST(RnlStartPoint, ExponentOfEveryCode)
{
    struct Case {
        int code;
        double table;
        double expected;
    };
    const Case cases[] = {{0, 0.37, 0.37}, {0, -1.5, -1.5}, {1, 7, 1.0},  {2, 7, -1.0},
                          {3, 7, 0.2},     {4, 7, 2.0},     {5, 7, 0.5},  {6, 7, -2.0},
                          {7, 7, -0.5},    {8, 7, 1.0},     {-1, 7, 1.0}, {9, 7, 1.0}};
    for (const Case& c : cases)
        EXPECT_EQ(StartExponent(c.code, c.table), c.expected) << "code " << c.code;
}

}  // namespace
