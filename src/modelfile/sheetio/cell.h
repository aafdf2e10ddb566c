#pragma once

#include <cstdint>
#include <string>

#include "modelfile/sheetio/style.h"

namespace sheetio {

// One stored cell. Numbers are kept as the double they were given or read
// as: xlsx has no integer cells, so Int only records that the value is whole.
// A formula keeps its A1 text in `formula` and its cached result in
// `cached` (Empty, Real or Text) with the value in `number` or `text`.
struct Cell {
    enum class Type { Empty, Int, Real, Text, Formula };

    std::uint32_t row = 0; // 1-based
    std::uint32_t col = 0; // 1-based
    Type type = Type::Empty;
    double number = 0.0;
    std::string text;
    std::string formula;
    Type cached = Type::Empty;
    StyleId style = 0;
};

} // namespace sheetio
