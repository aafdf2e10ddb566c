/*
 * Holds the colour and font tables behind the galleries and does the colour arithmetic for their
 * shades. Lookups answer 0 or an empty string outside the tables, so callers may pass an unchecked
 * theme or position. A shade is made by turning a ColorRef into a QColor, changing its lightness
 * and turning it back; Tint picks the direction from the sign of the percentage, which ThemeTint
 * supplies for the theme grid. The tables are constant and no function keeps state between calls.
 */
#include "report/galleries/GalleryColors.h"

#include <algorithm>

namespace {

// The colours stand in the position order that kOfficeNames, kStandardNames and the columns of
// kTints also follow; a change of order has to be made in all of them.
struct Theme
{
    const char* name;
    std::array<ColorRef, kThemeColorCount> colors;
};

// The row index is the theme number that gallery items carry as identifier, so moving a row
// changes what that number selects. A missing row would still compile and leave a null name and
// zero colours.
constexpr std::array<Theme, kThemeCount> kThemes{{
    {"Office", {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(238, 236, 225), Rgb(31, 73, 125), Rgb(79, 129, 189),
                Rgb(192, 80, 77), Rgb(155, 187, 89), Rgb(128, 100, 162), Rgb(75, 172, 198), Rgb(247, 150, 70)}},
    {"Tons de cinza", {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(248, 248, 248), Rgb(0, 0, 0), Rgb(221, 221, 221),
                   Rgb(178, 178, 178), Rgb(150, 150, 150), Rgb(128, 128, 128), Rgb(95, 95, 95), Rgb(77, 77, 77)}},
    {"Apex", {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(201, 194, 209), Rgb(105, 103, 109), Rgb(206, 185, 102),
              Rgb(156, 176, 132), Rgb(107, 177, 201), Rgb(101, 133, 207), Rgb(126, 107, 201), Rgb(163, 121, 187)}},
    {"Aspect", {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(227, 222, 209), Rgb(50, 50, 50), Rgb(240, 127, 9),
                Rgb(159, 41, 54), Rgb(27, 88, 124), Rgb(78, 133, 66), Rgb(96, 72, 120), Rgb(193, 152, 89)}},
    {"Civic", {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(197, 209, 215), Rgb(100, 107, 134), Rgb(209, 99, 73),
               Rgb(204, 180, 0), Rgb(140, 173, 174), Rgb(140, 123, 112), Rgb(143, 176, 140), Rgb(209, 144, 73)}},
    {"Concourse", {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(222, 245, 250), Rgb(70, 70, 70), Rgb(37, 162, 191),
                   Rgb(218, 31, 40), Rgb(235, 100, 27), Rgb(57, 99, 157), Rgb(71, 75, 120), Rgb(125, 60, 74)}},
    {"Currency", {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(209, 225, 227), Rgb(74, 96, 110), Rgb(121, 181, 176),
                  Rgb(180, 188, 76), Rgb(183, 120, 81), Rgb(119, 106, 91), Rgb(182, 173, 118), Rgb(149, 174, 177)}},
    {"Deluxe", {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 249, 229), Rgb(48, 53, 110), Rgb(204, 71, 87),
                Rgb(255, 111, 97), Rgb(255, 149, 62), Rgb(248, 189, 82), Rgb(70, 166, 189), Rgb(84, 136, 188)}},
}};

constexpr std::array<const char*, kThemeColorCount> kOfficeNames{
    "Branco", "Preto", "Castanho-claro", "Azul-escuro", "Azul", "Vermelho", "Verde-oliva", "Roxo", "Água-marinha", "Laranja"};

constexpr std::array<const char*, kThemeColorCount> kStandardNames{
    "Plano de fundo 1", "Texto 1", "Plano de fundo 2", "Texto 2", "Ênfase 1",
    "Ênfase 2",         "Ênfase 3", "Ênfase 4",       "Ênfase 5", "Ênfase 6"};

// Rows of the shades; positions 3 … 9 share the last column.
constexpr int kTints[kTintRows][4] = {
    {0, 0, 0, 0}, {-5, 50, -10, 80}, {-15, 35, -25, 60}, {-25, 25, -50, 40}, {-35, 15, -75, -25}, {-50, 5, -90, -50},
};

struct FontSet
{
    const char* name;
    const char* heading;
    const char* body;
};

// Indexed apart from kThemes: number 1 is "Apex" here but "Tons de cinza" there, so a colour set's
// number does not find the font set of the same name.
constexpr std::array<FontSet, kThemeCount> kFonts{{
    {"Office", "Cambria", "Calibri"},
    {"Apex", "Arial", "Times New Roman"},
    {"Aspect", "Verdana", "Verdana"},
    {"Civic", "Georgia", "Georgia"},
    {"Concourse", "Eras Medium ITC", "Eras Medium ITC"},
    {"Currency", "Constantia", "Constantia"},
    {"Deluxe", "Corbel", "Corbel"},
    {"Equity", "Franklin Gothic Book", "Perpetua"},
}};

// Has to pass before a theme number is cast to std::size_t, where a negative one would become a
// huge index.
bool ValidTheme(int theme)
{
    return theme >= 0 && theme < kThemeCount;
}

ColorRef WithLightness(ColorRef color, double lightness)
{
    const QColor c = ToQColor(color);
    double hue = c.hslHueF();
    if (hue < 0)
        hue = 0; // achromatic: any hue, saturation 0
    // The clamp matters for percentages beyond 100 either way: fromHslF gives an invalid colour
    // for a component outside 0 … 1.
    return FromQColor(QColor::fromHslF(static_cast<float>(hue), c.hslSaturationF(),
                                       static_cast<float>(std::clamp(lightness, 0.0, 1.0))));
}

} // namespace

// Red is the lowest byte, the reverse of the usual 0xRRGGBB: Rgb(31, 73, 125) is 0x007D491F. The
// top byte is ignored.
QColor ToQColor(ColorRef color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

ColorRef FromQColor(const QColor& color)
{
    // WithLightness passes an HSL colour, so it is converted before the components are read. Alpha
    // is dropped.
    const QColor rgb = color.toRgb();
    return Rgb(rgb.red(), rgb.green(), rgb.blue());
}

ColorRef Darken(ColorRef color, int percent)
{
    // White at -15 goes from lightness 1.0 to 0.85. Black stays black at any percentage, as 0 is
    // multiplied; its shades need Lighten.
    const double l = ToQColor(color).lightnessF();
    return WithLightness(color, l * (1.0 + percent / 100.0));
}

ColorRef Lighten(ColorRef color, int percent)
{
    // The percentage is a share of the distance to white: black at 50 goes from 0 to 0.5, and
    // white does not change.
    const double l = ToQColor(color).lightnessF();
    return WithLightness(color, l + (1.0 - l) * percent / 100.0);
}

ColorRef Tint(ColorRef color, int percent)
{
    if (percent < 0)
        return Darken(color, percent);
    if (percent > 0)
        return Lighten(color, percent);
    // Returned without the trip through HSL, so an untinted colour keeps its exact value.
    return color;
}

ColorRef ThemeColor(int theme, int position)
{
    // The 0 returned here is also the value of black, so a caller can't tell a bad argument from a
    // black entry.
    if (!ValidTheme(theme) || position < 0 || position >= kThemeColorCount)
        return 0;
    return kThemes[static_cast<std::size_t>(theme)].colors[static_cast<std::size_t>(position)];
}

QString ThemeName(int theme)
{
    return ValidTheme(theme) ? QString::fromUtf8(kThemes[static_cast<std::size_t>(theme)].name) : QString();
}

QString ThemeColorName(int theme, int position)
{
    if (!ValidTheme(theme) || position < 0 || position >= kThemeColorCount)
        return {};
    // Positions 0 and 1 are white and black in every set, so their names fit all themes; the other
    // names describe the colours of set 0.
    if (position < 2 || theme == 0)
        return QString::fromUtf8(kOfficeNames[static_cast<std::size_t>(position)]);
    return {};
}

QString StandardColorName(int position)
{
    if (position < 0 || position >= kThemeColorCount)
        return {};
    return QString::fromUtf8(kStandardNames[static_cast<std::size_t>(position)]);
}

int ThemeTint(int row, int position)
{
    if (row < 0 || row >= kTintRows || position < 0 || position >= kThemeColorCount)
        return 0;
    // Positions 3 to 9 read column 3: row 1, position 7 gives 80, and row 4 gives -25.
    return kTints[row][std::min(position, 3)];
}

QString ThemeFontSetName(int theme)
{
    return ValidTheme(theme) ? QString::fromUtf8(kFonts[static_cast<std::size_t>(theme)].name) : QString();
}

QString ThemeHeadingFont(int theme)
{
    return ValidTheme(theme) ? QString::fromUtf8(kFonts[static_cast<std::size_t>(theme)].heading) : QString();
}

QString ThemeBodyFont(int theme)
{
    return ValidTheme(theme) ? QString::fromUtf8(kFonts[static_cast<std::size_t>(theme)].body) : QString();
}

QString HighlightColorName(int stringId)
{
    // The cases match the numbers used by FillHighlightColorGallery; a swatch added there with
    // another number would get an empty tool tip.
    switch (stringId) {
    case 9900: return QStringLiteral("Preto");
    case 9905: return QStringLiteral("Azul Escuro");
    case 9908: return QStringLiteral("Vermelho Escuro");
    case 9910: return QStringLiteral("Amarelo Escuro");
    case 9911: return QStringLiteral("Verde");
    case 9912: return QStringLiteral("Azul-petróleo");
    case 9913: return QStringLiteral("Azul");
    case 9915: return QStringLiteral("Cinza 50%");
    case 9916: return QStringLiteral("Vermelho");
    case 9922: return QStringLiteral("Violeta");
    case 9924: return QStringLiteral("Rosa");
    case 9926: return QStringLiteral("Amarelo");
    case 9927: return QStringLiteral("Verde Brilhante");
    case 9928: return QStringLiteral("Turquesa");
    case 9931: return QStringLiteral("Cinza 25%");
    default: return {};
    }
}
