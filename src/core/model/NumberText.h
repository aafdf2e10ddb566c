#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Numbers as the user sees and types them, with the user's separators.
// Nothing here reads or changes the process locale: the separators come
// from the program-wide NumberFormat, which the shell fills from the system
// locale once at start-up and tests set explicitly.

struct NumberFormat {
    std::wstring decimal = L",";
    std::wstring thousands = L".";
    int leadingZero = 1;   // 0: ",5"; otherwise "0,5"
    int grouping = 3;      // digits per group of the integer part; 0 no grouping
    int negativeMode = 1;  // 0 "(1,1)", 1 "-1,1", 2 "- 1,1", 3 "1,1-", 4 "1,1 -"
};

void SetNumberFormat(const NumberFormat& format);
NumberFormat CurrentNumberFormat();

// "Erro" for a value that is not finite; otherwise the value with six
// decimals, rounded again by FormatLocaleNumber to the decimals asked for.
void FormatNumber(std::wstring& text, double value, int decimals);

// The C library's "%.<decimals>f" with `decimal` for its point and no
// grouping (the rule of the program's printf texts); "Erro" for a value
// that is not finite.
std::wstring FormatFixed(double value, int decimals, const std::wstring& decimal);

// FormatNumber, then "%" when pct is exactly 1 (never after "Erro").
void FormatNumberPct(std::wstring& text, double value, int decimals, int pct);

// Formats a plain number text (optional "-", digits, at most one ".") with
// the current format: rounded half away from zero at decimals places (-1:
// as many as follow the format's decimal text in the input, 0 when absent),
// grouped, with the negative mode applied. Any other text is returned
// unchanged.
std::wstring FormatLocaleNumber(const std::wstring& text, int decimals);

// Reads the number at the start of a cell text: every "R", "$" and strip
// character removed, leading blanks skipped, then the longest
// [sign] digits [decimal digits] [e|E [sign] digits] with the current
// format's decimal text. Text that does not start with a number reads 0.0.
double ParseNumber(const std::wstring& text, wchar_t strip);

// One printf conversion ("%5.2f", "%-9.4G", "%3.2d", "%e", ...) written
// with the digits printf gives in the C locale, `decimal` for its point and
// no grouping. Flags "-", "+", " ", "0" and "#", a width and a precision
// are honoured; an integer conversion (d or i) takes the value truncated
// toward zero. "Erro", unpadded, for a value that is not finite, one too
// large for an integer conversion, or a conversion this does not know.
// Reads no locale at all, not even the calling thread's.
std::wstring FormatPrintf(double value, const char* conversion, wchar_t decimal);

// The same with a decimal text of any length.
std::wstring FormatPrintf(double value, std::string_view conversion, std::wstring_view decimal);

// The shortest text that reads back to the same double (exponent form where
// that is shorter, "1E-12"), with nine decimals where those already read
// back; the format's decimal and grouping separators and a plain leading
// "-". "Erro" for a value that is not finite.
std::wstring FormatEditNumber(double value, const NumberFormat& format);

// The shortest text that reads back to the same double (std::to_chars's
// shortest form, exponent as "E" where that form is shorter), `decimal` for
// its point, no grouping; "Erro" for a value that is not finite.
std::wstring FormatShortest(double value, std::wstring_view decimal);

namespace number_text_detail {

struct PrintfArg {
    enum class Kind { None, Integer, Real, Text } kind = Kind::None;
    long long integer = 0;
    double real = 0.0;
    std::wstring_view text;
};

inline PrintfArg MakePrintfArg(int v) { return {PrintfArg::Kind::Integer, v, 0.0, {}}; }
inline PrintfArg MakePrintfArg(long v) { return {PrintfArg::Kind::Integer, v, 0.0, {}}; }
inline PrintfArg MakePrintfArg(long long v) { return {PrintfArg::Kind::Integer, v, 0.0, {}}; }
inline PrintfArg MakePrintfArg(unsigned v) { return {PrintfArg::Kind::Integer, static_cast<long long>(v), 0.0, {}}; }
inline PrintfArg MakePrintfArg(unsigned long v) { return {PrintfArg::Kind::Real, 0, static_cast<double>(v), {}}; }
inline PrintfArg MakePrintfArg(unsigned long long v) { return {PrintfArg::Kind::Real, 0, static_cast<double>(v), {}}; }
inline PrintfArg MakePrintfArg(float v) { return {PrintfArg::Kind::Real, 0, v, {}}; }
inline PrintfArg MakePrintfArg(double v) { return {PrintfArg::Kind::Real, 0, v, {}}; }
inline PrintfArg MakePrintfArg(std::wstring_view v) { return {PrintfArg::Kind::Text, 0, 0.0, v}; }
inline PrintfArg MakePrintfArg(const wchar_t* v) { return MakePrintfArg(std::wstring_view(v)); }
inline PrintfArg MakePrintfArg(const std::wstring& v) { return MakePrintfArg(std::wstring_view(v)); }

std::wstring FormatPrintfArgs(std::string_view format, const PrintfArg* args, std::size_t count);

}  // namespace number_text_detail

// A printf format with several conversions (ints, doubles and wide texts
// for %s), each floating one written as the one-conversion FormatPrintf does
// with the current format's decimal text; "%%" is a "%". A non-finite
// floating argument gives "Erro" in place of its conversion. A conversion
// without an argument of a kind it can take writes "Erro" too.
template <class... A>
std::wstring FormatPrintf(std::string_view format, A... args)
{
    const number_text_detail::PrintfArg list[] = {number_text_detail::MakePrintfArg(args)...,
                                                  number_text_detail::PrintfArg{}};
    return number_text_detail::FormatPrintfArgs(format, list, sizeof...(A));
}
// The same reading as ParseNumber; false (value untouched) when no digit of
// a number is read, so that a cell can refuse text instead of storing 0.
bool TryParseNumber(const std::wstring& text, wchar_t strip, double& value);
