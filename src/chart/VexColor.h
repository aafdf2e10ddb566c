#pragma once
// Colours as the chart's callers hand them over: 0x00BBGGRR, red in the low
// byte, with one reserved value that leaves the choice to the chart.
#include "VexChart_export.h"

#include <cstdint>

using VexColor = std::uint32_t;

// A point added with this colour is drawn in a colour the chart chooses; the
// choice can be read back with Series_GetPointColor.
inline constexpr VexColor kVexAutoColor = 0x20000000u;

constexpr VexColor VexRgb(int r, int g, int b)
{
    return static_cast<VexColor>(r & 0xff) | (static_cast<VexColor>(g & 0xff) << 8)
        | (static_cast<VexColor>(b & 0xff) << 16);
}

constexpr int VexRed(VexColor c) { return static_cast<int>(c & 0xff); }
constexpr int VexGreen(VexColor c) { return static_cast<int>((c >> 8) & 0xff); }
constexpr int VexBlue(VexColor c) { return static_cast<int>((c >> 16) & 0xff); }

// Colour k of a fixed table of 16 distinct saturated colours (k taken modulo
// 16, negative k as its absolute value). None is lighter than RGB(200, 200,
// 200), so every one shows on the white panel.
VEXCHART_EXPORT VexColor VexPalette(long i);
