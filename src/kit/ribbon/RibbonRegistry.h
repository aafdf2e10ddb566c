#pragma once

class MiniToolBar;
class QMenu;
class RibbonGalleryItems;

// Where the main window leaves its mini bars and context menus for the views
// that show them, by bar identifier.
class RibbonRegistry
{
public:
    static void RegisterMiniBar(int id, MiniToolBar* bar);
    static void RegisterContextMenu(int id, QMenu* menu);
    // Null when none is registered or it was destroyed.
    static MiniToolBar* MiniBar(int id);
    static QMenu* ContextMenu(int id);
    // The gallery item sets, by gallery id, for the views that check the
    // item matching their state; null when none or destroyed.
    static void RegisterItems(int id, RibbonGalleryItems* items);
    static RibbonGalleryItems* Items(int id);
};
