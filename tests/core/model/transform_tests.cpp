/*
 * Checks the numeric transformations by code, forward through TransformValue and back through
 * InverseTransformValue. A table of worked values covers the edges (zero, negative arguments,
 * codes outside 0 to 7), and a round trip then ties the two directions together for each code from
 * 0 to 7. A last test pins entries of the name tables, which are indexed by the same codes.
 */
#include "core/model/Transformacao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* what;
    double (*function)(double, int, double);
    double argument;
    int code;
    double p;
    double expected;
};

TEST(Transformations, ValuesWorkedOutByHand)
{
    // For codes 4 to 7 the inverse works on the magnitude and puts the sign back: -0.25 with code
    // 6 gives -sqrt(1/0.25) = -2. The power inverse has no such rule, so -4 with p 2 is NaN. An
    // unknown code keeps x going forward but gives 0 going back.
    const std::vector<Case> cases = {
        {"ln 0", TransformValue, 0.0, 3, 0.0, -kInf},
        {"sqrt -4", TransformValue, -4.0, 5, 0.0, kNaN},
        {"4^0.5", TransformValue, 4.0, 0, 0.5, 2.0},
        {"1/0", TransformValue, 0.0, 2, 0.0, kInf},
        {"1/3^2", TransformValue, 3.0, 6, 0.0, 1.0 / 9.0},
        {"1/sqrt 4", TransformValue, 4.0, 7, 0.0, 0.5},
        {"code 8 keeps x", TransformValue, 1.5, 8, 0.0, 1.5},
        {"code -1 keeps x", TransformValue, 1.5, -1, 0.0, 1.5},
        {"power inverse with p 1 is y", InverseTransformValue, -3.0, 0, 1.0, -3.0},
        {"100^(1/2)", InverseTransformValue, 100.0, 0, 2.0, 10.0},
        {"negative power inverse", InverseTransformValue, -4.0, 0, 2.0, kNaN},
        {"0 with negative p", InverseTransformValue, 0.0, 0, -2.0, kInf},
        {"-sqrt 4", InverseTransformValue, -4.0, 4, 0.0, -2.0},
        {"-(2^2)", InverseTransformValue, -2.0, 5, 0.0, -4.0},
        {"-sqrt(1/0.25)", InverseTransformValue, -0.25, 6, 0.0, -2.0},
        {"-(1/0.5)^2", InverseTransformValue, -0.5, 7, 0.0, -4.0},
        {"e^0", InverseTransformValue, 0.0, 3, 0.0, 1.0},
        {"1/4", InverseTransformValue, 4.0, 2, 0.0, 0.25},
        {"code 8 inverse", InverseTransformValue, 1.5, 8, 0.0, 0.0},
        {"code -1 inverse", InverseTransformValue, 1.5, -1, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const double got = c.function(c.argument, c.code, c.p);
        // NaN compares unequal even to itself, so it needs its own check; infinities pass through
        // EXPECT_EQ.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << c.what << ": " << got;
        else
            EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(Transformations, InverseUndoesForwardOnPositiveValues)
{
    for (int code = 0; code <= 7; ++code) {
        // Code 0 needs a nonzero exponent here, since x^0 is 1 for every positive x and could not
        // be undone.
        const double p = code == 0 ? 0.3 : 0.0;
        const double back = InverseTransformValue(TransformValue(2.5, code, p), code, p);
        EXPECT_NEAR(back, 2.5, 2.5 * 1e-14) << "code " << code;
    }
}

TEST(Transformations, NameTables)
{
    EXPECT_EQ(std::wstring(g_NomesTransfX[0]), L" ");
    EXPECT_EQ(std::wstring(g_NomesTransfX[4]), L"x\u00b2");
    EXPECT_EQ(std::wstring(g_NomesTransfX[7]), L"1/x\u00bd");
    EXPECT_EQ(std::wstring(g_NomesTransfY[3]), L"ln(y)");
    EXPECT_EQ(std::wstring(g_NomesTransfY[5]), L"y\u00bd");
}

}  // namespace
