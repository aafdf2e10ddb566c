#include "core/stats/AnovaRows.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

using Row = std::array<std::string, 5>;

// SQT 250.4, SQR 40.25: SQE 210.15 (shown without decimals, being above
// 100), mean squares 210.15 / 2 = 105.075 and 40.25 / 7 = 5.75; F is the
// stored 18.3, not the quotient 105.075 / 5.75 = 18.27...
TEST(AnovaRows, WorkedExample)
{
    const AnovaTable t = anovaRows(40.25, 250.4, 18.3, 3, 10, ',');
    EXPECT_EQ(t[0], (Row{"Explicada", "210", "2", "105,0750", "18,30"}));
    EXPECT_EQ(t[1], (Row{"Não Explicada", "40,250000", "7", "5,7500", ""}));
    EXPECT_EQ(t[2], (Row{"Total", "250", "9", "", ""}));

    const AnovaTable dots = anovaRows(40.25, 250.4, 18.3, 3, 10, '.');
    EXPECT_EQ(dots[0], (Row{"Explicada", "210", "2", "105.0750", "18.30"}));
    EXPECT_EQ(dots[1], (Row{"Não Explicada", "40.250000", "7", "5.7500", ""}));
}

TEST(AnovaRows, DegreesOfFreedomAndFormats)
{
    const AnovaTable two = anovaRows(20.0, 50.0, 12.0, 2, 10, ',');
    EXPECT_EQ(two[0][2], "1");
    EXPECT_EQ(two[1][2], "8");
    EXPECT_EQ(two[2][2], "9");
    EXPECT_EQ(two[0][3], "30,0000");
    EXPECT_EQ(two[1][3], "2,5000");

    // Exactly 100 is not above 100: six decimals. Halves round to even, as
    // printf does with an exactly representable value.
    EXPECT_EQ(anovaRows(100.0, 300.0, 1.0, 3, 10, ',')[1][1], "100,000000");
    EXPECT_EQ(anovaRows(100.5, 300.0, 1.0, 3, 10, ',')[1][1], "100");
    EXPECT_EQ(anovaRows(101.5, 300.0, 1.0, 3, 10, ',')[1][1], "102");
    EXPECT_EQ(anovaRows(1.0, 2.0, 0.125, 3, 10, ',')[0][4], "0,12");
}

TEST(AnovaRows, NonFiniteShowsErro)
{
    // n = k (a damaged model): no residual degrees of freedom.
    EXPECT_EQ(anovaRows(40.25, 250.4, 18.3, 10, 10, ',')[1][3], "Erro");
    // k = 1: no explained degrees of freedom.
    EXPECT_EQ(anovaRows(40.25, 250.4, 18.3, 1, 10, ',')[0][3], "Erro");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AnovaTable t = anovaRows(nan, 250.4, std::numeric_limits<double>::infinity(), 3, 10, ',');
    EXPECT_EQ(t[0][1], "Erro");
    EXPECT_EQ(t[0][4], "Erro");
    EXPECT_EQ(t[1][1], "Erro");
    EXPECT_EQ(t[2][1], "250");
}

// The process locale may print a comma already; the table must not take it
// from there (nor group thousands).
TEST(AnovaRows, IndependentOfProcessLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") == nullptr)
        GTEST_SKIP() << "pt_BR.UTF-8 locale not installed";
    const AnovaTable t = anovaRows(40.25, 12345.6, 18.3, 3, 10, '.');
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(t[1][1], "40.250000");
    EXPECT_EQ(t[2][1], "12346");
    EXPECT_EQ(t[0][4], "18.30");
}

}  // namespace
