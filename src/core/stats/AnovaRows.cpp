/*
 * Builds the table's cells as text from two sums of squares and the stored statistic. The
 * explained sum comes from subtraction, so the three sums agree before rounding, and cells without
 * a value stay empty strings.
 */
#include "core/stats/AnovaRows.h"

#include "core/model/NumberText.h"

#include <string>

namespace {

// What printf("%.<precision>f") gives in the C locale, with the decimal
// point replaced.
std::string Fixed(double value, int precision, char separator)
{
    const std::wstring text = FormatFixed(value, precision, std::wstring(1, static_cast<wchar_t>(separator)));
    return std::string(text.begin(), text.end());  // digits, sign and the separator: all ASCII
}

std::string SumOfSquares(double value, char separator)
{
    // The comparison is signed and strict: 100.0 itself and a negative sum keep six decimals,
    // while 100.4 prints as 100.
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
    return {{
        {"Explicada", SumOfSquares(sqExp, s), std::to_string(dfExp),
         Fixed(sqExp / static_cast<double>(dfExp), 4, s), Fixed(fCalc, 2, s)},
        {"Não Explicada", SumOfSquares(sqRes, s), std::to_string(dfRes),
         Fixed(sqRes / static_cast<double>(dfRes), 4, s), ""},
        {"Total", SumOfSquares(sqTot, s), std::to_string(dfTot), "", ""},
    }};
}
