#pragma once

#include <QIcon>
#include <QString>
#include <QtGlobal>

// The commands' icons, one SVG per command and size in the program's
// resources (":/icons/<size>/<id>.svg", sizes 16 and 32).
class CommandIcons
{
public:
    static QString Path(quint16 id, int size);
    static bool Has(quint16 id, int size);
    // Every size the command has; null when it has none.
    static QIcon Icon(quint16 id);
    // Only that size; null when missing.
    static QIcon Icon(quint16 id, int size);
};
