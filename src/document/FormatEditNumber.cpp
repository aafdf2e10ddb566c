/*
 * Turns a double into editable text in two stages: std::to_chars writes locale-free digits, then
 * Localize puts in the user's separators.
 */
#include "document/FormatEditNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The whole text must be consumed and give an equal double.
bool ReadsBack(const char* first, const char* last, double value)
{
    double back = 0.0;
    const auto r = std::from_chars(first, last, back);
    return r.ec == std::errc() && r.ptr == last && back == value;
}

std::wstring Localize(const std::string& plain, const NumberFormat& f)
{
    std::size_t i = 0;
    std::wstring out;
    if (!plain.empty() && plain[0] == '-') {
        out += L'-';
        i = 1;
    }
    std::size_t end = plain.find_first_of(".e", i);
    if (end == std::string::npos)
        end = plain.size();
    const std::string integer = plain.substr(i, end - i);
    // With leadingZero 0, "0.5" becomes ".5", but a lone "0" keeps its digit.
    if (!(integer == "0" && f.leadingZero == 0 && end < plain.size() && plain[end] == '.')) {
        for (std::size_t k = 0; k < integer.size(); ++k) {
            // Digits still to come, this one included: "1234567" with grouping 3 gets separators
            // at 6 and 3 left, before the 2 and the 5.
            const std::size_t left = integer.size() - k;
            if (k > 0 && f.grouping > 0 && left % static_cast<std::size_t>(f.grouping) == 0)
                out += f.thousands;
            out += static_cast<wchar_t>(integer[k]);
        }
    }
    for (std::size_t k = end; k < plain.size(); ++k) {
        if (plain[k] == '.')
            out += f.decimal;
        else if (plain[k] == 'e')
            out += L'E';
        else
            out += static_cast<wchar_t>(plain[k]);
    }
    return out;
}

}  // namespace

std::wstring FormatEditNumber(double value, const NumberFormat& format)
{
    if (!std::isfinite(value))
        return L"Erro";
    char buffer[400];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 9);
    // 1e-12 in nine decimals is all zeros and reads back as 0, so it takes the shortest form.
    if (r.ec != std::errc() || !ReadsBack(buffer, r.ptr, value))
        r = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
    return Localize(std::string(buffer, r.ptr), format);
}
