#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sheetio {

using StyleId = std::uint32_t;

// Colours are 0xRRGGBB. An absent colour is "automatic"; 0x000000 is an
// explicit black, which must stay black in the file.
using Colour = std::optional<std::uint32_t>;

enum class HAlign { General, Left, Centre, Right, Justify };
enum class VAlign { Bottom, Top, Centre };

struct Border {
    bool thin = false;
    Colour colour;

    bool operator==(const Border&) const = default;
};

// Cell appearance for writing. The default value is the workbook's default
// style (Calibri 11, StyleId 0).
struct Style {
    std::string fontName = "Calibri";
    double fontSize = 11.0;
    bool bold = false;
    bool italic = false;
    Colour fontColour;
    Border top;
    Border bottom;
    Border left;
    Border right;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    Colour fill;
    std::string numberFormat;

    bool operator==(const Style&) const = default;
};

} // namespace sheetio
