/*
 * Builds the three text rows of a variance analysis table, deriving the explained sum of squares
 * and the degrees of freedom by subtraction.
 */
#include "document/stats/AnovaRows.h"

#include <charconv>
#include <cmath>

namespace {

// What printf("%.<precision>f") gives in the C locale, with the decimal
// point replaced.
std::string Fixed(double value, int precision, char separator)
{
    if (!std::isfinite(value))
        return "Erro";
    // The largest double has 309 integer digits, so sign, point and the six decimals used at most
    // here still fit.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc())
        return "Erro";
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

std::string SumOfSquares(double value, char separator)
{
    // The threshold is exclusive: 100.0 gives "100.000000", while 250.7 gives "251".
    return Fixed(value, value > 100.0 ? 0 : 6, separator);
}

}  // namespace

AnovaTable anovaRows(double sqRes, double sqTot, double fCalc, int k, int n, char decimalSeparator)
{
    const double sqExp = sqTot - sqRes;
    const int dfExp = k - 1;
    const int dfRes = n - k;
    const int dfTot = n - 1;
    const char s = decimalSeparator;
    // With k = 1 the explained quotient divides by 0.0, and its non-finite result prints as
    // "Erro".
    return {{
        {"Explicada", SumOfSquares(sqExp, s), std::to_string(dfExp),
         Fixed(sqExp / static_cast<double>(dfExp), 4, s), Fixed(fCalc, 2, s)},
        {"Não Explicada", SumOfSquares(sqRes, s), std::to_string(dfRes),
         Fixed(sqRes / static_cast<double>(dfRes), 4, s), ""},
        {"Total", SumOfSquares(sqTot, s), std::to_string(dfTot), "", ""},
    }};
}
