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
    // Null for an id outside 4000-4008.
    static const ThemePreset* Find(int id);
};
