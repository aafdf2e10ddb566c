#include "chart/VexColor.h"

#include <array>
#include <cstdlib>

VexColor VexPalette(long i)
{
    // Saturated hues spread around the colour wheel, then darker variants;
    // pure yellow and white are left out, the residual charts use them as
    // "do not show" colours.
    static constexpr std::array<VexColor, 16> kTable = {
        VexRgb(220, 20, 60),   VexRgb(30, 90, 220),  VexRgb(0, 150, 70),   VexRgb(240, 130, 0),
        VexRgb(140, 40, 180),  VexRgb(0, 160, 170),  VexRgb(200, 0, 140),  VexRgb(120, 80, 20),
        VexRgb(90, 160, 0),    VexRgb(0, 60, 120),   VexRgb(180, 60, 40),  VexRgb(80, 80, 80),
        VexRgb(100, 0, 60),    VexRgb(0, 110, 0),    VexRgb(60, 0, 200),   VexRgb(190, 150, 0),
    };
    const long k = std::labs(i) % static_cast<long>(kTable.size());
    return kTable[static_cast<std::size_t>(k)];
}
