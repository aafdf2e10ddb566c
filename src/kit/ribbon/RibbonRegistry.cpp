/*
 * Keeps three maps from id to widget or item set, filled by the Register calls and read by the
 * lookups. They own nothing: a QPointer turns null when its object is destroyed, so a stale entry
 * reads as null, like an unknown id.
 */
#include "kit/ribbon/RibbonRegistry.h"

#include "kit/ribbon/MiniToolBar.h"
#include "kit/ribbon/RibbonGalleryItems.h"

#include <QMenu>
#include <QPointer>

#include <map>

namespace {
std::map<int, QPointer<MiniToolBar>>& Bars()
{
    // Built on first use, so it exists however early a caller registers.
    static std::map<int, QPointer<MiniToolBar>> bars;
    return bars;
}
std::map<int, QPointer<QMenu>>& Menus()
{
    static std::map<int, QPointer<QMenu>> menus;
    return menus;
}
std::map<int, QPointer<RibbonGalleryItems>>& ItemSets()
{
    static std::map<int, QPointer<RibbonGalleryItems>> sets;
    return sets;
}
} // namespace

void RibbonRegistry::RegisterMiniBar(int id, MiniToolBar* bar)
{
    // Registering an id again replaces its earlier entry.
    Bars()[id] = bar;
}

void RibbonRegistry::RegisterContextMenu(int id, QMenu* menu)
{
    Menus()[id] = menu;
}

MiniToolBar* RibbonRegistry::MiniBar(int id)
{
    // find, unlike operator[], adds no entry for an unknown id.
    const auto found = Bars().find(id);
    return found == Bars().end() ? nullptr : found->second.data();
}

QMenu* RibbonRegistry::ContextMenu(int id)
{
    const auto found = Menus().find(id);
    return found == Menus().end() ? nullptr : found->second.data();
}

void RibbonRegistry::RegisterItems(int id, RibbonGalleryItems* items)
{
    ItemSets()[id] = items;
}

RibbonGalleryItems* RibbonRegistry::Items(int id)
{
    const auto found = ItemSets().find(id);
    return found == ItemSets().end() ? nullptr : found->second.data();
}
