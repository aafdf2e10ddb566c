#pragma once

#include <cstdint>
#include <string>
#include <variant>

struct NumberFormat;

// One cell of an opened worksheet: empty, a whole number, a real or a text.
using CellValue = std::variant<std::monostate, std::int32_t, double, std::wstring>;

// The plain text of a cell, as when a cell becomes a variable's name or a
// text value: whole numbers as they are, reals with up to 15 significant
// digits and the format's decimal text ("12,5", "3", "1e+20"), texts as they
// are, an empty cell "". Not grouped, unlike the grid's own display.
std::wstring CellText(const CellValue& value, const NumberFormat& format);
