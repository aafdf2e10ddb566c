#pragma once

#include <cstddef>
#include <string>

namespace exporting {

// Number formats of the workbooks' cells, in the family the report's styles
// use ("###,###,###0.00"), and what a spreadsheet program shows of a number
// under them.

// "###,###,###0" with `decimals` decimals (none below 1).
std::string DecimalFormat(int decimals);

// Two decimals, or for a number below 1 as many as show four of its
// significant digits: a coefficient of -0.001475 takes six, so that it
// does not read 0,00. Two for 0 and for numbers that are not finite.
int SignificantDecimals(double value);

// DecimalFormat of SignificantDecimals; a number too small for a dozen
// decimals in scientific form with four significant digits.
std::string SignificantFormat(double value);

// The labels of a chart axis from `lower` to `upper`: two decimals, or
// more when a fifth of the range, about one step between labels, needs
// them to show two digits of the step.
std::string AxisFormat(double lower, double upper);

// The characters a cell of `format` shows of `value`: its sign, digits,
// grouping and decimal separators and any percent sign or exponent. An
// empty format is the General one, which shows the shortest text, at most
// eleven characters.
std::size_t ShownLength(double value, const std::string& format);

}  // namespace exporting
