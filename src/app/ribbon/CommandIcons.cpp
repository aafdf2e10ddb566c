#include "app/ribbon/CommandIcons.h"

#include <QFile>

// Outside any namespace: the resource's registration function is global.
static void EnsureResources()
{
    // The icons live in a static library: their registration must be
    // pulled in explicitly.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(loaded);
}

QString CommandIcons::Path(quint16 id, int size)
{
    return QStringLiteral(":/icons/%1/%2.svg").arg(size).arg(id);
}

bool CommandIcons::Has(quint16 id, int size)
{
    EnsureResources();
    return QFile::exists(Path(id, size));
}

QIcon CommandIcons::Icon(quint16 id)
{
    QIcon icon;
    for (int size : {16, 32})
        if (Has(id, size))
            icon.addFile(Path(id, size), QSize(size, size));
    return icon;
}

QIcon CommandIcons::Icon(quint16 id, int size)
{
    QIcon icon;
    if (Has(id, size))
        icon.addFile(Path(id, size), QSize(size, size));
    return icon;
}
