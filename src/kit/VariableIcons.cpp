#include "kit/VariableIcons.h"

#include <QString>

#include <array>

static void InitVariableIconResources()
{
    // The resource lives in a static library: it must be registered by hand.
    static const bool registered = [] {
        Q_INIT_RESOURCE(variableicons);
        return true;
    }();
    (void)registered;
}

QIcon VariableIcon(int index)
{
    constexpr int kCount = 22;
    if (index < 0 || index >= kCount)
        return {};
    InitVariableIconResources();
    static std::array<QIcon, kCount> cache;
    QIcon& icon = cache[static_cast<std::size_t>(index)];
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/variables/icons/variables/icon%1.png").arg(index, 2, 10, QLatin1Char('0')));
    return icon;
}
