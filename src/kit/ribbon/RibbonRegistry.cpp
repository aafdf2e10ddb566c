#include "kit/ribbon/RibbonRegistry.h"

#include "kit/ribbon/MiniToolBar.h"

#include <QMenu>
#include <QPointer>

#include <map>

namespace {
std::map<int, QPointer<MiniToolBar>>& Bars()
{
    static std::map<int, QPointer<MiniToolBar>> bars;
    return bars;
}
std::map<int, QPointer<QMenu>>& Menus()
{
    static std::map<int, QPointer<QMenu>> menus;
    return menus;
}
} // namespace

void RibbonRegistry::RegisterMiniBar(int id, MiniToolBar* bar)
{
    Bars()[id] = bar;
}

void RibbonRegistry::RegisterContextMenu(int id, QMenu* menu)
{
    Menus()[id] = menu;
}

MiniToolBar* RibbonRegistry::MiniBar(int id)
{
    const auto found = Bars().find(id);
    return found == Bars().end() ? nullptr : found->second.data();
}

QMenu* RibbonRegistry::ContextMenu(int id)
{
    const auto found = Menus().find(id);
    return found == Menus().end() ? nullptr : found->second.data();
}
