#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QtGlobal>

#include <span>

// The colours of one theme command: the application palette on the Fusion
// style, and the colours the ribbon, the pane titles and the MDI area draw
// with.
struct ThemePreset
{
    quint16 id = 0;
    QString caption;
    QPalette palette;
    QColor ribbonBackground;
    QColor ribbonTab;
    QColor ribbonGroup;
    QColor dockTitle;
    QColor dockTitleText;
    QColor mdiBackground;
    // Captions drawn on the ribbon's background, tabs and group captions.
    QColor ribbonText;
    // The ribbon's application button shows its caption instead of an icon.
    bool captionSystemButton = false;
};

// One entry per theme command 4000-4008, in command order. 4008 follows the
// platform's standard palette.
class ThemePresets
{
public:
    static constexpr quint16 kFirst = 4000;
    static constexpr quint16 kLast = 4008;
    static constexpr quint16 kDefault = 4000;
    static constexpr quint16 kSystemColors = 4008;

    static std::span<const ThemePreset> All();
    // WCAG 2 contrast ratio of two colours, 1 to 21.
    static double ContrastRatio(const QColor& a, const QColor& b);
    // Black or white, whichever reads better on the background.
    static QColor ReadableText(const QColor& background);
    // Disabled text on that background: halfway to it, still legible, plainly
    // not clickable.
    static QColor DisabledText(const QColor& text, const QColor& background);
    // Null for an id outside 4000-4008.
    static const ThemePreset* Find(int id);
};
