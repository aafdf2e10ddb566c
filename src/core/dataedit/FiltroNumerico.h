#pragma once

#include "core/model/NumberText.h"

#include <string>

// Whether a number cell passes the filter text the user typed under its
// column: an optional comparison at the start ("<=", ">=", "<>", "<", ">",
// "=", none meaning "="), then the leading number of the rest. Nothing after
// the comparison lets every row pass; text after the number is ignored, and
// a text with no number reads as 0. A comparison written after the number
// is not one: "5<" reads as "= 5".
class FiltroNumerico
{
public:
    // The number is read with the format's decimal separator (digits, an
    // optional sign and exponent; no grouping), never the process locale.
    static bool Passa(const std::wstring& filtro, double valor, const NumberFormat& formato);
    // Integer cells: the leading decimal integer, compared as integers.
    static bool Passa(const std::wstring& filtro, long long valor);
};
