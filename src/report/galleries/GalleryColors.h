#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <array>

// Colours as the report view applies them: 0x00BBGGRR, the value a colour
// gallery item reports as its identifier.
using ColorRef = quint32;

constexpr ColorRef Rgb(int r, int g, int b)
{
    return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) | (static_cast<ColorRef>(b) << 16);
}
QColor ToQColor(ColorRef color);
ColorRef FromQColor(const QColor& color);

// Shades of the theme colours through hue, saturation and lightness (each
// 0 … 1): Darken sets L to L × (1 + t/100) for t < 0; Lighten sets it to
// L + (1 − L) × t/100 for t > 0; hue and saturation are kept. Tint picks one
// by the sign of t (0: the colour unchanged).
ColorRef Darken(ColorRef color, int percent);
ColorRef Lighten(ColorRef color, int percent);
ColorRef Tint(ColorRef color, int percent);

// The eight theme colour sets, ten colours each: background 1, text 1,
// background 2, text 2 and six accents.
inline constexpr int kThemeCount = 8;
inline constexpr int kThemeColorCount = 10;
inline constexpr int kTintRows = 6;
ColorRef ThemeColor(int theme, int position);
QString ThemeName(int theme);           // "Office" … "Deluxe"
QString ThemeColorName(int theme, int position); // empty when the entry has none
QString StandardColorName(int position);         // "Plano de fundo 1" … "Ênfase 6"
int ThemeTint(int row, int position);            // per cent

// The eight theme font sets: heading and body font.
QString ThemeFontSetName(int theme); // "Office" … "Equity"
QString ThemeHeadingFont(int theme);
QString ThemeBodyFont(int theme);

// Our Portuguese names of the highlight colours, by their string number.
QString HighlightColorName(int stringId);
