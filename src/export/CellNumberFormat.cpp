/*
 * Chooses how many decimals a number needs, spells the choice as a cell format, and measures how
 * many characters a cell shows under such a format. Both choices of decimals rest on a power of
 * ten, of the value itself or of the axis step, and except for the scientific form they end in
 * DecimalFormat. ShownLength reads the format string back, so a new shape of format has to be
 * understood there too.
 */
#include "export/CellNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/model/NumberText.h"
#include "modelfile/sheetio/textCodec.h"

namespace exporting {

namespace {
namespace cell_number_format {

// A General-format column shows at most this many characters of a number.
constexpr std::size_t kGeneralNumberChars = 11;
// Beyond this many decimals a number reads better in scientific form.
constexpr int kMostDecimals = 12;

}  // namespace cell_number_format
}  // namespace

std::string DecimalFormat(int decimals)
{
    std::string format = "###,###,###0";
    if (decimals > 0)
        format += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return format;
}

int SignificantDecimals(double value)
{
    const double magnitude = std::abs(value);
    // The logarithm of 0 is minus infinity, which has no int value, so zero and numbers that are
    // not finite must leave before the exponent is taken.
    if (!std::isfinite(magnitude) || magnitude == 0.0 || magnitude >= 1.0)
        return 2;
    // 0.1 <= |v| < 1 has exponent -1 and needs four decimals.
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    return std::max(2, 3 - exponent);
}

std::string SignificantFormat(double value)
{
    // The scientific form starts below 1e-9: 5e-10 has exponent -10 and would need 13 decimals.
    const int decimals = SignificantDecimals(value);
    return decimals > cell_number_format::kMostDecimals ? "0.000E+00" : DecimalFormat(decimals);
}

std::string AxisFormat(double lower, double upper)
{
    const double step = (upper - lower) / 5.0;
    if (!std::isfinite(step) || step <= 0.0)
        return DecimalFormat(2);
    // An axis from 0 to 0.1 has a step of 0.02, exponent -2, and gets three decimals; from 0 to
    // 100 the formula gives 0 and the clamp raises it to two.
    const int exponent = static_cast<int>(std::floor(std::log10(step)));
    return DecimalFormat(std::clamp(1 - exponent, 2, cell_number_format::kMostDecimals));
}

std::size_t ShownLength(double value, const std::string& format)
{
    if (!std::isfinite(value))
        return 0;
    if (format.empty() || format == "General")
        return std::min(sheetio::codec::shortestText(value).size(),
                        cell_number_format::kGeneralNumberChars);

    const std::size_t point = format.find('.');
    std::size_t decimals = 0;
    if (point != std::string::npos)
        while (point + 1 + decimals < format.size() &&
               (format[point + 1 + decimals] == '0' || format[point + 1 + decimals] == '#'))
            ++decimals;
    const std::size_t sign = std::signbit(value) ? 1 : 0;
    const std::size_t fraction = decimals > 0 ? decimals + 1 : 0;
    if (format.find_first_of("Ee") != std::string::npos) {
        // d.dddE+xx, three exponent digits from 1E100 or below 1E-99.
        const double magnitude = std::abs(value);
        const bool wide = magnitude != 0.0 && (magnitude >= 1e100 || magnitude < 1e-99);
        return sign + 1 + fraction + (wide ? 5 : 4);
    }
    const bool percent = format.find('%') != std::string::npos;
    const std::wstring fixed =
        FormatFixed(std::abs(percent ? 100.0 * value : value), static_cast<int>(decimals), L".");
    // With two decimals 1234567.89 has ten characters, three of them in the fraction; the seven
    // whole digits take (7 - 1) / 3 = 2 separators, twelve characters in all.
    const std::size_t whole = fixed.size() - fraction;
    const bool grouped = format.substr(0, point).find(',') != std::string::npos;
    return sign + fixed.size() + (grouped ? (whole - 1) / 3 : 0) + (percent ? 1 : 0);
}

}  // namespace exporting
