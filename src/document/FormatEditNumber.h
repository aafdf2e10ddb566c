#pragma once

#include "model/NumberText.h"

#include <string>

// The text of an editable number field: nine decimals worked out from the
// double itself (not from a six-decimal rounding), with the user's decimal
// and grouping separators and a plain leading "-". When those nine decimals
// do not read back to the same double, the shortest text that does, in
// exponent form where that is shorter ("1E-12"), so that confirming an
// unchanged field stores the value bit for bit. "Erro" for a value that is
// not finite.
std::wstring FormatEditNumber(double value, const NumberFormat& format);
