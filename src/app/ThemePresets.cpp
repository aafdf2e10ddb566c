/*
 * Turns a constant table of colour strings into ready theme presets, and adds one taken from the
 * platform's style. Build() makes the whole list once, behind All(), and Find() searches that
 * list. The contrast helpers serve both this build and outside callers: ribbon text is chosen by
 * contrast ratio, and disabled text is mixed from the text and its background.
 */
#include "app/ThemePresets.h"

#include <QStyle>

#include <algorithm>
#include <cmath>
#include <QStyleFactory>

#include <memory>
#include <vector>

namespace {

// One row of the table. Colours stay as "#RRGGBB" strings so that the table can be constexpr;
// Build() turns them into QColor.
struct Colors
{
    quint16 id;
    const char* caption;
    const char* window;
    const char* button;
    const char* highlight;
    const char* ribbonBackground;
    const char* ribbonTab;
    const char* ribbonGroup;
    const char* dockTitle;
    const char* dockTitleText;
    const char* mdiBackground;
};

// Office-like colour schemes: light working surfaces everywhere, so grids
// stay readable; the darker schemes darken the ribbon, pane titles and the
// MDI background only.
constexpr Colors kColors[] = {
    {4000, "Azul - Office 2007", "#E3EDF9", "#D5E4F6", "#FFC76A", "#DBE6F4", "#BFDBFF",
     "#D1E0F3", "#B9D1F0", "#15428B", "#A5BEDF"},
    {4001, "Prateado - Office 2007", "#EBEDF0", "#DDE1E6", "#FFC76A", "#E8EBEF", "#D3D7DD",
     "#DEE2E7", "#C9CFD6", "#3B3B3B", "#B9BFC6"},
    {4002, "Preto - Office 2007", "#DCDDDF", "#CFD1D4", "#FFC76A", "#535353", "#3C3C3C",
     "#6A6A6A", "#4B4B4B", "#FFFFFF", "#6E6E6E"},
    {4003, "Água - Office 2007", "#E4F0F4", "#CDE2E9", "#FFC76A", "#D5E6EC", "#B6D3DD",
     "#C9DDE4", "#A8CBD6", "#1E4A57", "#8FB3C0"},
    {4004, "Windows 7 - Cênico", "#F0F0F0", "#E5EBF3", "#3399FF", "#DFE9F5", "#F5F6F7",
     "#E9EEF5", "#C4D6EC", "#1E395B", "#ABABAB"},
    {4005, "Azul - Office 2010", "#E9EFF7", "#DBE5F2", "#F9D976", "#CFDDEE", "#E4ECF7",
     "#DBE5F2", "#9BB8DC", "#0F2F5A", "#8DA9CD"},
    {4006, "Prateado - Office 2010", "#F5F6F7", "#E9ECEF", "#F9D976", "#E9EDF1", "#FFFFFF",
     "#F3F5F7", "#D4DBE3", "#3B3B3B", "#C3CAD2"},
    {4007, "Preto - Office 2010", "#D6D6D6", "#C8C8C8", "#F9D976", "#3D3D3D", "#5C5C5C",
     "#4A4A4A", "#2F2F2F", "#FFFFFF", "#5A5A5A"},
};

// Text roles are set for the enabled groups only: setting them for all
// groups would draw disabled captions black, as if they could be clicked.
void SetTextRole(QPalette& palette, QPalette::ColorRole role, const QColor& text, const QColor& background)
{
    // Active and Inactive get the same colour, so text does not change when its window loses
    // focus.
    palette.setColor(QPalette::Active, role, text);
    palette.setColor(QPalette::Inactive, role, text);
    palette.setColor(QPalette::Disabled, role, ThemePresets::DisabledText(text, background));
}

QPalette MakePalette(const Colors& c)
{
    const QColor window(QLatin1String(c.window));
    const QColor button(QLatin1String(c.button));
    // This constructor derives the remaining roles from the two colours; the calls below then
    // replace those that must be fixed.
    QPalette palette(button, window);
    palette.setColor(QPalette::Base, Qt::white);
    // Raises the brightness by 4 %, so a window of #F0F0F0 (240) gives alternate rows of about
    // 250, between the window colour and the white base.
    palette.setColor(QPalette::AlternateBase, window.lighter(104));
    SetTextRole(palette, QPalette::Text, Qt::black, Qt::white);
    // Each text role is paired with the background it is drawn on, since its disabled shade is
    // mixed from that.
    SetTextRole(palette, QPalette::WindowText, Qt::black, window);
    SetTextRole(palette, QPalette::ButtonText, Qt::black, button);
    palette.setColor(QPalette::Highlight, QColor(QLatin1String(c.highlight)));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

double RelativeLuminance(const QColor& color)
{
    // Undoes the sRGB gamma for one channel from 0 to 1, with a straight line near black and a
    // power curve above it.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

std::vector<ThemePreset> Build()
{
    std::vector<ThemePreset> presets;
    for (const Colors& c : kColors) {
        ThemePreset p;
        p.id = c.id;
        p.caption = QString::fromUtf8(c.caption);
        p.palette = MakePalette(c);
        p.ribbonBackground = QColor(QLatin1String(c.ribbonBackground));
        p.ribbonTab = QColor(QLatin1String(c.ribbonTab));
        p.ribbonGroup = QColor(QLatin1String(c.ribbonGroup));
        p.dockTitle = QColor(QLatin1String(c.dockTitle));
        p.dockTitleText = QColor(QLatin1String(c.dockTitleText));
        p.mdiBackground = QColor(QLatin1String(c.mdiBackground));
        // For 4002 the background #535353 has a luminance of about 0.087: white reaches a ratio of
        // about 7.7 and black about 2.7, so white is taken.
        p.ribbonText = ThemePresets::ReadableText(p.ribbonBackground);
        p.captionSystemButton = c.id >= 4004 && c.id <= 4007;
        presets.push_back(p);
    }

    // The platform's own colours, as the Fusion style gives them.
    ThemePreset system;
    system.id = ThemePresets::kSystemColors;
    system.caption = QStringLiteral("Cores do Sistema Operacional");
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // The factory may return null, and then the default palette stands in. The palette is returned
    // by value, so it outlives the style, which is deleted when this function ends.
    system.palette = fusion ? fusion->standardPalette() : QPalette();
    const QColor window = system.palette.color(QPalette::Window);
    system.ribbonBackground = window;
    system.ribbonTab = system.palette.color(QPalette::Button);
    system.ribbonGroup = window.lighter(105);
    system.dockTitle = system.palette.color(QPalette::Mid);
    system.dockTitleText = system.palette.color(QPalette::WindowText);
    system.mdiBackground = system.palette.color(QPalette::Dark);
    // Taken from the platform's palette, not computed from the background as in the table themes.
    system.ribbonText = system.palette.color(QPalette::Active, QPalette::WindowText);
    // Added last, which keeps the list in command order, because 4008 is the highest id.
    presets.push_back(system);
    return presets;
}

} // namespace

double ThemePresets::ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero: black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ThemePresets::ReadableText(const QColor& background)
{
    // A tie goes to black.
    return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

QColor ThemePresets::DisabledText(const QColor& text, const QColor& background)
{
    // Averages each channel, so black on white becomes a mid grey. Alpha is not carried over, and
    // the result is opaque.
    return QColor::fromRgbF((text.redF() + background.redF()) / 2, (text.greenF() + background.greenF()) / 2,
                            (text.blueF() + background.blueF()) / 2);
}

std::span<const ThemePreset> ThemePresets::All()
{
    // Built on first use: palettes need the application's style machinery.
    static const std::vector<ThemePreset> presets = Build();
    // The static vector is not changed after it is built, so the span and the pointers from Find()
    // stay valid until the program ends.
    return presets;
}

const ThemePreset* ThemePresets::Find(int id)
{
    // Rejecting foreign ids first also avoids building the presets for them. The id is compared as
    // an int, so a large value cannot wrap into the range.
    if (id < kFirst || id > kLast)
        return nullptr;
    for (const ThemePreset& p : All())
        if (p.id == id)
            return &p;
    return nullptr;
}
