#pragma once

#include <string>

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

// The shortest text that reads back to the same double (fixed or with an
// exponent, whichever is shorter), with `decimal` for its point and no
// grouping; "Erro" for a value that is not finite.
std::wstring FormatShortest(double value, const std::wstring& decimal);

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

// The same reading as ParseNumber; false (value untouched) when no digit of
// a number is read, so that a cell can refuse text instead of storing 0.
bool TryParseNumber(const std::wstring& text, wchar_t strip, double& value);
